#pragma once

#include <coroutine>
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
    // Queues the resumption of a suspended task coroutine for the next drain, from any thread.
    // The queue owns the frame until it runs: dropped unrun (Discard, ResetForTests), the frame
    // is destroyed, which ends its task as cancelled.
    static void PostResume(std::coroutine_handle<> frame);
    // Runs work inline when called on the main thread, otherwise queues it.
    static void Dispatch(Work work);
    static bool IsMainThread();
    // Marks the calling thread as the main thread (the frame driver and test fixtures call it).
    static void BindToCurrentThread();
    // Runs everything queued before the call; work queued while draining waits for the next drain.
    // A throwing item is logged at error and the next one runs.
    static void Drain();
    static size_t Pending();
    // Drops everything queued without running it (the frame driver's shutdown and test resets).
    static void Discard();

    // Runs fn on the main thread and gives its result: inline on the main thread; from any other
    // thread the caller blocks until the main thread has drained it. What fn throws reaches the caller.
    template <class F>
    static std::invoke_result_t<F> RunSynchronously(F fn);
    // Queues fn for the main thread's next drain, also when called on the main thread, and gives
    // a task that completes (or faults) when it has run; cancelled when the queue drops it.
    template <class F>
    static Task<std::invoke_result_t<F>> RunAsynchronously(F fn);
    // Binds the queue to the calling thread and discards what it holds.
    static void ResetForTests();
};

namespace detail {

// Suspends a task until the main thread's next drain, even when it already runs there.
// (A constructor, not an aggregate: see the note in Awaiters.h on g++ 12 and co_await temporaries.)
struct NextDrain {
    NextDrain() = default;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        SetContext(h, TaskContext::Main);
        MainThread::PostResume(h);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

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
    detail::NextDrain next;
    co_await next;
    co_return fn();
}

}  // namespace engine
