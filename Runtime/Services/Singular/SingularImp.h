#pragma once

#include <map>
#include <memory>
#include <string>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Services/Singular/ISingular.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Singular {

// The SDK's API key and secret for one environment.
struct SingularKeyPair {
    std::string ApiKey;
    std::string ApiSecret;
};

// Wraps the Singular attribution SDK. Construction starts it: the install and device ids go in
// as the global properties "iu" and "fiu", the SDK is initialized with the key pair of the
// environment, and the SDK's user id follows the player's account id from then on.
class SingularImp : public ISingular {
public:
    // Deployment keys of the two key pairs.
    static constexpr const char* ProductionKeyName = "singular.production.key";
    static constexpr const char* ProductionSecretName = "singular.production.secret";
    static constexpr const char* NonProductionKeyName = "singular.nonproduction.key";
    static constexpr const char* NonProductionSecretName = "singular.nonproduction.secret";

    // Keys from the process-wide deployment configuration.
    SingularImp(std::shared_ptr<IPlatformIdentification> identification, PlatformEnvironment environment);
    SingularImp(std::shared_ptr<IPlatformIdentification> identification, PlatformEnvironment environment,
                const DeploymentConfig& deployment);

    // Production takes the production pair; every other environment the non-production pair.
    // A value missing from the configuration is empty.
    static SingularKeyPair KeyPairFor(PlatformEnvironment environment, const DeploymentConfig& deployment);

    std::map<std::string, std::string> GetGlobalProperties() override;
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) override;
    void UnsetGlobalProperty(const std::string& key) override;
    void ClearGlobalProperties() override;
    void SetSingularLinkHandler(SingularLinkHandler handler) override;
    void SetDeferredDeepLinkHandler(SingularDeferredDeepLinkHandler ddlHandler) override;
    void SendEvent(const std::string& name) override;
    void SendCustomRevenueEvent(const std::string& eventName, const std::string& currency, double amount) override;

private:
    // Unsets the SDK's user id, then sets it to the player's account id.
    static void ApplyPlayer(const std::shared_ptr<IPlatformPlayer>& player);

    engine::Subscription playerUpdated;
};

}  // namespace Orvane::Platform::Singular
