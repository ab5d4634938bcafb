#pragma once

#include <chrono>
#include <string>

namespace Orvane::Platform {

// One install of the game: its id, when it happened and which build it was.
class IInstallInfo {
public:
    virtual ~IInstallInfo() = default;
    virtual std::string GameInstallId() const = 0;
    virtual std::chrono::system_clock::time_point GameInstallDate() const = 0;
    virtual std::string GameVersion() const = 0;
    virtual std::string GameBuildNumber() const = 0;
};

}  // namespace Orvane::Platform
