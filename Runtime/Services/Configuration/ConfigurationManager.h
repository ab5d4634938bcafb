#pragma once

#include <deque>
#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Telemetry/Instruments.h"
#include "Runtime/Services/Configuration/ConfigurationOptions.h"
#include "Runtime/Services/Configuration/DiskCacheWriter.h"
#include "Runtime/Services/Configuration/IConfigurationProvider.h"

namespace Orvane::Platform::Configuration {

// The configuration service, as the facade hands it out.
class IConfiguration {
public:
    virtual ~IConfiguration() = default;
};

// The configuration manager. `Initialize` keeps its providers, writer, logger and counters;
// with fetching on start-up switched off it reports success at once.
class ConfigurationManager : public IConfiguration {
public:
    using ProviderQueue = std::deque<std::shared_ptr<IConfigurationProvider>>;

    void Initialize(std::shared_ptr<ConfigurationOptions> configurationOptions, ProviderQueue queue,
                    std::shared_ptr<DiskCacheWriter> writer, std::shared_ptr<Logging::IPlatformLogger> log,
                    std::shared_ptr<Telemetry::ICounter> successCounter, std::shared_ptr<Telemetry::ICounter> errorCounter,
                    std::shared_ptr<Telemetry::ICounter> fallbackCounter,
                    std::shared_ptr<Telemetry::ICounter> failureCounter) {
        options = std::move(configurationOptions);
        providers = std::move(queue);
        diskCacheWriter = std::move(writer);
        logger = std::move(log);
        success = std::move(successCounter);
        error = std::move(errorCounter);
        fallback = std::move(fallbackCounter);
        failure = std::move(failureCounter);
        if (options && options->DisableFetchOnInit() && options->Initialized()) options->Initialized()(Result<>::Success());
    }

    const ProviderQueue& Providers() const { return providers; }
    const std::shared_ptr<DiskCacheWriter>& Writer() const { return diskCacheWriter; }

private:
    std::shared_ptr<ConfigurationOptions> options;
    ProviderQueue providers;
    std::shared_ptr<DiskCacheWriter> diskCacheWriter;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Telemetry::ICounter> success;
    std::shared_ptr<Telemetry::ICounter> error;
    std::shared_ptr<Telemetry::ICounter> fallback;
    std::shared_ptr<Telemetry::ICounter> failure;
};

}  // namespace Orvane::Platform::Configuration
