#pragma once

#include <any>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

class Routine;

namespace detail {

enum class FrameWaitKind { NextFrame, Seconds, Until };

// How a frame wait ended, filled in before the awaiting coroutine resumes.
struct FrameWaitOutcome {
    bool canceled = false;
    std::exception_ptr fault;  // the wait's predicate threw

    void Check(const CancellationToken& token) const {
        if (fault) std::rethrow_exception(fault);
        if (canceled || token.IsCancellationRequested()) throw OperationCanceled();
    }
};

// Queues a task coroutine to resume at a later routines step of the frame loop (any thread).
void AddFrameWait(FrameWaitKind kind, double seconds, std::function<bool()> until, CancellationToken token,
                  std::coroutine_handle<> h, FrameWaitOutcome* outcome);

}  // namespace detail

// Waits until the next routines step. `co_yield NextFrame{}` (or nullptr) in a routine,
// `co_await NextFrame{}` in a task, which then continues on the main thread.
// (Constructors, not aggregates: see the note in Awaiters.h on g++ 12 and co_await temporaries.)
struct NextFrame {
    NextFrame() = default;
    explicit NextFrame(CancellationToken token) : token(std::move(token)) {}

    CancellationToken token;

    bool await_ready() const { return token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetContext(h, TaskContext::Main);
        detail::AddFrameWait(detail::FrameWaitKind::NextFrame, 0, nullptr, token, h, &outcome);
    }
    void await_resume() const { outcome.Check(token); }
    detail::FrameWaitOutcome outcome;
};

// Waits for scaled frame time: fires on the first routines step at which the dt summed since the
// wait began reaches the given seconds. Usable as a routine yield and as a task awaiter.
struct DelaySeconds {
    explicit DelaySeconds(double seconds, CancellationToken token = {}) : seconds(seconds), token(std::move(token)) {}
    static DelaySeconds Milliseconds(int64_t ms, CancellationToken token = {}) {
        return DelaySeconds(static_cast<double>(ms) / 1000.0, std::move(token));
    }

    bool await_ready() const { return token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetContext(h, TaskContext::Main);
        detail::AddFrameWait(detail::FrameWaitKind::Seconds, seconds, nullptr, token, h, &outcome);
    }
    void await_resume() const { outcome.Check(token); }

    double seconds;
    CancellationToken token;
    detail::FrameWaitOutcome outcome;
};

// Waits until the predicate holds, checked once per routines step (a task checks it at once too).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate, CancellationToken token = {})
        : predicate(std::move(predicate)), token(std::move(token)) {}

    bool await_ready() const { return token.IsCancellationRequested() || predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetContext(h, TaskContext::Main);
        detail::AddFrameWait(detail::FrameWaitKind::Until, 0, predicate, token, h, &outcome);
    }
    void await_resume() const { outcome.Check(token); }

    std::function<bool()> predicate;
    CancellationToken token;
    detail::FrameWaitOutcome outcome;
};

static_assert(!std::is_aggregate_v<NextFrame> && !std::is_aggregate_v<DelaySeconds> &&
              !std::is_aggregate_v<WaitUntil>);

// What a routine yields to the frame loop. Anything the loop does not know (a plain value)
// waits one frame, like NextFrame; the value stays readable for code that steps the routine itself.
class Yield {
public:
    enum class Kind { NextFrame, Seconds, Until, Nested, Value };

    Yield() = default;
    Yield(std::nullptr_t) {}
    Yield(NextFrame) {}
    Yield(const DelaySeconds& d) : kind(Kind::Seconds), seconds(d.seconds) {}
    Yield(WaitUntil w) : kind(Kind::Until), until(std::move(w.predicate)) {}
    Yield(Routine&& nested);
    // Waits until the task has completed (its outcome is the task's to observe).
    template <class T>
    Yield(const Task<T>& task) : kind(Kind::Until), until([task] { return task.IsCompleted(); }) {}
    static Yield Value(std::any v) {
        Yield y;
        y.kind = Kind::Value;
        y.value = std::move(v);
        return y;
    }

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
    std::shared_ptr<Routine> nested;
    std::any value;
};

// A routine: a coroutine stepped by the frame loop, one segment per resumption, each segment
// ending at a co_yield that says what to wait for. Owns its frame; destroying it ends the routine.
class Routine {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr fault;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(Yield y) {
            current = std::move(y);
            return {};
        }
        template <class V>
            requires(!std::is_convertible_v<V, Yield>)
        std::suspend_always yield_value(V&& v) {
            current = Yield::Value(std::any(std::forward<V>(v)));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Runs the next segment. False once the routine has ended; rethrows what it threw.
    bool MoveNext() {
        if (!handle || handle.done()) return false;
        handle.resume();
        if (handle.promise().fault) std::rethrow_exception(std::exchange(handle.promise().fault, nullptr));
        return !handle.done();
    }
    // What the last segment yielded.
    const Yield& Current() const { return handle.promise().current; }
    bool Done() const { return !handle || handle.done(); }
    bool Valid() const { return handle != nullptr; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

inline Yield::Yield(Routine&& routine) : kind(Kind::Nested), nested(std::make_shared<Routine>(std::move(routine))) {}

}  // namespace engine
