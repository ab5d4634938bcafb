#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyStatus.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::TrackingTransparency {

// The host's side of ad-tracking consent. Its callbacks may run on any thread.
class ITrackingTransparencyNativeBinding {
public:
    virtual ~ITrackingTransparencyNativeBinding() = default;
    virtual engine::Subscription OnTrackingTransparencyResolvedBindingAction(TrackingTransparencyCallback callback) = 0;
    virtual TrackingTransparencyStatus CurrentStatus() const = 0;
    virtual std::string AdvertisementId() const = 0;
    virtual void ShowPopup() = 0;
};

// Android has no consent dialog: the advertising id is read once from the maker's Java library in
// the background; a non-blank id is Granted, a blank one Denied. A read that fails is Denied too,
// with a warning, so the services waiting for the answer are never left waiting.
class TrackingTransparencyAndroidBinding : public ITrackingTransparencyNativeBinding {
public:
    // Starts the read on a thread-pool thread attached to the Java VM.
    explicit TrackingTransparencyAndroidBinding(std::shared_ptr<Threading::IPlatformThreading> threading);

    engine::Subscription OnTrackingTransparencyResolvedBindingAction(TrackingTransparencyCallback callback) override;
    TrackingTransparencyStatus CurrentStatus() const override;
    // The all-zero id until the read has found one.
    std::string AdvertisementId() const override;
    // Shows nothing; tells the callbacks the current status again.
    void ShowPopup() override;

private:
    // Shared with the background read, which may finish after the binding is gone.
    struct State {
        mutable std::mutex mutex;
        std::string advertisementId{AllZeroAdvertisementId};
        std::atomic<TrackingTransparencyStatus> status{TrackingTransparencyStatus::Pending};
        engine::Event<TrackingTransparencyStatus> resolved;
    };
    static void ReadAdvertisementId(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state = std::make_shared<State>();
};

// A desktop host: Granted with the all-zero id; the popup toggles Granted and Denied.
class TrackingTransparencyEditorBinding : public ITrackingTransparencyNativeBinding {
public:
    engine::Subscription OnTrackingTransparencyResolvedBindingAction(TrackingTransparencyCallback callback) override;
    TrackingTransparencyStatus CurrentStatus() const override { return status.load(); }
    std::string AdvertisementId() const override { return std::string(AllZeroAdvertisementId); }
    void ShowPopup() override;

private:
    std::atomic<TrackingTransparencyStatus> status{TrackingTransparencyStatus::Granted};
    engine::Event<TrackingTransparencyStatus> resolved;
};

// Any other host: every operation throws std::logic_error.
class TrackingTransparencyUnsupportedBinding : public ITrackingTransparencyNativeBinding {
public:
    engine::Subscription OnTrackingTransparencyResolvedBindingAction(TrackingTransparencyCallback callback) override;
    TrackingTransparencyStatus CurrentStatus() const override;
    std::string AdvertisementId() const override;
    void ShowPopup() override;
};

}  // namespace Orvane::Platform::TrackingTransparency
