#pragma once

#include <string>

#include "Runtime/Core/TrackingTransparency/TrackingTransparencyStatus.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::TrackingTransparency {

// Whether the player's advertising id may be used, and what it is.
class ITrackingTransparency {
public:
    virtual ~ITrackingTransparency() = default;
    // Tells the callback the resolved status once. Once resolved, it is called at once on the
    // caller's thread and not kept (the subscription comes back inactive); before that it waits
    // and is called on the main thread. Dropping the subscription unsubscribes a waiting callback.
    virtual engine::Subscription OnStatusResolved(TrackingTransparencyCallback callback) = 0;
    virtual TrackingTransparencyStatus Status() const = 0;
    virtual std::string AdvertisementId() const = 0;
    virtual void ShowPopup() = 0;
};

}  // namespace Orvane::Platform::TrackingTransparency
