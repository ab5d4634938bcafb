#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Telemetry/Instruments.h"
#include "Runtime/Services/Configuration/ConfigurationOptions.h"

namespace Orvane::Platform::Configuration {

// The tools the providers share.
class FileUtils {};
class ThreadUtils {};
class ResourcesUtils {};
class ConfigurationTimestamp {};
class ConnectionManager {};

// The settings of the build's configuration files.
class ConfigurationManagerSettings {
public:
    static ConfigurationManagerSettings& Instance();
    static void ResetForTests();

    // The resources-relative folder of the built-in configuration files for an environment text.
    std::string GetConfigsFolderPathFromResources(const std::string& environmentText) const {
        return ConfigsFolder + "/" + environmentText;
    }

    bool EnableLocalFallbackConfigs = false;
    std::string ConfigsFolder = "Configurations";
};

// One source of configuration scopes; the manager asks them in queue order.
class IConfigurationProvider {
public:
    virtual ~IConfigurationProvider() = default;
    virtual std::string Name() const = 0;
};

class RemoteConfigurationProvider : public IConfigurationProvider {
public:
    RemoteConfigurationProvider(std::shared_ptr<IPlatformNetworking> networking,
                                std::shared_ptr<IPlatformIdentification> identification,
                                std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::string environment,
                                std::shared_ptr<Logging::IPlatformLogger> logger,
                                std::shared_ptr<ConfigurationTimestamp> timestamp,
                                std::shared_ptr<ConnectionManager> connectionManager)
        : networking(std::move(networking)),
          identification(std::move(identification)),
          deviceInfo(std::move(deviceInfo)),
          environment(std::move(environment)),
          logger(std::move(logger)),
          timestamp(std::move(timestamp)),
          connectionManager(std::move(connectionManager)) {}
    std::string Name() const override { return "Remote"; }

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::string environment;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<ConfigurationTimestamp> timestamp;
    std::shared_ptr<ConnectionManager> connectionManager;
};

class DiskCacheProvider : public IConfigurationProvider {
public:
    DiskCacheProvider(std::shared_ptr<IPlatformIdentification> identification, std::string folder,
                      std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<FileUtils> fileUtils,
                      std::shared_ptr<ThreadUtils> threadUtils, std::shared_ptr<ConfigurationTimestamp> timestamp)
        : identification(std::move(identification)),
          folder(std::move(folder)),
          logger(std::move(logger)),
          fileUtils(std::move(fileUtils)),
          threadUtils(std::move(threadUtils)),
          timestamp(std::move(timestamp)) {}
    std::string Name() const override { return "DiskCache"; }
    const std::string& Folder() const { return folder; }

private:
    std::shared_ptr<IPlatformIdentification> identification;
    std::string folder;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<FileUtils> fileUtils;
    std::shared_ptr<ThreadUtils> threadUtils;
    std::shared_ptr<ConfigurationTimestamp> timestamp;
};

class BuildConfigurationProvider : public IConfigurationProvider {
public:
    BuildConfigurationProvider(std::string folder, std::shared_ptr<ResourcesUtils> resources)
        : folder(std::move(folder)), resources(std::move(resources)) {}
    std::string Name() const override { return "Build"; }

private:
    std::string folder;
    std::shared_ptr<ResourcesUtils> resources;
};

// Writes fetched scopes to the disk cache.
class DiskCacheWriter {
public:
    DiskCacheWriter(std::string folder, std::shared_ptr<FileUtils> fileUtils, std::shared_ptr<ThreadUtils> threadUtils)
        : folder(std::move(folder)), fileUtils(std::move(fileUtils)), threadUtils(std::move(threadUtils)) {}
    const std::string& Folder() const { return folder; }

private:
    std::string folder;
    std::shared_ptr<FileUtils> fileUtils;
    std::shared_ptr<ThreadUtils> threadUtils;
};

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
