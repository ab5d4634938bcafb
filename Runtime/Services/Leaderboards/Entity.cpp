/*
 * Maps a plain leaderboard entry to and from JSON; the templates for entries with metadata call
 * these two functions first and then handle "metadata" themselves.
 */
#include "Runtime/Services/Leaderboards/Entity.h"

#include "engine/core/Narrow.h"

namespace Orvane::Platform::Leaderboards {

void to_json(nlohmann::ordered_json& j, const Entity<>& e) {
    j = nlohmann::ordered_json::object();
    if (e.id) {
        j["publicID"] = *e.id;
    } else {
        j["publicID"] = nullptr;
    }
    j["score"] = e.score;
    j["rank"] = e.rank;
}

void from_json(const nlohmann::ordered_json& j, Entity<>& e) {
    // A null "publicID" clears an id already in `e`, whereas a null score or rank leaves the old
    // value in place.
    if (const auto it = j.find("publicID"); it != j.end()) {
        e.id = it->is_null() ? std::nullopt : std::optional<std::string>(it->get<std::string>());
    }
    if (const auto it = j.find("score"); it != j.end() && !it->is_null()) e.score = engine::JsonIntegerClamped<std::int64_t>(*it, "Leaderboard score");
    if (const auto it = j.find("rank"); it != j.end() && !it->is_null()) e.rank = engine::JsonIntegerClamped<std::int32_t>(*it, "Leaderboard rank");
}

}  // namespace Orvane::Platform::Leaderboards
