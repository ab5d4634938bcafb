#pragma once

#include <string>

#include "Runtime/Services/RemoteConfig/RemoteConfigOptions.h"

namespace Orvane::Platform::RemoteConfig {

// Where the document is downloaded from and the Basic-authentication pair for it.
struct RemoteConfigApiCredentials {
    // Deployment settings: the production service serves Production and Alpha, staging the rest.
    static constexpr const char* ProductionEndpointSetting = "remote_config.production_endpoint";
    static constexpr const char* ProductionPasswordSetting = "remote_config.production_password";
    static constexpr const char* StagingEndpointSetting = "remote_config.staging_endpoint";
    static constexpr const char* StagingPasswordSetting = "remote_config.staging_password";

    std::string Endpoint;
    std::string User;
    std::string Password;  // a secret: never logged

    // By the environment of the options' platform options (production when there are none).
    static RemoteConfigApiCredentials DefaultCredentials(const RemoteConfigOptions& options);
};

}  // namespace Orvane::Platform::RemoteConfig
