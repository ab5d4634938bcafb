/*
 * Fetches configuration scopes with one HTTP request and turns the answer into a
 * GetScopesResponse. GetScopes answers at once when there are no scopes to ask for or no network;
 * otherwise it sends the request with the query built by Query. The response callback passes the
 * answer to ReadAnswer, whose result completes the returned task. ReadAnswer works from the
 * caller's own list of names, so a blank name left out of the query still gets an entry.
 */
#include "Runtime/Services/Configuration/RemoteConfigurationProvider.h"

#include <chrono>
#include <utility>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/Configuration/ConfigurationApiException.h"

namespace Orvane::Platform::Configuration {

namespace {

constexpr ConfigSource kSource = ConfigSource::Remote;

// Whole seconds since the epoch as text; the cast drops the fraction, so 1,900 ms gives "1".
std::string Seconds(std::chrono::system_clock::time_point at) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count());
}

// The answer of the backend turned into scopes and error entries.
GetScopesResponse ReadAnswer(const Networking::PlatformNetworkResponse<GetScopesApiResponse>& answer,
                             const ScopeNames& names, Logging::IPlatformLogger& logger, std::int64_t now) {
    GetScopesResponse response;
    const std::string prefix = SourcePrefix(kSource);
    const std::string provider = SourceName(kSource);
    // Errors about the whole call name a scope only when exactly one was asked for: ["shop"]
    // reports "shop", while ["shop", "ads"] or a single missing name reports UnspecifiedScope.
    const std::string callScope = names.size() == 1 ? names.front().value_or(UnspecifiedScope) : UnspecifiedScope;
    if (answer.Error) {
        // The raw data decides the error type: an error that comes with a body is a failed
        // request, so one with an empty body counts as InternetNotReachable.
        if (answer.RawData && !answer.RawData->empty()) {
            const auto exception = ConfigurationApiException::FromPlatformNetworkResponse(answer);
            response.SetError(prefix + "Request Failed. Exception: " + exception->ToString(),
                              ConfigurationErrorType::RemoteRequestFailed, callScope, provider);
        } else {
            response.SetError(prefix + "Request Failed. Exception: No RawData available, probably internet isn't "
                                       "reachable: " + answer.Error->Message,
                              ConfigurationErrorType::InternetNotReachable, callScope, provider);
        }
    } else if (answer.DeserializationException) {
        response.SetError(prefix + "Deserialization Failed: " + answer.DeserializationException->ToString(),
                          ConfigurationErrorType::DeserializationFailedOnRemote, callScope, provider);
    } else if (answer.Data.Configurations) {
        const auto& configurations = *answer.Data.Configurations;
        for (const auto& name : names) {
            // A missing name maps to end(), so `*name` below is reached only when there is a
            // value.
            const auto it = name ? configurations.find(*name) : configurations.end();
            if (it != configurations.end()) {
                response.SetScope(*name, std::make_shared<const ConfigScope>(*name, *it, kSource, now));
                logger.LogInfo(prefix + "Got scope '" + *name + "' from remote");
            } else {
                // One absent scope does not spoil the rest: asked for "a" and "b" with only "a"
                // returned, the response holds the scope "a" and an error for "b".
                response.SetError(prefix + "Scope not found on getConfigurations response: '" + name.value_or("") + "'",
                                  ConfigurationErrorType::ScopeNotFoundOnRemote, name.value_or(""), provider);
            }
        }
    } else {
        response.SetError(prefix + "No Configurations were found on getConfigurations response.",
                          ConfigurationErrorType::RemoteBadResponse, callScope, provider);
    }
    return response;
}

}  // namespace

// The address is put together once, here, so a later change of the current hosts does not reach
// this provider. Path begins with a slash, so `baseUrl` is expected without one at its end.
RemoteConfigurationProvider::RemoteConfigurationProvider(
    std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::string environment,
    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IConfigurationTimestamp> timestamp,
    std::shared_ptr<IConnectionManager> connectionManager, std::optional<std::string> baseUrl)
    : networking(std::move(networking)),
      identification(std::move(identification)),
      deviceInfo(std::move(deviceInfo)),
      environment(std::move(environment)),
      logger(std::move(logger)),
      timestamp(std::move(timestamp)),
      connectionManager(std::move(connectionManager)),
      url(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().ConfigurationHost) + Path) {}

