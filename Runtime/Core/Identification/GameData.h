#pragma once

#include <string>

namespace Orvane::Platform {

class IGameData {
public:
    virtual ~IGameData() = default;
    // The application's version text.
    virtual std::string Version() const = 0;
    // The application's package identifier.
    virtual std::string BundleId() const = 0;
};

// The host application's package name and version name, read once from the current activity.
// A failing read propagates from the constructor.
class GameData : public IGameData {
public:
    GameData();

    std::string Version() const override { return version; }
    std::string BundleId() const override { return bundleId; }

private:
    std::string version;
    std::string bundleId;
};

}  // namespace Orvane::Platform
