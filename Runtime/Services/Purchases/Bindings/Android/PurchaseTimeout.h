#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/events/Subscription.h"

namespace engine {
class ThreadPool;
}

namespace Orvane::Platform::Purchases {

// Runs an action once on the main thread after a delay. Dropping the returned subscription
// first cancels the action.
class ITimeoutScheduler {
public:
    virtual ~ITimeoutScheduler() = default;
    virtual engine::Subscription Schedule(std::chrono::milliseconds delay, std::function<void()> action) = 0;
};

// Real time on a thread pool's timer (the process-wide pool unless given one), handed to the
// main thread when it fires.
class PoolTimeoutScheduler : public ITimeoutScheduler {
public:
    explicit PoolTimeoutScheduler(engine::ThreadPool* pool = nullptr) : pool(pool) {}
    engine::Subscription Schedule(std::chrono::milliseconds delay, std::function<void()> action) override;

private:
    engine::ThreadPool* pool;
};

}  // namespace Orvane::Platform::Purchases
