#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace platform::crash {

// Stand-in for the crash and performance reporting SDK. The game starts it once at boot; the
// debug tools can end the process through its forced-crash facility.
class CrashReporter {
public:
    static CrashReporter& Get();

    // Starts crash and performance reporting. A second start is recorded and changes nothing.
    void Start();
    bool IsStarted() const { return started; }

    // Ends the process at once as an access violation. Tests put a handler of their own in place
    // of the default, which raises SIGSEGV.
    [[noreturn]] void ForceCrash();
    void SetForcedCrashHandler(std::function<void()> handler);

    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    bool started = false;
    std::function<void()> forcedCrashHandler;
    sdk::CallLog calls;
};

// Thrown out of ForceCrash when a test handler returns, so the caller still never continues.
struct ForcedCrash {};

}  // namespace platform::crash
