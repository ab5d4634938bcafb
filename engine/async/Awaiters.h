#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"

namespace engine {

// Every awaiter here has a constructor on purpose: g++ 12 bit-copies an aggregate-initialised
// temporary inside a co_await expression and destroys both copies, whether or not await_resume
// throws, so `co_await SwitchToMain{token}` as an aggregate would drop the token's shared state
// twice. Do not turn these back into aggregates.

// Moves a task onto a pool thread; its later awaits continue on the pool until it switches back.
// A cancelled token makes the await throw OperationCanceled (checked before and after the hop).
struct SwitchToPool {
    SwitchToPool() = default;
    explicit SwitchToPool(CancellationToken token) : token(std::move(token)) {}

    CancellationToken token;

    bool await_ready() const { return token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetContext(h, TaskContext::Pool);
        ThreadPool::Default().Submit([h] { h.resume(); });
    }
    void await_resume() const { token.ThrowIfCancellationRequested(); }
};

// Moves a task back onto the main thread: at once when already there, else at the next drain.
struct SwitchToMain {
    SwitchToMain() = default;
    explicit SwitchToMain(CancellationToken token) : token(std::move(token)) {}

    CancellationToken token;

    bool await_ready() const { return token.IsCancellationRequested(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) const {
        detail::SetContext(h, TaskContext::Main);
        if (MainThread::IsMainThread()) return false;  // already there: go on without suspending
        MainThread::PostResume(h);
        return true;
    }
    void await_resume() const { token.ThrowIfCancellationRequested(); }
};

// Waits real time on the pool's timer clock, then continues on the task's context.
// Cancelling the token ends the wait at once with OperationCanceled.
class DelayRealtime {
public:
    explicit DelayRealtime(int64_t milliseconds, CancellationToken token = {})
        : milliseconds(milliseconds), token(std::move(token)) {}

    bool await_ready() const { return token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        op = std::make_shared<Op>();
        op->context = detail::ContextOf(h);
        op->handle = h;
        Arm();
    }
    void await_resume() const {
        if ((op && op->canceled) || token.IsCancellationRequested()) throw OperationCanceled();
    }

private:
    struct Op {
        std::atomic<bool> fired{false};
        bool canceled = false;
        TaskContext context = TaskContext::Main;
        std::coroutine_handle<> handle;
        ThreadPool::TimerId timer = 0;
        std::mutex mutex;  // guards registration against the timer thread
        CancellationRegistration registration;
        void Fire(bool byCancel) {
            if (fired.exchange(true)) return;
            canceled = byCancel;
            detail::ResumeOn(context, handle);
        }
    };
    void Arm();

    int64_t milliseconds;
    CancellationToken token;
    std::shared_ptr<Op> op;
};

inline void DelayRealtime::Arm() {
    std::shared_ptr<Op> o = op;
    std::lock_guard lock(o->mutex);
    o->timer = ThreadPool::Default().Schedule(milliseconds, [o] {
        CancellationRegistration registration;
        {
            std::lock_guard inner(o->mutex);
            registration = std::move(o->registration);
        }
        // Outside the lock: it may wait for a cancellation callback that is running.
        registration.Dispose();
        o->Fire(false);
    });
    if (!token.CanBeCanceled()) return;
    o->registration = token.Register([o] {
        ThreadPool::Default().CancelTimer(o->timer);
        o->Fire(true);
    });
}

static_assert(!std::is_aggregate_v<SwitchToPool> && !std::is_aggregate_v<SwitchToMain> &&
              !std::is_aggregate_v<DelayRealtime>);

}  // namespace engine
