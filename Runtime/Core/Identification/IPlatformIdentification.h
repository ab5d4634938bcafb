#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform {

// Who and what is running: the project, the game's bundle and version, and the current player.
class IPlatformIdentification {
public:
    virtual ~IPlatformIdentification() = default;
    // The current player; null until one is known.
    virtual std::shared_ptr<IPlatformPlayer> Player() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string GameTokenId() const = 0;
    virtual std::string GameVersion() const = 0;
};

}  // namespace Orvane::Platform
