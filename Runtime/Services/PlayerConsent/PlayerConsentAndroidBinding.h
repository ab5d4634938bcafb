#pragma once

#include <memory>

#include "Runtime/Services/PlayerConsent/IPlayerConsentNativeBinding.h"
#include "Runtime/Services/PlayerConsent/PlayerConsentAndroidCallbackBridge.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::PlayerConsent {

// Player consent over the maker's Java consent wrapper. Construction initialises the wrapper with
// the current activity and a callback proxy; every query asks the wrapper at the time of the call.
class PlayerConsentAndroidBinding : public IPlayerConsentNativeBinding {
public:
    PlayerConsentAndroidBinding();

    engine::Event<DataCollectionConsentStatus>& OnConsentResolvedBindingAction() override { return events->resolved; }
    engine::Event<bool>& OnShouldAskForConsentUpdatedBindingAction() override { return events->shouldAsk; }
    void GrantConsent() override;
    void RevokeConsent() override;
    DataCollectionConsentStatus GetCurrentConsentStatus() override;
    bool IsInRegulatedRegion() override;
    bool ShouldAskForConsent() override;

private:
    // Shared with the proxy, which the Java side may still call after the binding is gone.
    struct Events {
        engine::Event<DataCollectionConsentStatus> resolved;
        engine::Event<bool> shouldAsk;
    };

    platform::java::JavaClass wrapper;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<PlayerConsentAndroidCallbackBridge> callbackBridge;
};

}  // namespace Orvane::Platform::PlayerConsent
