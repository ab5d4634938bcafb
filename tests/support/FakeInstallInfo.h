/*
 * Serves fixed install data: the constructor's values come back unchanged from the getters, while
 * the player is null and the platform version a constant.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Identification/IInstallInfo.h"

// An install record with the id, date (Unix seconds), game version and build it is given.
class FakeInstallInfo : public Orvane::Platform::IInstallInfo {
public:
    // `unixSeconds` is counted from the system clock's epoch, so 0 is 1970-01-01 UTC and 86400 the
    // day after; a value in milliseconds would land far in the future.
    FakeInstallInfo(std::string id, std::int64_t unixSeconds, std::string version, std::string build)
        : id(std::move(id)), date(std::chrono::seconds(unixSeconds)), version(std::move(version)), build(std::move(build)) {}
    std::shared_ptr<Orvane::Platform::IPlatformPlayer> Player() const override { return nullptr; }
    std::string PlatformVersion() const override { return "1.33.1"; }
    std::string GameInstallId() const override { return id; }
    std::chrono::system_clock::time_point GameInstallDate() const override { return date; }
    std::string GameVersion() const override { return version; }
    std::string GameBuildNumber() const override { return build; }

private:
    std::string id;
    std::chrono::system_clock::time_point date;
    std::string version;
    std::string build;
};
