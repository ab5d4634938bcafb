#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::Platform {

enum class PlatformType : std::int32_t {
    Android = 0,
    Editor = 1,
    iOS = 2,
    Linux = 3,
    Mac = 4,
    Windows = 5,
};

// The member name ("Android"), as headers and telemetry tags carry it; an undefined value gives
// its number.
std::string ToString(PlatformType type);

struct SystemAndroidInfo {
    std::int32_t APILevel = 0;  // the Android SDK level

    // "SystemAndroidInfo: APILevel=33".
    std::string ToString() const;
};

// The operating system the SDK runs on.
struct SystemInfo {
    SystemInfo() = default;
    SystemInfo(PlatformType platform, std::string version, std::optional<SystemAndroidInfo> android)
        : Platform(platform), Version(std::move(version)), Android(android) {}

    PlatformType Platform = PlatformType::Android;
    std::string Version;
    std::optional<SystemAndroidInfo> Android;

    // "SystemInfo: Platform=Android, Version=13, Android={ SystemAndroidInfo: APILevel=33 }".
    std::string ToString() const;
};

// The player's region as the device reports it; the texts pass on unchanged.
struct RegionInfo {
    RegionInfo() = default;
    RegionInfo(std::string countryCode, std::string languageCode, std::string timeZoneOffset)
        : CountryCode(std::move(countryCode)),
          LanguageCode(std::move(languageCode)),
          TimeZoneOffset(std::move(timeZoneOffset)) {}

    std::string CountryCode;
    std::string LanguageCode;
    std::string TimeZoneOffset;

    // "RegionInfo: CountryCode=US, LanguageCode=en, TimeZoneOffset=+0000".
    std::string ToString() const;
};

}  // namespace Orvane::Platform
