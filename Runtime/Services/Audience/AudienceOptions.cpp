#include "Runtime/Services/Audience/AudienceOptions.h"

#include <nlohmann/json.hpp>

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

void to_json(nlohmann::ordered_json& j, const Audience& a) {
    j = nlohmann::ordered_json{{"id", a.Id()}, {"is_default", a.IsDefault()}};
}

void from_json(const nlohmann::ordered_json& j, Audience& a) {
    std::int64_t id = 0;
    bool isDefault = false;
    if (const auto it = j.find("id"); it != j.end() && !it->is_null()) id = engine::JsonIntegerClamped<std::int64_t>(*it, "Audience id");
    if (const auto it = j.find("is_default"); it != j.end() && !it->is_null()) isDefault = it->get<bool>();
    a = Audience(id, isDefault);
}

}  // namespace Orvane::Platform::Audience
