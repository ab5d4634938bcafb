#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Event.h"

namespace Orvane::Platform::Account {

// The records of a Sign in with Apple exchange.

enum class UserCredentialState : std::int32_t { Revoked = 0, Authorized = 1, NotFound = 2 };

enum class UserDetectionStatus : std::int32_t { LikelyReal = 0, Unknown = 1, Unsupported = 2 };

// The member name ("Revoked", "Authorized", "NotFound"); other values print their digits.
inline std::string ToString(UserCredentialState state) {
    switch (state) {
        case UserCredentialState::Revoked: return "Revoked";
        case UserCredentialState::Authorized: return "Authorized";
        case UserCredentialState::NotFound: return "NotFound";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

struct UserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string error;
    UserDetectionStatus userDetectionStatus = UserDetectionStatus::LikelyReal;
};

struct SignInWithApple {
    // What a login or a credential-state check hands to its callback.
    struct CallbackArgs {
        UserCredentialState credentialState = UserCredentialState::Revoked;
        UserInfo userInfo;
        std::optional<std::string> error;  // none when there is no error
    };
};

// An event whose listeners receive the arguments of a Sign in with Apple callback.
using SignInWithAppleEvent = engine::Event<const SignInWithApple::CallbackArgs&>;

}  // namespace Orvane::Platform::Account
