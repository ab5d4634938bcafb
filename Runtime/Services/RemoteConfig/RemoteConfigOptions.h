#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"

namespace Orvane::Platform::RemoteConfig {

// Options of the legacy remote config. The debug configurations are text resources of the
// engine's data, named here by resource.
class RemoteConfigOptions {
public:
    std::string DefaultDebugConfig;
    std::vector<std::string> DebugConfigs;
    std::shared_ptr<IOrvanePlatformOptions> Options;  // set by the builder
};

}  // namespace Orvane::Platform::RemoteConfig
