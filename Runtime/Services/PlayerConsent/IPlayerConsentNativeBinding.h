#pragma once

#include "Runtime/Services/PlayerConsent/DataCollectionConsentStatus.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::PlayerConsent {

// The platform side of player consent. Its events are raised on the platform's own thread.
class IPlayerConsentNativeBinding {
public:
    virtual ~IPlayerConsentNativeBinding() = default;
    virtual engine::Event<DataCollectionConsentStatus>& OnConsentResolvedBindingAction() = 0;
    virtual engine::Event<bool>& OnShouldAskForConsentUpdatedBindingAction() = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    virtual DataCollectionConsentStatus GetCurrentConsentStatus() = 0;
    virtual bool IsInRegulatedRegion() = 0;
    virtual bool ShouldAskForConsent() = 0;
};

}  // namespace Orvane::Platform::PlayerConsent
