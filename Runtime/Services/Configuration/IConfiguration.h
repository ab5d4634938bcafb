#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Telemetry/Instruments.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Configuration/ConfigScope.h"
#include "Runtime/Services/Configuration/ConfigurationOptions.h"
#include "Runtime/Services/Configuration/DiskCacheWriter.h"
#include "Runtime/Services/Configuration/IConfigurationProvider.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Configuration {

// Name/value pairs the remote provider adds to its query.
using AppFilters = std::vector<std::pair<std::string, std::string>>;

// How a caller's type is read from a scope's JSON object: `Convert` throws when the object does
// not fit the type.
struct ConfigType {
    std::function<std::any(const nlohmann::ordered_json&)> Convert;

    template <class T>
    static ConfigType Of() {
        return {[](const nlohmann::ordered_json& json) { return std::any(json.get<T>()); }};
    }
};

// The scoped configuration service, as the facade hands it out. A scope is a named JSON object;
// callers that name none get the default scope. Everything is called on the main thread and
// answers there.
class IConfiguration {
public:
    virtual ~IConfiguration() = default;

    // The scope last fetched through the remote calls, read into a T; `defaultConfig` when it
    // has not been fetched or does not fit T.
    template <class T>
    T Get(T defaultConfig = T{}, std::optional<std::string> scope = std::nullopt) {
        auto [config, found] = GetByType(ConfigType::Of<T>(), std::any(defaultConfig), std::move(scope));
        return found ? std::any_cast<T>(config) : defaultConfig;
    }
    // (configuration object, found); (`defaultConfig`, false) when missing or not of the type.
    virtual std::pair<std::any, bool> GetByType(const ConfigType& type, std::any defaultConfig = {},
                                                std::optional<std::string> scope = std::nullopt) = 0;

    // Fetches one scope from the backend only, without waiting; `finished` gets the scope read
    // into a T (the default of T when it does not fit) or the failure.
    template <class T>
    void FetchFromRemote(std::function<void(const Result<T>&)> finished, std::optional<std::string> scope = std::nullopt,
                         AppFilters appFilters = {}) {
        FetchScopeFromRemote(
            [finished = std::move(finished)](const Result<std::shared_ptr<const ConfigScope>>& fetched) {
                if (fetched.IsSuccessful()) {
                    finished(Result<T>::Success(fetched.Value()->template Parse<T>()));
                } else {
                    finished(Result<T>::Error(fetched.Exception()));
                }
            },
            std::move(scope), std::move(appFilters));
    }
    // As `FetchFromRemote`, handing over the scope as fetched.
    virtual void FetchScopeFromRemote(std::function<void(const Result<std::shared_ptr<const ConfigScope>>&)> finished,
                                      std::optional<std::string> scope = std::nullopt, AppFilters appFilters = {}) = 0;
    // Fetches several scopes from the backend only, without waiting; an empty list means the
    // default scope.
    virtual void FetchManyFromRemote(std::function<void(const Result<>&)> finished, ScopeNames scopes = {},
                                     AppFilters appFilters = {}) = 0;

    // Asks the providers in turn for the scopes not found yet; fails only when none was found.
    virtual engine::Task<Result<Scopes>> FetchScopes(ScopeNames scopes, GetScopesArguments args) = 0;
    // Asks only the provider of that source.
    virtual engine::Task<Result<Scopes>> FetchScopes(ScopeNames scopes, ConfigSource configSource,
                                                     GetScopesArguments args) = 0;
    // Deletes the disk cache's folder.
    virtual engine::Task<void> CleanDiskCache() = 0;
};

// What the builder sees of the configuration service.
class IConfigurationInternal {
public:
    using ProviderQueue = std::vector<std::shared_ptr<IConfigurationProvider>>;

    virtual ~IConfigurationInternal() = default;
    virtual void Initialize(std::shared_ptr<ConfigurationOptions> configurationOptions, ProviderQueue configProviders,
                            std::shared_ptr<IDiskCacheWriter> configurationDiskCacheWriter,
                            std::shared_ptr<Logging::IPlatformLogger> platformLogger,
                            std::shared_ptr<Telemetry::ICounter> telemetrySuccessCounter,
                            std::shared_ptr<Telemetry::ICounter> telemetryErrorCounter,
                            std::shared_ptr<Telemetry::ICounter> telemetryFallbackCounter,
                            std::shared_ptr<Telemetry::ICounter> telemetryFailureCounter) = 0;
};

}  // namespace Orvane::Platform::Configuration
