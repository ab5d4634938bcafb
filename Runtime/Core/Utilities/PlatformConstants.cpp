/*
 * Builds the SDK's data path, checks the shape of account identifiers and writes instants as UTC
 * text. The functions keep no state.
 */
#include "Runtime/Core/Utilities/PlatformConstants.h"

#include <cctype>
#include <cstdio>

#include "engine/io/Folders.h"

namespace Orvane::Platform {

std::string PlatformConstants::PlatformAssetsPath() {
    return engine::PathCombine(engine::Folders::DataPath(), "OrvanePlatformSDK");
}

bool UUIDValidator::IsValidUUID(std::optional<std::string_view> accountId) {
    // The length is settled first, so the loop can index all 36 positions; a missing value is
    // simply invalid.
    if (!accountId || accountId->size() != 36) return false;
    const std::string_view text = *accountId;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphenSlot = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenSlot ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string DateExtensions::ToISO8601String(std::chrono::system_clock::time_point date) {
    using namespace std::chrono;
    // Flooring rounds towards the past, also before 1970, which keeps the time of day from going
    // negative: one second before the epoch is day -1 at 23:59:59, where truncation would give day
    // 0 and -1 second.
    const auto seconds = floor<std::chrono::seconds>(date);
    const auto days = floor<std::chrono::days>(seconds);
    const year_month_day ymd{days};
    const hh_mm_ss<std::chrono::seconds> time{seconds - days};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::string DateExtensions::ToISO8601String(std::int64_t unixSeconds) {
    return ToISO8601String(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

}  // namespace Orvane::Platform
