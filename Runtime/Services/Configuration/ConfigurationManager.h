#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Services/Configuration/IConfiguration.h"
#include "engine/async/Cancellation.h"

namespace Orvane::Platform::Configuration {

struct ConfigurationConstants {
    static constexpr const char* SuccessMetricName = "orvane.platform.sdk.configuration.manager.success";
    static constexpr const char* ErrorMetricName = "orvane.platform.sdk.configuration.manager.error";
    static constexpr const char* FallbackMetricName = "orvane.platform.sdk.configuration.manager.fallback";
    static constexpr const char* FailureMetricName = "orvane.platform.sdk.configuration.manager.failure";
    static constexpr const char* UnspecifiedProvider = "UnspecifiedProvider";
    static constexpr const char* UnspecifiedScope = Configuration::UnspecifiedScope;
    static constexpr const char* ScopeDefault = "client-config";
};

// A fetch given up because its token, or the manager, was cancelled.
class OperationCanceledException : public Exception {
public:
    OperationCanceledException() : Exception("The operation was canceled.") {}
};

// The configuration manager: asks its chain of providers (remote, disk cache, built-in files)
// for scopes, counts each outcome, writes what the backend sent into the disk cache and keeps
// what the remote calls fetched for `Get`. Destroying it cancels every fetch still running.
class ConfigurationManager : public IConfiguration, public IConfigurationInternal {
public:
    ConfigurationManager();
    ~ConfigurationManager() override;
    ConfigurationManager(const ConfigurationManager&) = delete;
    ConfigurationManager& operator=(const ConfigurationManager&) = delete;

    // Keeps its arguments, then fetches the default scope from the backend unless that is off.
    void Initialize(std::shared_ptr<ConfigurationOptions> configurationOptions, ProviderQueue configProviders,
                    std::shared_ptr<IDiskCacheWriter> configurationDiskCacheWriter,
                    std::shared_ptr<Logging::IPlatformLogger> platformLogger,
                    std::shared_ptr<Telemetry::ICounter> telemetrySuccessCounter,
                    std::shared_ptr<Telemetry::ICounter> telemetryErrorCounter,
                    std::shared_ptr<Telemetry::ICounter> telemetryFallbackCounter,
                    std::shared_ptr<Telemetry::ICounter> telemetryFailureCounter) override;

    std::pair<std::any, bool> GetByType(const ConfigType& type, std::any defaultConfig = {},
                                        std::optional<std::string> scope = std::nullopt) override;
    void FetchScopeFromRemote(std::function<void(const Result<std::shared_ptr<const ConfigScope>>&)> finished,
                              std::optional<std::string> scope = std::nullopt, AppFilters appFilters = {}) override;
    void FetchManyFromRemote(std::function<void(const Result<>&)> finished, ScopeNames scopes = {},
                             AppFilters appFilters = {}) override;
    engine::Task<Result<Scopes>> FetchScopes(ScopeNames scopes, GetScopesArguments args) override;
    engine::Task<Result<Scopes>> FetchScopes(ScopeNames scopes, ConfigSource configSource,
                                             GetScopesArguments args) override;
    engine::Task<void> CleanDiskCache() override;

    using CachedScopes = std::map<std::string, nlohmann::ordered_json>;
    // The raw scopes the remote calls fetched, by name.
    [[deprecated("Use Get or GetByType.")]] const CachedScopes& CachedObject() const;

    const ProviderQueue& Providers() const;
    const std::shared_ptr<IDiskCacheWriter>& Writer() const;

    // What every fetch shares; held by the running fetches so they outlive the manager.
    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace Orvane::Platform::Configuration
