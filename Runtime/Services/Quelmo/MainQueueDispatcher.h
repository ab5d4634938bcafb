#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Runtime/Services/Quelmo/IQuelmoQueueDispatcher.h"

namespace Quelmo {

// The process-wide main-thread dispatcher of the game-server binding. Dispatch (any thread)
// queues work; once per frame Update takes the whole pending list under the lock and runs it
// outside the lock, in order, so work dispatched meanwhile always waits for the next frame.
class MainQueueDispatcher : public IQuelmoQueueDispatcher {
public:
    // Created on first use (on the main thread) and kept for the process; the frame loop steps
    // it once per tick, at the start of the routines step.
    static std::shared_ptr<MainQueueDispatcher> Instance();

    void Dispatch(std::function<void()> work) override;
    // The frame step (the frame loop calls it). An item that throws is logged at error and the next one runs.
    void Update();
    size_t Pending() const;

    static void ResetForTests();

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
    bool updating = false;
};

}  // namespace Quelmo
