#include "Runtime/Services/Audience/AudienceOptions.h"

#include "Runtime/Core/Environment/DeploymentConfig.h"

namespace Orvane::Platform::Audience {

std::string AudienceOptions::KProductionUrl() {
    return DeploymentConfig::Current()->String(ProductionUrlSetting).value_or("");
}

std::string AudienceOptions::KStagingUrl() {
    return DeploymentConfig::Current()->String(StagingUrlSetting).value_or("");
}

std::string AudienceOptions::DefaultApiUrl(PlatformEnvironment environment) {
    return environment == PlatformEnvironment::Production ? KProductionUrl() : KStagingUrl();
}

}  // namespace Orvane::Platform::Audience