// Order matters: the platform filters go in first so that app filters can replace them, and the
// scopes last so that no filter's Set can replace them.
Networking::NameValueCollection RemoteConfigurationProvider::Query(const ScopeNames& scopes,
                                                                   const GetScopesArguments& args) const {
    const auto player = identification->Player();
    const auto firstInstall = identification->FirstInstall();
    const auto region = deviceInfo->Region();
    // The player and the first install may be absent; they are then sent as "" and "0" rather than
    // left out.
    Networking::NameValueCollection query{
        {"project", identification->GameTokenId()},
        {"environment", environment},
        {"tenantId", identification->TenantId()},
        {"playerId", player ? player->AccountId() : ""},
        {"deviceModel", deviceInfo->Model()},
        {"region", region.CountryCode},
        {"deviceLanguage", region.LanguageCode},
        {"gameVersion", identification->GameVersion()},
        {"osVersion", deviceInfo->System().Version},
        {"buildNumber", identification->GameBuildNumber()},
        {"sessionCount", std::to_string(identification->SessionCount())},
        {"activateDateTimestamp", firstInstall ? Seconds(firstInstall->GameInstallDate()) : "0"},
        {"fiu", identification->DeviceId()},
        {"platformType", "PLATFORM_TYPE_DEVICE"},
        {"platform", "android"},
    };
    // Several values of one app filter travel as one, joined by ","; a name the platform filters
    // already have replaces that value where it stands.
    Networking::NameValueCollection appFilters;
    // Grouping the values by name first lets Set below run once per name; called once per pair it
    // would keep just the last value. The filters "tag"="a" and "tag"="b" end as "a,b".
    for (const auto& [name, value] : args.AppFilters) appFilters.Add(name, value);
    for (const auto& filter : appFilters.Entries()) {
        std::string joined;
        for (std::size_t i = 0; i < filter.Values.size(); ++i) joined += (i == 0 ? "" : ",") + filter.Values[i];
        query.Set(filter.Key, std::move(joined));
    }
    for (const auto& scope : scopes) {
        // Scopes are added as separate values of one key, unlike the comma-joined filters.
        if (!IsBlank(scope)) query.Add("configurationScopes", *scope);
    }
    return query;
}

engine::Task<GetScopesResponse> RemoteConfigurationProvider::GetScopes(const ScopeNames& scopes,
                                                                      const GetScopesArguments& args) {
    // Tested before the network, so an empty list gives InvalidScopeArgument even when offline.
    if (scopes.empty()) return NoScopesResponse(kSource);
    if (!connectionManager->IsNetworkReachable()) {
        return GetScopesResponse::AsTaskCompleted([](GetScopesResponse& response) {
            response.SetError(SourcePrefix(kSource) + "Internet not reachable", ConfigurationErrorType::InternetNotReachable,
                              UnspecifiedScope, SourceName(kSource));
        });
    }
    engine::CompletionSource<GetScopesResponse> done;
    // The callback owns a copy of the names, since `scopes` is a reference that may be gone when
    // the answer arrives, and it captures the shared pointers instead of `this`, so it does not
    // need the provider to be alive. Now() is read on arrival, so the scopes carry the time of the
    // answer, not of the request.
    auto answered = [done, names = scopes, logger = logger, timestamp = timestamp](
                        Networking::IPlatformNetworkResponse<GetScopesApiResponse>& answer) mutable {
        done.TrySetResult(ReadAnswer(answer, names, *logger, timestamp->Now()));
    };
    networking->SendRequest<GetScopesApiResponse>(Networking::HTTPMethod::Get, url, std::nullopt, nullptr,
                                                  Query(scopes, args), std::nullopt, std::move(answered));
    return done.GetTask();
}

}  // namespace Orvane::Platform::Configuration
