#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Services/Leaderboards/Entity.h"

namespace Orvane::Platform::Leaderboards {

// One stored answer: when it was stored and the rows as the backend sent them, their metadata
// kept as JSON.
struct TallixCacheData {
    std::int64_t WriteTime = 0;  // Unix milliseconds, UTC
    std::vector<Entity<Object>> Entities;
};

// The rows of every good leaderboard answer, in memory and in "platform_leaderboard_cache.json".
// An entry is keyed by a hash of the request (operation, leaderboard, metadata type and the sorted
// arguments); the key is stored, so its hash never changes. Entries older than 12 hours go when
// the cache is loaded, never later. Main thread only.
class TallixCache {
public:
    static constexpr std::int64_t ExpiryMilliseconds = 12LL * 60 * 60 * 1000;

    // Loads the file, drops the expired entries and writes the rest back. A file that cannot be
    // read is logged and the cache starts empty.
    TallixCache(std::shared_ptr<Persistency::IFilePersistency> file,
                std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry);

    template <class T>
    void CacheMemberScoreAndRank(const std::string& leaderboardId, const Entity<T>& entity) {
        AddCacheEntry(GetKey<T>("MemberScoreAndRank", leaderboardId, {}, {entity.id.value_or("")}), {Untyped(entity)});
    }
    template <class T>
    void CacheMultipleMembersScoreAndRank(const std::string& leaderboardId, const std::vector<Entity<T>>& entities) {
        std::vector<std::string> ids;
        for (const auto& entity : entities) ids.push_back(entity.id.value_or(""));
        AddCacheEntry(GetKey<T>("MultipleMembersScoreAndRank", leaderboardId, {}, std::move(ids)), Untyped(entities));
    }
    template <class T>
    void CacheMembersAroundMember(const std::string& leaderboardId, const std::string& entityId,
                                  std::int32_t pageSize, const std::vector<Entity<T>>& entities) {
        AddCacheEntry(GetKey<T>("MembersAroundMember", leaderboardId, {entityId, std::to_string(pageSize)}, {}),
                      Untyped(entities));
    }
    template <class T>
    void CacheTopNMembers(const std::string& leaderboardId, std::int32_t pageSize,
                          const std::vector<Entity<T>>& entities) {
        AddCacheEntry(GetKey<T>("TopNMembers", leaderboardId, {std::to_string(pageSize)}, {}), Untyped(entities));
    }

    // The first stored row; a default entity on a miss.
    template <class T>
    bool TryGetMemberScoreAndRank(const std::string& leaderboardId, const std::string& entityId,
                                  Entity<T>& entity) const {
        std::vector<Entity<T>> rows;
        const bool hit = TryGetCacheEntry(GetKey<T>("MemberScoreAndRank", leaderboardId, {}, {entityId}), rows) &&
                         !rows.empty();
        entity = hit ? rows.front() : Entity<T>();
        return hit;
    }
    template <class T>
    bool TryGetMultipleMembersScoreAndRank(const std::string& leaderboardId, const std::vector<std::string>& entityIds,
                                           std::vector<Entity<T>>& entities) const {
        return TryGetCacheEntry(GetKey<T>("MultipleMembersScoreAndRank", leaderboardId, {}, entityIds), entities);
    }
    template <class T>
    bool TryGetMembersAroundMember(const std::string& leaderboardId, const std::string& entityId,
                                   std::int32_t pageSize, std::vector<Entity<T>>& entities) const {
        return TryGetCacheEntry(
            GetKey<T>("MembersAroundMember", leaderboardId, {entityId, std::to_string(pageSize)}, {}), entities);
    }
    template <class T>
    bool TryGetCacheTopNMembers(const std::string& leaderboardId, std::int32_t pageSize,
                                std::vector<Entity<T>>& entities) const {
        return TryGetCacheEntry(GetKey<T>("TopNMembers", leaderboardId, {std::to_string(pageSize)}, {}), entities);
    }

    // method_leaderboard_type[_sorted extra][_sorted ids], hashed.
    template <class T>
    static std::int32_t GetKey(std::string_view method, const std::string& leaderboardId,
                               std::vector<std::string> extra, std::vector<std::string> ids) {
        return Hash(KeyText(method, leaderboardId, SimpleTypeName<T>(), std::move(extra), std::move(ids)));
    }
    static std::string KeyText(std::string_view method, const std::string& leaderboardId, std::string_view typeName,
                               std::vector<std::string> extra, std::vector<std::string> ids);
    // Two interleaved lanes of the multiply-by-33-and-xor hash over the UTF-16 code units.
    static std::int32_t Hash(std::string_view text);
    // The type's name without its namespace; "Object" for untyped metadata.
    template <class T>
    static std::string SimpleTypeName() {
        if constexpr (std::is_same_v<T, Object>) {
            return "Object";
        } else {
            return WithoutNamespace(DemangledTypeName(typeid(T)));
        }
    }

    // Replaces the key's entry with the rows, stamped now, and writes the whole cache. A failed
    // write is logged; the entry stays in memory.
    void AddCacheEntry(std::int32_t key, std::vector<Entity<Object>> entities);
    // The key's entry whatever its age, or null.
    const TallixCacheData* FindCacheEntry(std::int32_t key) const;

    // The rows with their metadata as T. A miss, or metadata that does not read as T, gives false
    // and no rows.
    template <class T>
    bool TryGetCacheEntry(std::int32_t key, std::vector<Entity<T>>& entities) const {
        entities.clear();
        const TallixCacheData* entry = FindCacheEntry(key);
        if (entry == nullptr) return false;
        try {
            for (const auto& row : entry->Entities) entities.push_back(Typed<T>(row));
        } catch (const std::exception&) {
            entities.clear();
            return false;
        }
        return true;
    }

private:
    static std::string WithoutNamespace(const std::string& qualified);

    template <class To, class From>
    static Entity<To> WithMetadata(const Entity<From>& from, std::optional<To> metadata) {
        Entity<To> to;
        to.id = from.id;
        to.score = from.score;
        to.rank = from.rank;
        to.metadata = std::move(metadata);
        return to;
    }
    template <class T>
    static Entity<Object> Untyped(const Entity<T>& entity) {
        if constexpr (std::is_same_v<T, Object>) {
            return entity;
        } else {
            std::optional<Object> metadata;
            if (entity.metadata) metadata = Object(MetadataToJson(*entity.metadata));
            return WithMetadata<Object>(entity, std::move(metadata));
        }
    }
    template <class T>
    static std::vector<Entity<Object>> Untyped(const std::vector<Entity<T>>& entities) {
        std::vector<Entity<Object>> rows;
        rows.reserve(entities.size());
        for (const auto& entity : entities) rows.push_back(Untyped(entity));
        return rows;
    }
    template <class T>
    static Entity<T> Typed(const Entity<Object>& row) {
        if constexpr (std::is_same_v<T, Object>) {
            return row;
        } else {
            std::optional<T> metadata;
            if (row.metadata && row.metadata->has_value()) {
                metadata = MetadataFromJson<T>(MetadataToJson(*row.metadata));
            }
            return WithMetadata<T>(row, std::move(metadata));
        }
    }

    void Load();
    void Save();

    std::map<std::int32_t, TallixCacheData> cache;
    std::shared_ptr<Persistency::IFilePersistency> _file;
    std::shared_ptr<Telemetry::IPlatformTelemetry> _telemetry;
    std::shared_ptr<Telemetry::ICounter> _validCacheHitsCounter;
    std::shared_ptr<Telemetry::ICounter> _expiredCacheHitsCounter;
};

}  // namespace Orvane::Platform::Leaderboards
