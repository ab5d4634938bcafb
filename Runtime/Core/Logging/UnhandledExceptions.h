#pragma once

#include <exception>
#include <memory>

namespace Orvane::Platform::Logging {

class PlatformLogger;

// The process-wide hook for exceptions that nothing caught. There is one handler for the whole
// process, and it forwards to the current logger: the one made last by `PlatformLogger::Create`
// (each SDK build makes one), while it lives. Rebuilding the SDK moves the reports to the new
// logger instead of adding a second handler, and a disposed logger is never called.
//
// Two ways in: the terminate handler installed with the first logger (an exception escaping a
// thread, a noexcept function or main reports itself as terminating before the process ends), and
// `Report` for code that catches an exception at its outermost level and carries on.
class UnhandledExceptions {
public:
    // Hands the exception to the current logger's handler; does nothing without one.
    static void Report(const std::exception_ptr& exception, bool isTerminating = false);

    static void SetCurrentLogger(const std::shared_ptr<PlatformLogger>& logger);
    static std::shared_ptr<PlatformLogger> CurrentLogger();
    // Installs the terminate handler once (it then calls the handler that was there before).
    static void InstallTerminateHandler();
    // Forgets the current logger; the terminate handler stays.
    static void ResetForTests();
};

}  // namespace Orvane::Platform::Logging
