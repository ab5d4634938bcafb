#include "Runtime/Services/Singular/SingularImp.h"

#include "engine/log/Log.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/singular/SingularSdk.h"

namespace Orvane::Platform::Singular {

namespace {

platform::singular::SingularSdk& Sdk() { return platform::singular::SingularSdk::Get(); }

}  // namespace

SingularImp::SingularImp(std::shared_ptr<IPlatformIdentification> identification, PlatformEnvironment environment)
    : SingularImp(std::move(identification), environment, *DeploymentConfig::Current()) {}

SingularImp::SingularImp(std::shared_ptr<IPlatformIdentification> identification, PlatformEnvironment environment,
                         const DeploymentConfig& deployment) {
    auto& facebook = platform::facebook::FacebookSdk::Get();
    if (facebook.IsValidAppId()) Sdk().SetFacebookAppId(facebook.AppId());

    if (identification) {
        const auto install = identification->CurrentInstall();
        Sdk().SetGlobalProperty("iu", install ? install->GameInstallId() : std::string(), true);
        Sdk().SetGlobalProperty("fiu", identification->DeviceId(), true);
    }

    const SingularKeyPair keys = KeyPairFor(environment, deployment);
    if (keys.ApiKey.empty() || keys.ApiSecret.empty()) {
        // Names the missing setting only: the values are credentials.
        engine::Log::Warning("[Singular] No API key pair is configured for the {0} environment",
                             ToString(environment));
    }
    Sdk().Initialize(keys.ApiKey, keys.ApiSecret);

    if (!identification) return;
    ApplyPlayer(identification->Player());
    playerUpdated = identification->PlayerUpdated().Subscribe(
        [](std::shared_ptr<IPlatformPlayer> player) { ApplyPlayer(player); });
}

SingularKeyPair SingularImp::KeyPairFor(PlatformEnvironment environment, const DeploymentConfig& deployment) {
    const bool production = environment == PlatformEnvironment::Production;
    return {deployment.String(production ? ProductionKeyName : NonProductionKeyName).value_or(""),
            deployment.String(production ? ProductionSecretName : NonProductionSecretName).value_or("")};
}

void SingularImp::ApplyPlayer(const std::shared_ptr<IPlatformPlayer>& player) {
    // Unset first, even when the id stays the same.
    Sdk().UnsetCustomUserId();
    if (player) Sdk().SetCustomUserId(player->AccountId());
}

std::map<std::string, std::string> SingularImp::GetGlobalProperties() { return Sdk().GetGlobalProperties(); }

bool SingularImp::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    return Sdk().SetGlobalProperty(key, value, overrideExisting);
}

void SingularImp::UnsetGlobalProperty(const std::string& key) { Sdk().UnsetGlobalProperty(key); }

void SingularImp::ClearGlobalProperties() { Sdk().ClearGlobalProperties(); }

void SingularImp::SetSingularLinkHandler(SingularLinkHandler handler) { Sdk().SetSingularLinkHandler(std::move(handler)); }

void SingularImp::SetDeferredDeepLinkHandler(SingularDeferredDeepLinkHandler ddlHandler) {
    Sdk().SetDeferredDeepLinkHandler(std::move(ddlHandler));
}

void SingularImp::SendEvent(const std::string& name) { Sdk().Event(name); }

void SingularImp::SendCustomRevenueEvent(const std::string& eventName, const std::string& currency, double amount) {
    Sdk().CustomRevenue(eventName, currency, amount);
}

}  // namespace Orvane::Platform::Singular
