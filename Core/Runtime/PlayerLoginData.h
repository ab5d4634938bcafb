#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The login record of a game account, as kept in "account.json". Any field may be absent (null).
struct PlayerLoginData {
    // The game account id (a UUID text).
    std::optional<std::string> Id;
    // The account's security token.
    std::optional<std::string> SecurityToken;
    std::optional<std::string> ShortId;

    bool operator==(const PlayerLoginData&) const = default;
};

// "Id", "SecurityToken", "ShortId" in that order, absent fields written as null.
void to_json(nlohmann::ordered_json& j, const PlayerLoginData& record);
// Missing members stay null; a member that is neither text nor null, or a document that is not an
// object, throws (the file readers turn that into an error value).
void from_json(const nlohmann::ordered_json& j, PlayerLoginData& record);
