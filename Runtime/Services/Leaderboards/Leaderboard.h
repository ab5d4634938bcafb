#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Leaderboards/Entity.h"
#include "Runtime/Services/Leaderboards/LeaderboardException.h"
#include "Runtime/Services/Leaderboards/TallixApi.h"
#include "Runtime/Services/Leaderboards/TallixCache.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Leaderboards {

// One leaderboard: `ILeaderboard<T>` with the game's metadata type, `ILeaderboard<>` without
// metadata. The Fetch operations ask the backend and cache every good answer; the TryGetCached
// operations answer from the cache alone, whatever the age of the entry. Main thread only.
template <class T = void>
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    virtual engine::Task<Result<Entity<T>>> FetchEntity(std::string entityId) = 0;
    virtual bool TryGetCachedEntity(const std::string& entityId, Entity<T>& entity) = 0;
    virtual engine::Task<Result<std::vector<Entity<T>>>> FetchEntities(std::vector<std::string> entityIds) = 0;
    virtual bool TryGetCachedEntities(const std::vector<std::string>& entityIds,
                                      std::vector<Entity<T>>& entities) = 0;
    // `pageSize` 1 to 100.
    virtual engine::Task<Result<std::vector<Entity<T>>>> FetchEntitiesAroundEntity(std::string entityId,
                                                                                  std::int32_t pageSize) = 0;
    virtual bool TryGetCachedEntitiesAroundEntity(const std::string& entityId, std::vector<Entity<T>>& entities,
                                                  std::int32_t pageSize) = 0;
    // `pageSize` 1 to 100.
    virtual engine::Task<Result<std::vector<Entity<T>>>> FetchTopEntities(std::int32_t pageSize) = 0;
    virtual bool TryGetCachedTopEntities(std::vector<Entity<T>>& entities, std::int32_t pageSize) = 0;
};

// The plain form. On a miss `TryGetCachedEntities` and `TryGetCachedEntitiesAroundEntity` give no
// rows at all, `TryGetCachedTopEntities` an empty list and `TryGetCachedEntity` a default entity.
template <>
class ILeaderboard<void> {
public:
    virtual ~ILeaderboard() = default;

    virtual engine::Task<Result<Entity<>>> FetchEntity(std::string entityId) = 0;
    virtual bool TryGetCachedEntity(const std::string& entityId, Entity<>& entity) = 0;
    virtual engine::Task<Result<std::vector<Entity<>>>> FetchEntities(std::vector<std::string> entityIds) = 0;
    virtual bool TryGetCachedEntities(const std::vector<std::string>& entityIds,
                                      std::optional<std::vector<Entity<>>>& entities) = 0;
    virtual engine::Task<Result<std::vector<Entity<>>>> FetchEntitiesAroundEntity(std::string entityId,
                                                                                 std::int32_t pageSize) = 0;
    virtual bool TryGetCachedEntitiesAroundEntity(const std::string& entityId,
                                                  std::optional<std::vector<Entity<>>>& entities,
                                                  std::int32_t pageSize) = 0;
    virtual engine::Task<Result<std::vector<Entity<>>>> FetchTopEntities(std::int32_t pageSize) = 0;
    virtual bool TryGetCachedTopEntities(std::optional<std::vector<Entity<>>>& entities, std::int32_t pageSize) = 0;
};

namespace detail {

// The page-size failure of the around and top operations, none for a size of 1 to 100.
ExceptionPtr PageSizeError(std::int32_t pageSize);

}  // namespace detail

template <class T = void>
class Leaderboard;

// The client of one leaderboard id over the service's shared backend client and cache. Cheap:
// any number may exist for one id. A request outlives the leaderboard that made it.
template <class T>
class Leaderboard : public ILeaderboard<T> {
public:
    using Rows = std::vector<Entity<T>>;

    Leaderboard(std::string leaderboardId, std::shared_ptr<TallixApi> api, std::shared_ptr<TallixCache> cache)
        : _leaderboardId(std::move(leaderboardId)), _api(std::move(api)), _cache(std::move(cache)) {}

    // Caches and returns the first row the backend sends.
    engine::Task<Result<Entity<T>>> FetchEntity(std::string entityId) override {
        return First(Answered(_api->template GetMemberScoreAndRank<T>(_leaderboardId, entityId),
                              [cache = _cache, id = _leaderboardId](const Rows& rows) {
                                  cache->CacheMemberScoreAndRank(id, rows.front());
                              }));
    }
    bool TryGetCachedEntity(const std::string& entityId, Entity<T>& entity) override {
        return _cache->TryGetMemberScoreAndRank(_leaderboardId, entityId, entity);
    }

