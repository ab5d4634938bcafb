/*
 * Runs work on the main thread or the thread pool, at once or after a delay, and gives a task for
 * its end. DispatchWork and DispatchWorkAfter fill in default options, wrap the work for Java
 * attachment if asked, and pass it to Run or RunAfter, which choose the coroutine by thread type.
 * The logger is held weakly and guarded by the mutex.
 */
#include "Runtime/Core/Threading/PlatformThreading.h"

#include <exception>
#include <string>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/async/Awaiters.h"
#include "engine/async/Routine.h"
#include "platform/java/JavaVm.h"

namespace Orvane::Platform::Threading {
namespace {

// Keeps the thread attached to the Java VM for exactly the life of the scope, so a throwing job
// never leaves its pool thread attached.
class JavaThreadAttachment {
public:
    JavaThreadAttachment() { platform::java::JavaVm::Get().AttachCurrentThread(); }
    ~JavaThreadAttachment() { platform::java::JavaVm::Get().DetachCurrentThread(); }
    JavaThreadAttachment(const JavaThreadAttachment&) = delete;
    JavaThreadAttachment& operator=(const JavaThreadAttachment&) = delete;
};

// The awaiters below are named: g++ 12 destroys a temporary awaiter twice when its await_resume
// throws (as a cancelled switch does), which frees the token's state under its other owners.

engine::Task<void> RunOnMain(std::function<void()> work, engine::CancellationToken cancellation) {
    engine::SwitchToMain toMain{cancellation};
    co_await toMain;
    work();
}

engine::Task<void> RunOnPool(std::function<void()> work, engine::CancellationToken cancellation) {
    engine::SwitchToPool toPool{cancellation};
    co_await toPool;
    // A coroutine cannot co_await inside a catch handler, so the fault is carried out of it and
    // rethrown after the switch back.
    std::exception_ptr fault;
    try {
        work();
    } catch (...) {
        fault = std::current_exception();
    }
    // The outcome, a fault too, is observed on the main thread at the next frame step.
    engine::SwitchToMain back{};
    co_await back;
    if (fault) std::rethrow_exception(fault);
}

engine::Task<void> Run(std::function<void()> work, ThreadType type, engine::CancellationToken cancellation) {
    switch (type) {
        case ThreadType::Main: return RunOnMain(std::move(work), std::move(cancellation));
        case ThreadType::Background: return RunOnPool(std::move(work), std::move(cancellation));
    }
    // Reached for a number outside the enum, such as 2. The caller gets a faulted task instead of
    // an exception thrown at the call.
    return engine::Task<void>::FromException(std::make_exception_ptr(ArgumentOutOfRangeException(
        "ThreadType", std::to_string(static_cast<std::int32_t>(type)), "Invalid thread type.")));
}

engine::Task<void> RunAfter(std::int32_t milliseconds, std::function<void()> work, ThreadType type,
                            engine::CancellationToken cancellation) {
    // The token is copied here and moved on below, so a cancellation counts both during the delay
    // and during the switch to the chosen thread.
    engine::DelaySeconds delay = engine::DelaySeconds::Milliseconds(milliseconds, cancellation);
    co_await delay;
    engine::Task<void> run = Run(std::move(work), type, std::move(cancellation));
    co_await run;
}

}  // namespace

void PlatformThreading::SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) {
    std::lock_guard lock(mutex);
    logger = std::move(value);
}

// Gives null when no logger was set or its owner has let it go; otherwise the result keeps it
// alive while the caller logs.
std::shared_ptr<Logging::IPlatformLogger> PlatformThreading::Logger() const {
    std::lock_guard lock(mutex);
    return logger.lock();
}

std::function<void()> PlatformThreading::AttachFunctionInNativeThreadIfNeeded(std::function<void()> work,
                                                                             const DispatchOptions& options) {
    if (options.ThreadType != ThreadType::Main) {
        // The attachment is made inside the wrapper because it applies to the thread that runs the
        // work, not to the one dispatching it.
        return [work = std::move(work)] {
            JavaThreadAttachment attached;
            work();
        };
    }
    // For main-thread work the flag has no effect beyond this warning, and the work is returned
    // unwrapped.
    if (auto current = Logger()) {
        current->LogWarning(
            "A function dispatched to the main thread was flagged to attach to native. Function will not attach to "
            "native but will continue to run on main thread.");
    }
    return work;
}

engine::Task<void> PlatformThreading::DispatchWork(std::function<void()> work, std::optional<DispatchOptions> options,
                                                   engine::CancellationToken cancellation) {
    // Without options the work goes to the main thread with no Java attachment.
    const DispatchOptions chosen = options.value_or(DispatchOptions{});
    if (chosen.ShouldUseNativeThread) work = AttachFunctionInNativeThreadIfNeeded(std::move(work), chosen);
    return Run(std::move(work), chosen.ThreadType, std::move(cancellation));
}

engine::Task<void> PlatformThreading::DispatchWorkAfter(std::int32_t milliseconds, std::function<void()> work,
                                                        std::optional<DispatchOptions> options,
                                                        engine::CancellationToken cancellation) {
    const DispatchOptions chosen = options.value_or(DispatchOptions{});
    if (chosen.ShouldUseNativeThread) work = AttachFunctionInNativeThreadIfNeeded(std::move(work), chosen);
    return RunAfter(milliseconds, std::move(work), chosen.ThreadType, std::move(cancellation));
}

}  // namespace Orvane::Platform::Threading
