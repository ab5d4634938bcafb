#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/PlayerConsent/IPlayerConsent.h"
#include "Runtime/Services/PlayerConsent/IPlayerConsentNativeBinding.h"

namespace Orvane::Platform::PlayerConsent {

// Player consent as the maker's consent wrapper decides it: every answer comes from the wrapper at
// the time of the call, and its resolved statuses and should-ask updates reach the listeners.
class PlatformPlayerConsent : public IPlayerConsent {
public:
    // Without a binding, makes the Android one.
    explicit PlatformPlayerConsent(std::shared_ptr<Logging::IPlatformLogger> logger,
                                   std::shared_ptr<IPlayerConsentNativeBinding> nativeBinding = nullptr);

    // A listener added while the status is known is called at once with it.
    engine::Subscription OnConsentStatusUpdated(StatusListener listener) override;
    engine::Subscription OnConsentRequestRequired(RequestListener listener) override;
    bool IsConsentRequestRequired() override { return nativeBinding->ShouldAskForConsent(); }
    bool IsUserInRegulatedRegion() override { return nativeBinding->IsInRegulatedRegion(); }
    DataCollectionConsentStatus ConsentStatus() override { return nativeBinding->GetCurrentConsentStatus(); }
    void ConsentToDataCollection() override;
    void ForbidDataCollection() override;

    std::string ToString();

private:
    // Runs a listener so that its failure is logged and never reaches the platform's thread.
    template <class F, class... A>
    void Guarded(const F& listener, const A&... args);

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IPlayerConsentNativeBinding> nativeBinding;
    engine::Event<DataCollectionConsentStatus> onConsentStatusUpdated;
    engine::Event<> onConsentRequestRequired;
    engine::Subscription resolvedSubscription;
    engine::Subscription shouldAskSubscription;
};

}  // namespace Orvane::Platform::PlayerConsent
