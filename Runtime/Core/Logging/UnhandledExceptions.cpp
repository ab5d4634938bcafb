/*
 * Routes uncaught exceptions to the most recently set logger, held only weakly so that the hook
 * does not prolong its life. OnTerminate and direct callers both go through Report, which takes
 * the logger under the mutex and calls it with the mutex released. SetCurrentLogger also makes
 * sure the terminate handler is installed.
 */
#include "Runtime/Core/Logging/UnhandledExceptions.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "Runtime/Core/Logging/PlatformLogger.h"

namespace Orvane::Platform::Logging {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<PlatformLogger>& Current() {
    static std::weak_ptr<PlatformLogger> current;
    return current;
}

std::terminate_handler previousHandler = nullptr;
std::once_flag installed;
// Per thread, so a report on one thread does not suppress one on another.
thread_local bool tReporting = false;

[[noreturn]] void OnTerminate() {
    // A failure while reporting must not recurse into another report.
    if (!tReporting) UnhandledExceptions::Report(std::current_exception(), true);
    if (previousHandler) previousHandler();
    // Reached when there was no earlier handler or it returned; a terminate handler must not
    // return.
    std::abort();
}

}  // namespace

void UnhandledExceptions::Report(const std::exception_ptr& exception, bool isTerminating) {
    const std::shared_ptr<PlatformLogger> logger = CurrentLogger();
    if (!logger || tReporting) return;
    tReporting = true;
    try {
        logger->UnhandledExceptionEventHandler(exception, isTerminating);
    } catch (...) {
    }
    tReporting = false;
}

void UnhandledExceptions::SetCurrentLogger(const std::shared_ptr<PlatformLogger>& logger) {
    InstallTerminateHandler();
    std::lock_guard lock(Mutex());
    Current() = logger;
}

std::shared_ptr<PlatformLogger> UnhandledExceptions::CurrentLogger() {
    std::lock_guard lock(Mutex());
    return Current().lock();
}

void UnhandledExceptions::InstallTerminateHandler() {
    std::call_once(installed, [] { previousHandler = std::set_terminate(&OnTerminate); });
}

void UnhandledExceptions::ResetForTests() {
    std::lock_guard lock(Mutex());
    Current().reset();
}

}  // namespace Orvane::Platform::Logging
