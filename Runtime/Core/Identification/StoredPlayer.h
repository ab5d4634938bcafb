#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform {

// A player record as the identification file keeps it beside an install: the record's ids, name
// and ban reason, read back from the file. It never holds an authentication token.
class StoredPlayer : public IPlatformPlayer {
public:
    StoredPlayer(std::string name, std::string accountId, std::string privateId, std::string publicId,
                 std::optional<std::string> banReason);

    std::string Name() const override { return name; }
    std::string PrivatePlayerId() const override { return privateId; }
    std::string PublicPlayerId() const override { return publicId; }
    std::string AccountId() const override { return accountId; }
    std::optional<std::string> AuthenticationToken() const override { return std::nullopt; }
    // The ban end is not kept in the file: the zero date.
    std::chrono::system_clock::time_point BannedUntil() const override { return {}; }
    std::optional<std::string> BanReason() const override { return banReason; }

    // Printed as the player record it was written from.
    std::string ToString() const;

private:
    std::string name;
    std::string accountId;
    std::string privateId;
    std::string publicId;
    std::optional<std::string> banReason;
};

}  // namespace Orvane::Platform
