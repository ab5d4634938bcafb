#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Runtime/Core/Account/IPlayerAccount.h"

namespace Orvane::Platform {

// The SDK's local identity of the player, read by every service that names the player. Every
// getter gives a copy, so it may be read from any thread while the record is updated.
class IPlatformPlayer {
public:
    virtual ~IPlatformPlayer() = default;
    virtual std::string Name() const = 0;
    virtual std::string PrivatePlayerId() const = 0;
    virtual std::string PublicPlayerId() const = 0;
    virtual std::string AccountId() const = 0;
    virtual std::optional<std::string> AuthenticationToken() const = 0;
    // The zero date (the Unix epoch) when never set.
    virtual std::chrono::system_clock::time_point BannedUntil() const = 0;
    virtual std::optional<std::string> BanReason() const = 0;
};

// The player as the SDK changes it: with the account the account manager reports.
class IPlatformPrivatePlayer {
public:
    virtual ~IPlatformPrivatePlayer() = default;
    virtual void UpdatePlayer(const Account::IPlayerAccount& account) = 0;
};

}  // namespace Orvane::Platform
