#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform {

struct PlatformConstants {
    static constexpr std::string_view ISODateFormat = "yyyy-MM-ddTHH:mm:ssZ";
    // The application's data folder joined with "OrvanePlatformSDK".
    static std::string PlatformAssetsPath();
};

struct UUIDValidator {
    // True exactly for 8-4-4-4-12 hexadecimal digits (either case) joined by single hyphens.
    static bool IsValidUUID(std::optional<std::string_view> accountId);
};

struct DateExtensions {
    // The UTC instant as "yyyy-MM-ddTHH:mm:ssZ"; fractions of a second are dropped.
    static std::string ToISO8601String(std::chrono::system_clock::time_point date);
    static std::string ToISO8601String(std::int64_t unixSeconds);
};

}  // namespace Orvane::Platform
