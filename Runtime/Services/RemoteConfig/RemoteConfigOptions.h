#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"

namespace Orvane::Platform::RemoteConfig {

// Options of the legacy remote config. The debug configurations are text resources of the
// engine's data, named here by resource; the service does not read them.
class RemoteConfigOptions {
public:
    std::string DefaultDebugConfig;
    std::vector<std::string> DebugConfigs;
    std::shared_ptr<IOrvanePlatformOptions> Options;  // set by the builder
};

// The designer's settings asset for the legacy remote config (text resources by name).
class RemoteConfigConfigurationAsset {
public:
    std::string defaultDebugConfig;
    std::vector<std::string> debugConfigs;

    // New options holding the two entries; the platform options are left for the builder.
    std::shared_ptr<RemoteConfigOptions> ToRemoteConfigConfiguration() const {
        auto options = std::make_shared<RemoteConfigOptions>();
        options->DebugConfigs = debugConfigs;
        options->DefaultDebugConfig = defaultDebugConfig;
        return options;
    }
};

}  // namespace Orvane::Platform::RemoteConfig
