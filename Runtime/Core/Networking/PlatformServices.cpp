/*
 * Keeps one process-wide record of backend host names and trusted origins, and decides from it
 * whether a request may carry the platform headers. Hosts enter through Configure, either directly
 * or by way of LoadDeployConfig, which parses the JSON first; extra origins enter through
 * TrustOrigin. ReceivesPlatformHeaders then matches a parsed address against both. A single mutex
 * guards the record, and readers get copies, so no reference to guarded data leaves the lock.
 */
#include "Runtime/Core/Networking/PlatformServices.h"

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/NameValueCollection.h"
#include "engine/io/File.h"

namespace Orvane::Platform::Networking {
namespace {

// The mutex is not recursive, so code holding it must not call CurrentHosts, Hosts, Configure or
// IsTrustedOrigin, which lock it themselves.
struct Config {
    std::mutex mutex;
    PlatformServiceHosts hosts;
    std::set<std::string> trustedOrigins;
};

Config& Current() {
    // Built on first use, which C++ makes thread-safe, so callers in other static initialisers
    // find it ready.
    static Config config;
    return config;
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

std::optional<PlatformServiceHosts> PlatformServiceHosts::FromDeployJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto section = document.find("platform_services");
    if (section == document.end() || !section->is_object()) return std::nullopt;
    PlatformServiceHosts hosts;
    const auto read = [&](const char* key, std::string& into) {
        const auto it = section->find(key);
        // A value of another type, such as a number or null, is treated like a missing key and
        // leaves the host empty.
        if (it != section->end() && it->is_string()) into = it->get<std::string>();
    };
    read("authentication_host", hosts.AuthenticationHost);
    read("clans_host", hosts.ClansHost);
    read("clan_recommendation_host", hosts.ClanRecommendationHost);
    read("cloud_save_host", hosts.CloudSaveHost);
    read("configuration_host", hosts.ConfigurationHost);
    read("friends_host", hosts.FriendsHost);
    read("leaderboards_host", hosts.LeaderboardsHost);
    read("remote_logging_host", hosts.RemoteLoggingHost);
    read("store_host", hosts.StoreHost);
    read("telemetry_host", hosts.TelemetryHost);
    read("wallet_host", hosts.WalletHost);
    read("audience_host", hosts.AudienceHost);
    read("deep_link_host", hosts.DeepLinkHost);
    read("user_report_host", hosts.UserReportHost);
    return hosts;
}

const std::set<std::string, std::less<>>& PlatformServices::Headers() {
    // The transparent comparator lets IsReservedHeader look up a string_view without building a
    // string.
    static const std::set<std::string, std::less<>> names{
        std::string(SDKVersionHeader), std::string(BundleIdHeader),    std::string(TenantIdHeader),
        std::string(PlayerIdHeader),   std::string(PlayerTokenHeader), std::string(RuntimePlatformHeader)};
    return names;
}

PlatformServiceHosts PlatformServices::CurrentHosts() {
    std::lock_guard lock(Current().mutex);
    return Current().hosts;
}

// Replaces the whole set: a host left empty in the argument becomes unset even if it was
// configured before. Trusted origins are kept.
void PlatformServices::Configure(PlatformServiceHosts hosts) {
    // Request hosts are compared after parsing has lower-cased them.
    for (std::string* host : {&hosts.AuthenticationHost, &hosts.ClansHost, &hosts.ClanRecommendationHost,
                              &hosts.CloudSaveHost, &hosts.ConfigurationHost, &hosts.FriendsHost,
                              &hosts.LeaderboardsHost, &hosts.RemoteLoggingHost, &hosts.StoreHost,
                              &hosts.TelemetryHost, &hosts.WalletHost, &hosts.AudienceHost, &hosts.DeepLinkHost,
                              &hosts.UserReportHost}) {
        *host = ToLowerInvariant(std::move(*host));
    }
    std::lock_guard lock(Current().mutex);
    Current().hosts = std::move(hosts);
}

bool PlatformServices::LoadDeployConfig(const std::string& path) {
    const auto text = engine::ReadFile(path);
    if (!text) return false;
    // An empty "platform_services" object still parses, so such a file clears every host and
    // returns true.
    auto hosts = PlatformServiceHosts::FromDeployJson(*text);
    if (!hosts) return false;
    Configure(std::move(*hosts));
    return true;
}

std::set<std::string> PlatformServices::Hosts() {
    const PlatformServiceHosts h = CurrentHosts();
    std::set<std::string> hosts;
    for (const std::string* host : {&h.AuthenticationHost, &h.ClansHost, &h.CloudSaveHost, &h.ConfigurationHost,
                                    &h.FriendsHost, &h.LeaderboardsHost, &h.RemoteLoggingHost, &h.StoreHost,
                                    &h.WalletHost, &h.AudienceHost, &h.DeepLinkHost, &h.UserReportHost}) {
        // Skipping unset hosts keeps the empty string out of the set; services sharing a host
        // collapse into one entry.
        if (!host->empty()) hosts.insert(*host);
    }
    return hosts;
}

bool PlatformServices::TrustOrigin(const std::string& origin) {
    const auto uri = RequestUri::Parse(origin);
    // A scheme without a known default port needs an explicit one, or Origin would end in ":-1".
    if (!uri || uri->EffectivePort() < 0) return false;
    if (uri->Scheme != "https" && !(uri->Scheme == "http" && IsLoopback(uri->Host))) return false;
    std::lock_guard lock(Current().mutex);
    Current().trustedOrigins.insert(uri->Origin());
    return true;
}

bool PlatformServices::ReceivesPlatformHeaders(const RequestUri& uri) {
    if (!Hosts().contains(uri.Host)) return false;
    if (uri.Scheme == "https" && uri.EffectivePort() == 443) return true;
    return IsTrustedOrigin(uri);
}

bool PlatformServices::IsTrustedOrigin(const RequestUri& uri) {
    std::lock_guard lock(Current().mutex);
    return Current().trustedOrigins.contains(uri.Origin());
}

void PlatformServices::ResetForTests() {
    std::lock_guard lock(Current().mutex);
    Current().hosts = PlatformServiceHosts();
    Current().trustedOrigins.clear();
}

}  // namespace Orvane::Platform::Networking
