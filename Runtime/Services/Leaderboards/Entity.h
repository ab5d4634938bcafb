#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::Leaderboards {

// The free-form metadata of an entry: empty when missing.
using Object = std::any;

// A leaderboard entry: `Entity<>` without metadata, `Entity<T>` with the game's per-entry data
// (ordered by id alone). JSON names "publicID", "score", "rank", "metadata".
template <class T = void>
struct Entity;

template <>
struct Entity<void> {
    std::optional<std::string> id;  // the player's public id
    std::int64_t score = 0;
    std::int32_t rank = 0;
};

template <class T>
struct Entity {
    std::optional<std::string> id;
    std::int64_t score = 0;
    std::int32_t rank = 0;
    std::optional<T> metadata;

    Entity() = default;

    // From an entry without metadata: with `Object` the metadata is a new empty JSON object,
    // never missing.
    Entity(const Entity<>& e)  // NOLINT: implicit on purpose
        requires std::is_same_v<T, Object>
        : id(e.id), score(e.score), rank(e.rank), metadata(Object(nlohmann::ordered_json::object())) {}

    // From an entry with untyped metadata: missing stays missing, a T stays, anything else
    // throws InvalidCastException.
    template <class U>
        requires(std::is_same_v<U, Object> && !std::is_same_v<T, Object>)
    Entity(const Entity<U>& e)  // NOLINT: implicit on purpose
        : id(e.id), score(e.score), rank(e.rank) {
        if (!e.metadata || !e.metadata->has_value()) return;
        const T* typed = std::any_cast<T>(&*e.metadata);
        if (typed == nullptr) {
            throw InvalidCastException("Unable to cast object of type '" + DemangledTypeName(e.metadata->type()) +
                                       "' to type '" + DemangledTypeName(typeid(T)) + "'.");
        }
        metadata = *typed;
    }

    // Drops the metadata.
    operator Entity<>() const { return Entity<>{id, score, rank}; }  // NOLINT: implicit on purpose

    // Ordinal by UTF-16 units of the id; a missing id sorts first. Score and rank take no part.
    int CompareTo(const Entity& other) const {
        if (!id) return other.id ? -1 : 0;
        if (!other.id) return 1;
        const int c = engine::CompareOrdinalUtf16(*id, *other.id);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    friend bool operator<(const Entity& a, const Entity& b) { return a.CompareTo(b) < 0; }
};

// The leaderboard backend's reply.
template <class T>
struct TallixResponse {
    bool success = false;
    std::vector<Entity<T>> members;
    std::optional<std::string> reason;
};

void to_json(nlohmann::ordered_json& j, const Entity<>& e);
// Missing keys keep their defaults; a key of the wrong kind throws nlohmann's type error.
void from_json(const nlohmann::ordered_json& j, Entity<>& e);

// Metadata as JSON and back. `Object` metadata holds the JSON value itself (as read from the
// backend or a file); any other type goes through its own to_json / from_json.
template <class T>
nlohmann::ordered_json MetadataToJson(const T& metadata) {
    if constexpr (std::is_same_v<T, Object>) {
        if (!metadata.has_value()) return nullptr;
        if (const auto* json = std::any_cast<nlohmann::ordered_json>(&metadata)) return *json;
        throw InvalidCastException("Unable to cast object of type '" + DemangledTypeName(metadata.type()) +
                                   "' to a JSON value.");
    } else {
        return nlohmann::ordered_json(metadata);
    }
}

template <class T>
T MetadataFromJson(const nlohmann::ordered_json& json) {
    if constexpr (std::is_same_v<T, Object>) {
        return Object(json);
    } else {
        return json.get<T>();
    }
}

// "publicID", "score", "rank", then "metadata" (null when there is none).
template <class T>
void to_json(nlohmann::ordered_json& j, const Entity<T>& e) {
    to_json(j, static_cast<Entity<>>(e));
    j["metadata"] = e.metadata ? MetadataToJson(*e.metadata) : nlohmann::ordered_json(nullptr);
}

// A missing or null "metadata" leaves the metadata missing.
template <class T>
void from_json(const nlohmann::ordered_json& j, Entity<T>& e) {
    Entity<> plain;
    from_json(j, plain);
    e.id = std::move(plain.id);
    e.score = plain.score;
    e.rank = plain.rank;
    e.metadata.reset();
    if (const auto it = j.find("metadata"); it != j.end() && !it->is_null()) e.metadata = MetadataFromJson<T>(*it);
}

// Missing or null members keep their defaults.
template <class T>
void from_json(const nlohmann::ordered_json& j, TallixResponse<T>& r) {
    if (const auto it = j.find("success"); it != j.end() && !it->is_null()) r.success = it->get<bool>();
    if (const auto it = j.find("members"); it != j.end() && !it->is_null()) {
        r.members = it->get<std::vector<Entity<T>>>();
    }
    if (const auto it = j.find("reason"); it != j.end() && !it->is_null()) r.reason = it->get<std::string>();
}

}  // namespace Orvane::Platform::Leaderboards
