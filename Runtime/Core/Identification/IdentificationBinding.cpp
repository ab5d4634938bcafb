/*
 * Bridges identification to Android by calling static Java methods with the current activity. The
 * constructor reads the build number and advertising id once and keeps them, while the two legacy
 * lookups ask Java at each call. A null, empty or white-space text answer becomes a fallback text
 * or no record.
 */
#include "Runtime/Core/Identification/IdentificationBinding.h"

#include <algorithm>
#include <cctype>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform {

namespace {

bool IsBlank(const std::optional<std::string>& text) {
    // Empty text counts as blank because all_of is true for an empty range. Taking unsigned char
    // matters: isspace is undefined for negative values, which non-ASCII bytes can give.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

const platform::java::JavaObject& Activity() { return AndroidActivityAccessor::Instance().Context(); }

platform::java::JavaClass Bridge() { return platform::java::JavaClass(platform::java::classes::PlatformIdentification); }

InstallInfo OnlyId(std::string id, std::int64_t timestamp) {
    InstallInfo info;
    info.gameInstallId = std::move(id);
    info.gameInstallTimestamp = timestamp;
    return info;
}

}  // namespace

IdentificationAndroidBinding::IdentificationAndroidBinding(std::optional<std::string> legacyZarvoId)
    : legacyZarvoId(std::move(legacyZarvoId)) {
    const auto bridge = Bridge();
    const auto build = bridge.CallStatic<std::optional<std::string>>("getBuildNumber", Activity());
    buildNumber = IsBlank(build) ? BuildNumberNotAvailable : *build;
    const auto ad = bridge.CallStatic<std::optional<std::string>>("getAdId", Activity());
    adId = IsBlank(ad) ? AdIdNotAvailable : *ad;
}

std::optional<InstallInfo> IdentificationAndroidBinding::GetLegacyInstallInfo() {
    if (!legacyZarvoId) return std::nullopt;
    const auto id = Bridge().CallStatic<std::optional<std::string>>("getLegacyInstallId", Activity(), *legacyZarvoId);
    if (IsBlank(id)) return std::nullopt;
    // The legacy id comes without a time; 0 is the value InstallInfo::UpdateNullValues treats as
    // unset.
    return OnlyId(*id, 0);
}

std::optional<InstallInfo> IdentificationAndroidBinding::GetLegacyFirstInstallInfo() {
    const auto bridge = Bridge();
    const auto timestamp = bridge.CallStatic<std::int64_t>("getLegacyFirstInstallTimestamp", Activity());
    const auto id = bridge.CallStatic<std::optional<std::string>>("getLegacyFirstInstallId", Activity());
    // Both parts are required, so an id with timestamp 0 gives no record.
    if (timestamp == 0 || IsBlank(id)) return std::nullopt;
    return OnlyId(*id, timestamp);
}

}  // namespace Orvane::Platform
