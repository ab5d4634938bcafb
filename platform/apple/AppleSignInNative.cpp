/*
 * Writes each sign-in request to the call log of one shared instance and does nothing further, so
 * no result follows.
 */
#include "platform/apple/AppleSignInNative.h"

namespace platform::apple {

AppleSignInNative& AppleSignInNative::Get() {
    static AppleSignInNative instance;
    return instance;
}

void AppleSignInNative::StartLogin() { calls.Add("StartLogin()"); }

void AppleSignInNative::StartCredentialState(const std::string& userId) {
    calls.Add("StartCredentialState(" + userId + ")");
}

}  // namespace platform::apple
