/*
 * Turns service values into their names and lists the core services. The enumeration's numbers
 * index the name table directly, so the two must change together.
 */
#include "Runtime/Core/Utilities/PlatformService.h"

#include <array>
#include <string_view>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Utilities {

namespace {
// Position is meaning here: value 5, CloudSave, reads the sixth entry. A service inserted in the
// enumeration needs its name at the same position and a larger array size, or later services get
// the wrong names.
constexpr std::array<std::string_view, 25> kNames{
    "AccountManager", "Adjust",        "Analytics",          "Audience",   "Clans",
    "CloudSave",      "Configuration", "DeepLink",           "DeviceInfo", "Friends",
    "Identification", "Leaderboards",  "Logging",            "MetagameConnection", "Networking",
    "Notifications",  "PlayerConsent", "PlayerProfile",      "Purchases",  "Singular",
    "Store",          "Telemetry",     "TrackingTransparency", "UserReport", "Wallet"};
}

std::string CanonicalServiceName::ToFriendlyString(PlatformService service) {
    const auto value = static_cast<std::int32_t>(service);
    // The check is made on the signed number, so negative values are refused before the cast to an
    // index.
    if (value < 0 || value >= static_cast<std::int32_t>(kNames.size())) {
        throw ArgumentOutOfRangeException("service", std::to_string(value));
    }
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::vector<PlatformService> CanonicalServiceName::GetCoreServices() {
    return {PlatformService::AccountManager, PlatformService::CloudSave,     PlatformService::DeviceInfo,
            PlatformService::Identification, PlatformService::Logging,       PlatformService::Networking,
            PlatformService::PlayerConsent,  PlatformService::PlayerProfile, PlatformService::Telemetry,
            PlatformService::TrackingTransparency};
}

std::vector<std::string> CanonicalServiceName::ConvertToStringList(const std::vector<PlatformService>& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    // Order and duplicates are kept; one undefined value throws and no list is returned.
    for (PlatformService service : list) names.push_back(ToFriendlyString(service));
    return names;
}

}  // namespace Orvane::Platform::Utilities
