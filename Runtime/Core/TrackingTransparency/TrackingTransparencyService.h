#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyBindings.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyStatus.h"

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

// Ad-tracking consent over the host binding (Android in this program): Pending until the binding
// resolves, then each waiting subscriber is told once, on the main thread. A subscriber that
// throws is logged and the others are still told.
class TrackingTransparencyService : public ITrackingTransparency {
public:
    TrackingTransparencyService(std::shared_ptr<Threading::IPlatformThreading> threading,
                                std::optional<TrackingTransparencyOptions> options = std::nullopt);
    // SDK-internal and for tests: over another binding.
    TrackingTransparencyService(std::shared_ptr<Threading::IPlatformThreading> threading,
                                std::optional<TrackingTransparencyOptions> options,
                                std::shared_ptr<ITrackingTransparencyNativeBinding> binding);

    engine::Subscription OnStatusResolved(TrackingTransparencyCallback callback) override;
    TrackingTransparencyStatus Status() const override { return nativeBinding->CurrentStatus(); }
    std::string AdvertisementId() const override { return nativeBinding->AdvertisementId(); }
    void ShowPopup() override { nativeBinding->ShowPopup(); }

    const TrackingTransparencyOptions& Options() const { return options; }

private:
    // The waiting callbacks, shared with main-thread steps that may run after the service is gone.
    struct Waiting {
        std::mutex mutex;
        std::uint64_t nextId = 1;
        std::vector<std::pair<std::uint64_t, TrackingTransparencyCallback>> callbacks;
    };
    // Hands the status to a main-thread step that tells every waiting callback once.
    static void OnBindingResolved(const std::shared_ptr<Threading::IPlatformThreading>& threading,
                                  const std::weak_ptr<Waiting>& weak, TrackingTransparencyStatus status);

    std::shared_ptr<ITrackingTransparencyNativeBinding> nativeBinding;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Waiting> onStatusResolved = std::make_shared<Waiting>();
    TrackingTransparencyOptions options;
    engine::Subscription bindingSubscription;
};

}  // namespace Orvane::Platform::TrackingTransparency
