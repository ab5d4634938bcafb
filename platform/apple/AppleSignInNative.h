#pragma once

#include <string>

#include "platform/sdk/CallLog.h"

namespace platform::apple {

// The device's native Sign in with Apple entry points. Android has none: both calls are
// accepted, recorded and never complete, so whatever waits for them stays pending.
class AppleSignInNative {
public:
    static AppleSignInNative& Get();

    static bool IsSupported() { return false; }
    void StartLogin();
    void StartCredentialState(const std::string& userId);

    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests() { Get().calls.Clear(); }

private:
    sdk::CallLog calls;
};

}  // namespace platform::apple
