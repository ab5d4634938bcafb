#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Platform::Utilities {

enum class PlatformService : std::int32_t {
    AccountManager = 0,
    Adjust = 1,
    Analytics = 2,
    Audience = 3,
    Clans = 4,
    CloudSave = 5,
    Configuration = 6,
    DeepLink = 7,
    DeviceInfo = 8,
    Friends = 9,
    Identification = 10,
    Leaderboards = 11,
    Logging = 12,
    MetagameConnection = 13,
    Networking = 14,
    Notifications = 15,
    PlayerConsent = 16,
    PlayerProfile = 17,
    Purchases = 18,
    Singular = 19,
    Store = 20,
    Telemetry = 21,
    TrackingTransparency = 22,
    UserReport = 23,
    Wallet = 24,
};

// SDK-internal names of the services, as the start-up analytics and logs list them.
struct CanonicalServiceName {
    // The member name as spelled in the enumeration; throws `ArgumentOutOfRangeException` for the
    // parameter "service" on an undefined value.
    static std::string ToFriendlyString(PlatformService service);
    // The services every build starts, in a fixed order.
    static std::vector<PlatformService> GetCoreServices();
    static std::vector<std::string> ConvertToStringList(const std::vector<PlatformService>& list);
};

}  // namespace Orvane::Platform::Utilities