    // The rows are cached under the ids the backend sent, not the ids asked for.
    engine::Task<Result<Rows>> FetchEntities(std::vector<std::string> entityIds) override {
        return Answered(_api->template GetMultipleMembersScoreAndRank<T>(_leaderboardId, entityIds),
                        [cache = _cache, id = _leaderboardId](const Rows& rows) {
                            cache->CacheMultipleMembersScoreAndRank(id, rows);
                        });
    }
    bool TryGetCachedEntities(const std::vector<std::string>& entityIds, Rows& entities) override {
        return _cache->TryGetMultipleMembersScoreAndRank(_leaderboardId, entityIds, entities);
    }

    engine::Task<Result<Rows>> FetchEntitiesAroundEntity(std::string entityId, std::int32_t pageSize) override {
        if (auto error = detail::PageSizeError(pageSize)) return engine::FromResult(Result<Rows>::Error(error));
        return Answered(_api->template GetMembersAroundMember<T>(_leaderboardId, entityId, pageSize),
                        [cache = _cache, id = _leaderboardId, entityId, pageSize](const Rows& rows) {
                            cache->CacheMembersAroundMember(id, entityId, pageSize, rows);
                        });
    }
    bool TryGetCachedEntitiesAroundEntity(const std::string& entityId, Rows& entities,
                                          std::int32_t pageSize) override {
        return _cache->TryGetMembersAroundMember(_leaderboardId, entityId, pageSize, entities);
    }

    engine::Task<Result<Rows>> FetchTopEntities(std::int32_t pageSize) override {
        if (auto error = detail::PageSizeError(pageSize)) return engine::FromResult(Result<Rows>::Error(error));
        return Answered(_api->template GetTopNMembers<T>(_leaderboardId, pageSize),
                        [cache = _cache, id = _leaderboardId, pageSize](const Rows& rows) {
                            cache->CacheTopNMembers(id, pageSize, rows);
                        });
    }
    bool TryGetCachedTopEntities(Rows& entities, std::int32_t pageSize) override {
        return _cache->TryGetCacheTopNMembers(_leaderboardId, pageSize, entities);
    }

private:
    // The backend's failure as it is; a good answer without rows is NotFound and stores nothing,
    // whatever its own success flag says; other rows are stored, then returned. What the store
    // throws faults the task.
    static engine::Task<Result<Rows>> Answered(engine::Task<Result<TallixResponse<T>>> call,
                                               std::function<void(const Rows&)> store) {
        const auto answer = co_await call;
        if (!answer.IsSuccessful()) co_return Result<Rows>::Error(answer.Exception());
        const Rows& rows = answer.Value().members;
        if (rows.empty()) co_return Result<Rows>::Error(LeaderboardException::NotFound());
        store(rows);
        co_return Result<Rows>::Success(rows);
    }
    static engine::Task<Result<Entity<T>>> First(engine::Task<Result<Rows>> rows) {
        const auto answer = co_await rows;
        if (!answer.IsSuccessful()) co_return Result<Entity<T>>::Error(answer.Exception());
        co_return Result<Entity<T>>::Success(answer.Value().front());
    }

    std::string _leaderboardId;
    std::shared_ptr<TallixApi> _api;
    std::shared_ptr<TallixCache> _cache;
};

// The plain leaderboard: the leaderboard with untyped metadata, its rows shown without it.
template <>
class Leaderboard<void> : public ILeaderboard<> {
public:
    Leaderboard(std::string leaderboardId, std::shared_ptr<TallixApi> api, std::shared_ptr<TallixCache> cache)
        : typed(std::move(leaderboardId), std::move(api), std::move(cache)) {}

    engine::Task<Result<Entity<>>> FetchEntity(std::string entityId) override;
    bool TryGetCachedEntity(const std::string& entityId, Entity<>& entity) override;
    engine::Task<Result<std::vector<Entity<>>>> FetchEntities(std::vector<std::string> entityIds) override;
    bool TryGetCachedEntities(const std::vector<std::string>& entityIds,
                              std::optional<std::vector<Entity<>>>& entities) override;
    engine::Task<Result<std::vector<Entity<>>>> FetchEntitiesAroundEntity(std::string entityId,
                                                                         std::int32_t pageSize) override;
    bool TryGetCachedEntitiesAroundEntity(const std::string& entityId, std::optional<std::vector<Entity<>>>& entities,
                                          std::int32_t pageSize) override;
    engine::Task<Result<std::vector<Entity<>>>> FetchTopEntities(std::int32_t pageSize) override;
    bool TryGetCachedTopEntities(std::optional<std::vector<Entity<>>>& entities, std::int32_t pageSize) override;

private:
    Leaderboard<Object> typed;
};

}  // namespace Orvane::Platform::Leaderboards
