#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"

namespace engine {

// Where a task coroutine continues after an await: on the main thread (the default) or on the
// thread pool after it switched there.
enum class TaskContext { Main, Pool };

template <class T = void>
class Task;

namespace detail {

// Resumes h on its context: inline when the calling thread already is one, else queued there.
void ResumeOn(TaskContext context, std::coroutine_handle<> h);
// Runs fn inline on the main thread, or queues it there from any other thread.
void ResumeOnMain(std::function<void()> fn);
void ReportUnobserved(const std::exception_ptr& fault);
bool IsCancellation(const std::exception_ptr& fault);

class TaskStateBase;
// Ends the task of a frame destroyed before it finished (its resumption was dropped) as
// cancelled, so its awaiters go on instead of waiting for ever.
void CancelAbandoned(TaskStateBase& state) noexcept;

// What every task promise shares, so awaiters can read and switch the coroutine's context.
struct TaskPromiseBase {
    TaskContext context = TaskContext::Main;
    bool finished = false;  // reached its final suspension
};

template <class P>
TaskContext ContextOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<TaskPromiseBase, P>) return h.promise().context; else return TaskContext::Main;
}

template <class P>
void SetContext(std::coroutine_handle<P> h, TaskContext context) {
    if constexpr (std::is_base_of_v<TaskPromiseBase, P>) h.promise().context = context;
}

// The completion state of one task, shared by the coroutine, its Task copies and its awaiters.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A fault nobody looked at would vanish silently; it is logged when the last holder lets go.
    ~TaskStateBase() {
        if (fault && !observed && !IsCancellation(fault)) ReportUnobserved(fault);
    }

    bool IsDone() const {
        std::lock_guard lock(mutex);
        return done;
    }
    std::exception_ptr Fault() const {
        std::lock_guard lock(mutex);
        return fault;
    }
    void MarkObserved() { observed = true; }

    // Runs the continuation on the completing thread when the task finishes, or at once when it has.
    void OnCompleted(std::function<void()> continuation) {
        {
            std::lock_guard lock(mutex);
            if (!done) {
                continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    bool Wait(std::optional<std::chrono::milliseconds> timeout) {
        std::unique_lock lock(mutex);
        if (!timeout) {
            doneCv.wait(lock, [this] { return done; });
            return true;
        }
        return doneCv.wait_for(lock, *timeout, [this] { return done; });
    }

    bool TrySetException(std::exception_ptr e) {
        {
            std::lock_guard lock(mutex);
            if (done) return false;
            fault = std::move(e);
        }
        Finish();
        return true;
    }

protected:
    // Called with the outcome stored; marks done and runs the continuations outside the lock.
    void Finish() {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            done = true;
            run.swap(continuations);
        }
        doneCv.notify_all();
        for (auto& continuation : run) continuation();
    }
    mutable std::mutex mutex;
    std::condition_variable doneCv;
    bool done = false;
    std::exception_ptr fault;
    std::atomic<bool> observed{false};
    std::vector<std::function<void()>> continuations;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T v) {
        {
            std::lock_guard lock(mutex);
            if (done) return false;
            value.emplace(std::move(v));
        }
        Finish();
        return true;
    }
    // Rethrows the fault, or gives the result (copied, so every awaiter of a shared task sees it).
    T Get() {
        std::lock_guard lock(mutex);
        observed = true;
        if (!done) throw std::logic_error("The task has not completed.");
        if (fault) std::rethrow_exception(fault);
        return *value;
    }

private:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        {
            std::lock_guard lock(mutex);
            if (done) return false;
        }
        Finish();
        return true;
    }
    void Get() {
        std::lock_guard lock(mutex);
        observed = true;
        if (!done) throw std::logic_error("The task has not completed.");
        if (fault) std::rethrow_exception(fault);
    }
};

