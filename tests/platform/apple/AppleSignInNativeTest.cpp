/*
 * Checks that the sign-in object reports itself as unsupported and only writes down the calls made
 * on it, arguments included.
 */
#include "platform/apple/AppleSignInNative.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"

namespace {

using platform::apple::AppleSignInNative;

TEST(AppleSignInNative, CallsAreRecordedAndNeverComplete) {
    engine::MainThread::ResetForTests();
    AppleSignInNative::ResetForTests();
    EXPECT_FALSE(AppleSignInNative::IsSupported());
    AppleSignInNative::Get().StartLogin();
    AppleSignInNative::Get().StartCredentialState("001234.abcd");
    // No queued main-thread work means no answer is coming, so callers must not wait for one.
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
    EXPECT_EQ(AppleSignInNative::Get().Calls().All(),
              (std::vector<std::string>{"StartLogin()", "StartCredentialState(001234.abcd)"}));
    AppleSignInNative::ResetForTests();
}

}  // namespace
