#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace leaderboard_test {

// Stands for a game's own per-entry record, in a namespace of its own.
struct Trophy {
    std::string name;
    bool operator==(const Trophy&) const = default;
};
inline void to_json(nlohmann::ordered_json& j, const Trophy& t) { j = nlohmann::ordered_json{{"name", t.name}}; }
inline void from_json(const nlohmann::ordered_json& j, Trophy& t) { j.at("name").get_to(t.name); }

}  // namespace leaderboard_test
