#pragma once

#include <string>

namespace Orvane::Platform {

// The SDK's local identity of the player, read by every service that names the player.
class IPlatformPlayer {
public:
    virtual ~IPlatformPlayer() = default;
    virtual std::string AccountId() const = 0;
};

}  // namespace Orvane::Platform
