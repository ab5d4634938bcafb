/*
 * Passes the binding's answer on to subscribers, each told once. While the status is Pending,
 * callbacks wait in a list guarded by a mutex; when the binding resolves, a step dispatched to the
 * main thread empties the list and calls them. A subscriber who comes after that is answered
 * directly. The list is reached through weak pointers by the dispatched steps and the
 * subscriptions, so neither keeps it alive once the service is gone.
 */
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"

#include <exception>

#include "engine/log/Log.h"

namespace Orvane::Platform::TrackingTransparency {

namespace {

// Stops every exception here, so one failing subscriber can't end the loop over the others or
// throw into the code that subscribed.
void Notify(const TrackingTransparencyCallback& callback, TrackingTransparencyStatus status) {
    try {
        callback(status);
    } catch (const std::exception& e) {
        engine::Log::Error("[Platform] A tracking transparency subscriber failed: " + std::string(e.what()));
    } catch (...) {
        engine::Log::Error("[Platform] A tracking transparency subscriber failed.");
    }
}

}  // namespace

// The pointer is copied into both arguments, not moved: their evaluation order is unspecified, and
// a move could hand the binding an empty one.
TrackingTransparencyService::TrackingTransparencyService(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                         std::optional<TrackingTransparencyOptions> options)
    : TrackingTransparencyService(threading, options,
                                  std::make_shared<TrackingTransparencyAndroidBinding>(threading)) {}

// The parameter is moved from in the initializer list, so the body has to use this->threading. The
// subscription and the status check can both dispatch a step for the same answer; that is
// harmless, as the second finds the list already emptied.
TrackingTransparencyService::TrackingTransparencyService(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                         std::optional<TrackingTransparencyOptions> options,
                                                         std::shared_ptr<ITrackingTransparencyNativeBinding> binding)
    : nativeBinding(std::move(binding)),
      threading(std::move(threading)),
      options(options.value_or(TrackingTransparencyOptions{})) {
    // The binding's callback may run on its thread while the service is being disposed, so it
    // holds what it needs rather than the service.
    bindingSubscription = nativeBinding->OnTrackingTransparencyResolvedBindingAction(
        [threading = this->threading, weak = std::weak_ptr<Waiting>(onStatusResolved)](
            TrackingTransparencyStatus status) { OnBindingResolved(threading, weak, status); });
    // The read may have finished before the subscription above: then no callback comes for it.
    if (Status() != TrackingTransparencyStatus::Pending) OnBindingResolved(this->threading, onStatusResolved, Status());
}

engine::Subscription TrackingTransparencyService::OnStatusResolved(TrackingTransparencyCallback callback) {
    // An empty std::function would throw when called, so it is never stored.
    if (!callback) return {};
    std::unique_lock lock(onStatusResolved->mutex);
    // Checked under the lock the resolution step takes its list with: a subscriber is either
    // called here or in that step, never in neither and never in both.
    const TrackingTransparencyStatus status = Status();
    if (status != TrackingTransparencyStatus::Pending) {
        // Released before the call, so the callback may itself subscribe without deadlocking on
        // the mutex.
        lock.unlock();
        Notify(callback, status);
        return {};
    }
    // std::function objects can't be compared with each other, so the number is what finds the
    // entry again on unsubscribe.
    const std::uint64_t id = onStatusResolved->nextId++;
    onStatusResolved->callbacks.emplace_back(id, std::move(callback));
    std::weak_ptr<Waiting> weak = onStatusResolved;
    return engine::Subscription([weak, id] {
        const auto waiting = weak.lock();
        if (!waiting) return;
        std::lock_guard guard(waiting->mutex);
        std::erase_if(waiting->callbacks, [id](const auto& entry) { return entry.first == id; });
    });
}

void TrackingTransparencyService::OnBindingResolved(const std::shared_ptr<Threading::IPlatformThreading>& threading,
                                                    const std::weak_ptr<Waiting>& weak,
                                                    TrackingTransparencyStatus status) {
    threading
        ->Dispatch(
            [weak, status] {
                const auto waiting = weak.lock();
                if (!waiting) return;
                std::vector<std::pair<std::uint64_t, TrackingTransparencyCallback>> callbacks;
                {
                    std::lock_guard lock(waiting->mutex);
                    // Taking the whole list at once lets the callbacks run without the lock and
                    // makes a repeated step find nothing. From here on, dropping a subscription no
                    // longer holds back its callback.
                    callbacks.swap(waiting->callbacks);
                }
                for (const auto& entry : callbacks) Notify(entry.second, status);
            },
            Threading::DispatchOptions(Threading::ThreadType::Main, false))
        .Forget();
}

}  // namespace Orvane::Platform::TrackingTransparency
