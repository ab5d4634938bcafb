#pragma once

#include <functional>

#include "Runtime/Services/PlayerConsent/DataCollectionConsentStatus.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::PlayerConsent {

// Whether the player consents to data collection, whether the player is in a regulated region
// and must be asked, and the player's decision. Listeners may be called on the platform's own
// thread; one that changes main-thread state hands the work over itself.
class IPlayerConsent {
public:
    using StatusListener = std::function<void(DataCollectionConsentStatus)>;
    using RequestListener = std::function<void()>;

    virtual ~IPlayerConsent() = default;
    // Dropping the subscription removes the listener.
    virtual engine::Subscription OnConsentStatusUpdated(StatusListener listener) = 0;
    virtual engine::Subscription OnConsentRequestRequired(RequestListener listener) = 0;
    virtual bool IsConsentRequestRequired() = 0;
    virtual bool IsUserInRegulatedRegion() = 0;
    virtual DataCollectionConsentStatus ConsentStatus() = 0;
    virtual void ConsentToDataCollection() = 0;
    virtual void ForbidDataCollection() = 0;
};

}  // namespace Orvane::Platform::PlayerConsent
