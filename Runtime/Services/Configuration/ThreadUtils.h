#pragma once

#include "engine/async/Awaiters.h"

namespace Orvane::Platform::Configuration {

// The one place where the configuration service changes threads.
class IThreadUtils {
public:
    virtual ~IThreadUtils() = default;
    // Continues on a worker thread of the pool.
    virtual engine::SwitchToPool SwitchToThreadPool() const = 0;
    // Continues on the main thread: at once when already there, else at the next drain.
    virtual engine::SwitchToMain SwitchToMainThread() const = 0;
};

class ThreadUtils : public IThreadUtils {
public:
    engine::SwitchToPool SwitchToThreadPool() const override { return engine::SwitchToPool(); }
    engine::SwitchToMain SwitchToMainThread() const override { return engine::SwitchToMain(); }
};

}  // namespace Orvane::Platform::Configuration
