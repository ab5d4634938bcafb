/*
 * Starts a pool timer that posts the action to the main thread, with a shared flag that cancels it
 * at either stage.
 */
#include "Runtime/Services/Purchases/Bindings/Android/PurchaseTimeout.h"

#include <atomic>

#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"

namespace Orvane::Platform::Purchases {

engine::Subscription PoolTimeoutScheduler::Schedule(std::chrono::milliseconds delay, std::function<void()> action) {
    engine::ThreadPool& timers = pool ? *pool : engine::ThreadPool::Default();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    const auto id = timers.Schedule(delay.count(), [cancelled, action = std::move(action)]() mutable {
        engine::MainThread::Post([cancelled, action = std::move(action)] {
            // Checked again on the main thread, because the subscription may be dropped after the
            // timer has fired but before the posted action runs; CancelTimer alone comes too late
            // then.
            if (!cancelled->load()) action();
        });
    });
    return engine::Subscription([cancelled, id, &timers] {
        cancelled->store(true);
        timers.CancelTimer(id);
    });
}

}  // namespace Orvane::Platform::Purchases