// Completes the state only after the coroutine frame is gone, so continuations that resume
// the awaiter never run while this frame's locals still exist.
template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto state = h.promise().state;
        auto outcome = std::move(h.promise().outcome);
        h.promise().finished = true;
        h.destroy();
        outcome(*state);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::function<void(TaskState<T>&)> outcome;

    TaskPromise() = default;
    TaskPromise(const TaskPromise&) = delete;
    TaskPromise& operator=(const TaskPromise&) = delete;
    ~TaskPromise() {
        if (!finished) CancelAbandoned(*state);
    }

    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    template <class V>
    void return_value(V&& v) {
        outcome = [value = T(std::forward<V>(v))](TaskState<T>& s) mutable { s.TrySetResult(std::move(value)); };
    }
    void unhandled_exception() {
        outcome = [e = std::current_exception()](TaskState<T>& s) { s.TrySetException(e); };
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    std::function<void(TaskState<void>&)> outcome;

    TaskPromise() = default;
    TaskPromise(const TaskPromise&) = delete;
    TaskPromise& operator=(const TaskPromise&) = delete;
    ~TaskPromise() {
        if (!finished) CancelAbandoned(*state);
    }

    Task<void> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    void return_void() {
        outcome = [](TaskState<void>& s) { s.TrySetResult(); };
    }
    void unhandled_exception() {
        outcome = [e = std::current_exception()](TaskState<void>& s) { s.TrySetException(e); };
    }
};

}  // namespace detail

// An asynchronous result. A coroutine returning Task<T> starts at once on the calling thread;
// each co_await continues on the coroutine's context (the main thread unless it switched to
// the pool). Copies share one result. A fault that nothing observes (co_await, Get, Exception)
// is logged at error when the last copy goes away; a cancellation is not a fault to report.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state(std::move(state)) {}

    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->TrySetException(std::move(e));
        return Task(s);
    }
    static Task Canceled() { return FromException(std::make_exception_ptr(OperationCanceled())); }

    bool Valid() const { return state != nullptr; }
    bool IsCompleted() const { return state && state->IsDone(); }
    bool IsFaulted() const { return IsCompleted() && state->Fault() && !detail::IsCancellation(state->Fault()); }
    bool IsCanceled() const { return IsCompleted() && detail::IsCancellation(state->Fault()); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state->Fault(); }
    // The fault (observing it), or null.
    std::exception_ptr Exception() const {
        if (!state) return nullptr;
        state->MarkObserved();
        return state->Fault();
    }
    // The result of a completed task; rethrows its fault. Throws logic_error while it runs.
    T Get() const { return state->Get(); }
    // Blocks the calling thread until the task completes (never on the main thread when main
    // must finish the task). Returns false when the timeout passed first.
    bool Wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt) const { return state->Wait(timeout); }
    // Runs fn on the main thread once the task completes: inline when it completes there, else
    // at the next drain. Does not observe the fault; fn may.
    void ContinueWith(std::function<void(const Task&)> fn) const {
        Task self = *this;
        state->OnCompleted([self, fn = std::move(fn)] {
            auto run = [self, fn] { fn(self); };
            detail::ResumeOnMain(std::move(run));
        });
    }
    // Lets the task run on without anyone waiting; an unobserved fault is still logged.
    void Forget() { state.reset(); }

    bool await_ready() const { return state->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        const TaskContext context = detail::ContextOf(h);
        state->OnCompleted([h, context] { detail::ResumeOn(context, h); });
    }
    T await_resume() const { return state->Get(); }

private:
    std::shared_ptr<State> state;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept { return Task<T>(state); }
inline Task<void> TaskPromise<void>::get_return_object() noexcept { return Task<void>(state); }

}  // namespace detail

template <class T>
Task<T> FromResult(T value) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->TrySetResult(std::move(value));
    return Task<T>(s);
}

Task<void> CompletedTask();

// A task completed by hand (from any thread). Continuations run on their awaiter's context.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state); }
    template <class... V>
    bool TrySetResult(V&&... v) { return state->TrySetResult(std::forward<V>(v)...); }
    bool TrySetException(std::exception_ptr e) { return state->TrySetException(std::move(e)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }
    template <class... V>
    void SetResult(V&&... v) {
        if (!TrySetResult(std::forward<V>(v)...)) throw std::logic_error("The task has already completed.");
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) throw std::logic_error("The task has already completed.");
    }

private:
    std::shared_ptr<detail::TaskState<T>> state;
};

}  // namespace engine
