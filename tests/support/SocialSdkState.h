#pragma once

#include "Core/Runtime/Social/AppleIdSocialPlatform.h"
#include "Core/Runtime/Social/AppleSignIn.h"
#include "platform/apple/AppleSignInNative.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gpg/PlayGames.h"

// The sign-in SDK stand-ins (Facebook, Google Play Games, Sign in with Apple) and the Apple
// adapter at their process-start state while it lives, and again when it goes.
class SocialSdkState {
public:
    SocialSdkState() { Reset(); }
    ~SocialSdkState() { Reset(); }
    SocialSdkState(const SocialSdkState&) = delete;
    SocialSdkState& operator=(const SocialSdkState&) = delete;

    static void Reset() {
        platform::facebook::FacebookSdk::ResetForTests();
        platform::gpg::PlayGamesPlatform::ResetForTests();
        AppleIdSocialPlatform::ResetForTests();
        AppleSignIn::ResetForTests();
        platform::apple::AppleSignInNative::ResetForTests();
    }
};
