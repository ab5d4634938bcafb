/*
 * Logs starts and forced crashes on one shared reporter, and ends a forced crash through an
 * installed handler or, without one, through SIGSEGV.
 */
#include "platform/crash/CrashReporter.h"

#include <csignal>
#include <cstdlib>

namespace platform::crash {

CrashReporter& CrashReporter::Get() {
    static CrashReporter instance;
    return instance;
}

void CrashReporter::Start() {
    calls.Add("Start()");
    started = true;
}

void CrashReporter::ForceCrash() {
    calls.Add("ForceCrash()");
    if (forcedCrashHandler) {
        forcedCrashHandler();
        // The handler has returned here, and returning from a [[noreturn]] function would be
        // undefined behaviour.
        throw ForcedCrash{};
    }
    std::raise(SIGSEGV);
    std::abort();  // SIGSEGV may be caught or ignored; the process still ends here.
}

void CrashReporter::SetForcedCrashHandler(std::function<void()> handler) { forcedCrashHandler = std::move(handler); }

void CrashReporter::ResetForTests() {
    auto& r = Get();
    r.started = false;
    r.forcedCrashHandler = nullptr;
    r.calls.Clear();
}

}  // namespace platform::crash
