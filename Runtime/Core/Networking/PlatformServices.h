#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Runtime/Core/Networking/RequestUri.h"

namespace Orvane::Platform::Networking {

// Host names of the maker's backend services. They are deployment values, read from the
// "platform_services" section of config/deploy.json; an unset host matches no request.
struct PlatformServiceHosts {
    std::string AuthenticationHost;
    std::string ClansHost;
    std::string ClanRecommendationHost;
    std::string CloudSaveHost;
    std::string ConfigurationHost;
    std::string FriendsHost;
    std::string LeaderboardsHost;
    std::string RemoteLoggingHost;
    std::string StoreHost;
    std::string TelemetryHost;
    std::string WalletHost;
    std::string AudienceHost;
    std::string DeepLinkHost;
    std::string UserReportHost;

    // None when the text is no JSON object with a "platform_services" object; missing hosts stay unset.
    static std::optional<PlatformServiceHosts> FromDeployJson(std::string_view text);
};

// The maker's services, the platform header names and which addresses receive those headers.
class PlatformServices {
public:
    static constexpr std::string_view SDKVersionHeader = "Orvane-Platform-SDK-Version";
    static constexpr std::string_view BundleIdHeader = "Orvane-Platform-Bundle-Id";
    static constexpr std::string_view TenantIdHeader = "Orvane-Platform-Tenant-Id";
    static constexpr std::string_view PlayerIdHeader = "Orvane-Platform-Player-Id";
    static constexpr std::string_view PlayerTokenHeader = "Orvane-Platform-Player-Token";
    static constexpr std::string_view RuntimePlatformHeader = "Orvane-Platform-Runtime-Platform";

    // The six reserved names (exact, case-sensitive).
    static const std::set<std::string, std::less<>>& Headers();
    static bool IsReservedHeader(std::string_view name) { return Headers().contains(name); }

    static PlatformServiceHosts CurrentHosts();
    static void Configure(PlatformServiceHosts hosts);
    // Reads config/deploy.json (or another file of its shape); false leaves the hosts unchanged.
    static bool LoadDeployConfig(const std::string& path);

    // The twelve hosts that receive the platform headers: every service but the telemetry
    // collector and the clan-recommendation service. Unset hosts are left out.
    static std::set<std::string> Hosts();
    static std::string TelemetryHost() { return CurrentHosts().TelemetryHost; }

    // Also lets the platform headers go to "scheme://host:port" (a local test backend). Only
    // https origins and http on a loopback host are accepted; false otherwise.
    static bool TrustOrigin(const std::string& origin);
    // Whether the address's exact origin was trusted through `TrustOrigin`.
    static bool IsTrustedOrigin(const RequestUri& uri);

    // Whether a request to the address carries the platform headers: its host is one of `Hosts`
    // and it is https on port 443, or its exact origin was trusted. The player token never goes
    // out in the clear or to a port nobody vouched for.
    static bool ReceivesPlatformHeaders(const RequestUri& uri);

    static void ResetForTests();
};

}  // namespace Orvane::Platform::Networking
