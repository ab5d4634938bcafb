#include "Runtime/Services/RemoteConfig/RemoteConfigApiCredentials.h"

#include "Runtime/Core/Environment/DeploymentConfig.h"

namespace Orvane::Platform::RemoteConfig {

RemoteConfigApiCredentials RemoteConfigApiCredentials::DefaultCredentials(const RemoteConfigOptions& options) {
    const PlatformEnvironment environment =
        options.Options ? options.Options->Environment() : PlatformEnvironment::Production;
    const bool production = environment == PlatformEnvironment::Production || environment == PlatformEnvironment::Alpha;
    const auto deployment = DeploymentConfig::Current();
    const auto setting = [&](const char* key) { return deployment->String(key).value_or(""); };
    return RemoteConfigApiCredentials{setting(production ? ProductionEndpointSetting : StagingEndpointSetting), "rcuser",
                                      setting(production ? ProductionPasswordSetting : StagingPasswordSetting)};
}

}  // namespace Orvane::Platform::RemoteConfig
