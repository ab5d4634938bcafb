#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "Runtime/Core/TrackingTransparency/TrackingTransparencyBindings.h"
#include "engine/events/Event.h"

// The platform's ad-tracking consent, resolved by the test by hand from whichever thread it
// likes. The popup answers at once with the current status; `adId` is set before use.
class ScriptedTrackingBinding : public Orvane::Platform::TrackingTransparency::ITrackingTransparencyNativeBinding {
public:
    using Status = Orvane::Platform::TrackingTransparency::TrackingTransparencyStatus;

    explicit ScriptedTrackingBinding(std::string adId = "") : adId(std::move(adId)) {}

    engine::Subscription OnTrackingTransparencyResolvedBindingAction(
        Orvane::Platform::TrackingTransparency::TrackingTransparencyCallback callback) override {
        return resolved.Subscribe(std::move(callback));
    }
    Status CurrentStatus() const override { return status.load(); }
    std::string AdvertisementId() const override { return adId; }
    void ShowPopup() override { resolved.Raise(status.load()); }

    void Resolve(Status value) {
        status = value;
        resolved.Raise(value);
    }

    std::atomic<Status> status{Status::Pending};
    std::string adId;
    engine::Event<Status> resolved;
};
