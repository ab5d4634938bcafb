#pragma once

#include <exception>
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"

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

    // Runs fn on the main thread and gives its result: inline on the main thread; from any other
    // thread the caller blocks until the main thread has drained it. What fn throws reaches the caller.
    template <class F>
    static std::invoke_result_t<F> RunSynchronously(F fn);
    // Queues fn for the main thread's next drain, also when called on the main thread, and gives
    // a task that completes (or faults) when it has run.
    template <class F>
    static Task<std::invoke_result_t<F>> RunAsynchronously(F fn);
    static void ResetForTests();
};

template <class F>
std::invoke_result_t<F> MainThread::RunSynchronously(F fn) {
    using R = std::invoke_result_t<F>;
    if (IsMainThread()) return fn();
    std::promise<R> done;
    std::future<R> result = done.get_future();
    Post([&done, &fn] {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                done.set_value();
            } else {
                done.set_value(fn());
            }
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    return result.get();
}

template <class F>
Task<std::invoke_result_t<F>> MainThread::RunAsynchronously(F fn) {
    using R = std::invoke_result_t<F>;
    CompletionSource<R> source;
    Post([source, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                source.TrySetResult();
            } else {
                source.TrySetResult(fn());
            }
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return source.GetTask();
}

}  // namespace engine
