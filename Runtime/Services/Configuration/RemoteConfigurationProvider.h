#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Networking/NameValueCollection.h"
#include "Runtime/Services/Configuration/ConfigurationTimestamp.h"
#include "Runtime/Services/Configuration/ConnectionManager.h"
#include "Runtime/Services/Configuration/IConfigurationProvider.h"

namespace Orvane::Platform::Configuration {

// The configuration backend over HTTPS: one GET of "/v1/configurations" per fetch, the scopes
// and the player's and device's filters in the query. Runs on the main thread.
class RemoteConfigurationProvider : public IConfigurationProvider {
public:
    static constexpr const char* Path = "/v1/configurations";

    // `baseUrl` ("scheme://host[:port]") defaults to the deployment's configuration host over https.
    RemoteConfigurationProvider(std::shared_ptr<IPlatformNetworking> networking,
                                std::shared_ptr<IPlatformIdentification> identification,
                                std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::string environment,
                                std::shared_ptr<Logging::IPlatformLogger> logger,
                                std::shared_ptr<IConfigurationTimestamp> timestamp,
                                std::shared_ptr<IConnectionManager> connectionManager,
                                std::optional<std::string> baseUrl = std::nullopt);

    ConfigSource GetConfigSource() const override { return ConfigSource::Remote; }
    engine::Task<GetScopesResponse> GetScopes(const ScopeNames& scopes, const GetScopesArguments& args) override;

    // The query of a fetch: the platform filters, the caller's app filters merged in, then the scopes.
    Networking::NameValueCollection Query(const ScopeNames& scopes, const GetScopesArguments& args) const;
    const std::string& Url() const { return url; }

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::string environment;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IConfigurationTimestamp> timestamp;
    std::shared_ptr<IConnectionManager> connectionManager;
    std::string url;
};

}  // namespace Orvane::Platform::Configuration
