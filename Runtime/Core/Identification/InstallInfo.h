#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Identification/IInstallInfo.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform {

// One installation of the game: who played it, which SDK and game version and build made it, its
// id and when it was made. An empty text stands for none.
class InstallInfo : public IInstallInfo {
public:
    InstallInfo() = default;
    InstallInfo(std::shared_ptr<IPlatformPlayer> player, std::string platformVersion, std::string gameVersion,
                std::string gameBuildNumber, std::string gameInstallId, std::int64_t gameInstallTimestamp);

    std::shared_ptr<IPlatformPlayer> Player() const override { return player; }
    std::string PlatformVersion() const override { return platformVersion; }
    std::string GameVersion() const override { return gameVersion; }
    std::string GameBuildNumber() const override { return gameBuildNumber; }
    std::chrono::system_clock::time_point GameInstallDate() const override;
    std::string GameInstallId() const override { return gameInstallId; }

    // Same player object (or both none), the same four texts and the same install date.
    bool Equals(const IInstallInfo& other) const;
    friend bool operator==(const InstallInfo& a, const InstallInfo& b) { return a.Equals(b); }
    // 29, then × 31 + each member's hash (player, four texts, install date), wrapping at 32 bits.
    std::int32_t GetHashCode() const;
    // Members that are none or empty (a timestamp of 0) take the other record's values.
    void UpdateNullValues(const InstallInfo& other);
    // "InstallInfo: Player={ … }, PlatformVersion=…, GameVersion=…, GameBuildNumber=…,
    // GameInstallId=…, GameInstallDate=…".
    std::string ToString() const;

    std::shared_ptr<IPlatformPlayer> player;
    std::string platformVersion;
    std::string gameVersion;
    std::string gameBuildNumber;
    std::string gameInstallId;
    std::int64_t gameInstallTimestamp = 0;  // Unix seconds (UTC)
};

// The text form of a player record as the identification prints it; "null" for none.
std::string PlayerText(const std::shared_ptr<IPlatformPlayer>& player);

}  // namespace Orvane::Platform
