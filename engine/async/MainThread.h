#pragma once

#include <functional>

namespace engine {

// The main-thread work queue. Anything may post from any thread; the frame driver drains the
// queue once per tick (FIFO), so posted work always runs on the main thread.
class MainThread {
public:
    using Work = std::function<void()>;

    // Queues work for the next drain, from any thread.
    static void Post(Work work);
    // Runs work inline when called on the main thread, otherwise queues it.
    static void Dispatch(Work work);
    static bool IsMainThread();
    // Marks the calling thread as the main thread (the frame driver and test fixtures call it).
    static void BindToCurrentThread();
    // Runs everything queued before the call; work queued while draining waits for the next drain.
    // A throwing item is logged at error and the next one runs.
    static void Drain();
    static size_t Pending();
    static void ResetForTests();
};

}  // namespace engine
