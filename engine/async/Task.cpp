/*
 * Decides where suspended coroutines and callbacks go on, and settles or classifies task faults.
 * The awaiters and promises in Task.h call in here; work for another thread goes through the
 * main-thread queue or the pool.
 */
#include "engine/async/Task.h"

#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/log/Log.h"

namespace engine::detail {

void ResumeOn(TaskContext context, std::coroutine_handle<> h) {
    if (context == TaskContext::Pool) {
        if (ThreadPool::IsPoolThread()) h.resume(); else ThreadPool::Default().Submit([h] { h.resume(); });
        return;
    }
    // PostResume hands the frame to the queue, so a resumption dropped unrun destroys it and
    // cancels its task.
    if (MainThread::IsMainThread()) h.resume(); else MainThread::PostResume(h);
}

void ResumeOnMain(std::function<void()> fn) {
    if (MainThread::IsMainThread()) fn(); else MainThread::Post(std::move(fn));
}

void CancelAbandoned(TaskStateBase& state) noexcept {
    // A continuation that throws (a ContinueWith callback) must not escape a frame's destruction.
    try {
        // Returns false on a finished state; otherwise continuations run right here, inside the
        // promise's destructor.
        state.TrySetException(std::make_exception_ptr(OperationCanceled()));
    } catch (const std::exception& e) {
        Log::Error("Exception in task continuation: {0}", e.what());
    } catch (...) {
        Log::Error("Exception in task continuation: unknown");
    }
}

// An exception_ptr hides its type, so only rethrowing tells; null counts as not cancelled.
bool IsCancellation(const std::exception_ptr& fault) {
    if (!fault) return false;
    try {
        std::rethrow_exception(fault);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Needs a non-null fault, which ~TaskStateBase checks first.
void ReportUnobserved(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        Log::Error("Unobserved task exception: {0}", e.what());
    } catch (...) {
        Log::Error("Unobserved task exception: unknown");
    }
}

}  // namespace engine::detail

namespace engine {

Task<void> CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    // Already done, so co_await on it never suspends.
    s->TrySetResult();
    return Task<void>(s);
}

}  // namespace engine
