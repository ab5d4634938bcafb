#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform {

// One install of the game: who played it, which SDK and game version and build made it, when it
// happened and its id.
class IInstallInfo {
public:
    virtual ~IInstallInfo() = default;
    virtual std::shared_ptr<IPlatformPlayer> Player() const = 0;
    virtual std::string PlatformVersion() const = 0;
    virtual std::string GameVersion() const = 0;
    virtual std::string GameBuildNumber() const = 0;
    virtual std::chrono::system_clock::time_point GameInstallDate() const = 0;
    virtual std::string GameInstallId() const = 0;
};

}  // namespace Orvane::Platform
