/*
 * Signs the player in with Apple and keeps the result in a single local user. Authentication first
 * has a known id checked by Apple, and goes on to the native login when there is no id or the
 * check clears it. Answers arrive through callbacks that update the local user first and then
 * report whether it is signed in, so the user's id is the one record of success.
 */
#include "Core/Runtime/Social/AppleIdSocialPlatform.h"

#include "engine/log/Log.h"

using Orvane::Platform::Account::UserCredentialState;

namespace {

// The local user of the adapter alive now. Answers of Apple arrive later and look it up again,
// so none reaches a user that a reset has dropped.
AppleIdLocalUser& CurrentUser() { return AppleIdSocialPlatform::Instance().localUser(); }

// An error that is present but empty counts as no error.
bool HasError(const AppleSignIn::CallbackArgs& args) { return args.error && !args.error->empty(); }

}  // namespace

// The user keeps a reference to this adapter, so the two are replaced and dropped together.
// Nothing here may call Instance, which is still empty at this point and would construct another
// adapter.
AppleIdSocialPlatform::AppleIdSocialPlatform() { _localuser = std::make_unique<AppleIdLocalUser>(*this); }

AppleIdSocialPlatform& AppleIdSocialPlatform::Instance() {
    // The constructor is private, so make_unique could not call it.
    if (!_instance) _instance.reset(new AppleIdSocialPlatform());
    return *_instance;
}

void AppleIdSocialPlatform::SetUserId(std::string userId) { Instance().localUser().SetId(std::move(userId)); }

bool AppleIdSocialPlatform::IsUserCredentialValid(const AppleSignIn::CallbackArgs& args) {
    return args.credentialState == UserCredentialState::Authorized;
}

void AppleIdSocialPlatform::CheckAppleIdCredential(std::function<void(bool)> callback) {
    if (!localUser().authenticated()) {
        if (callback) callback(false);
        return;
    }
    AppleSignIn::GetCredentialState(localUser().id(), [callback = std::move(callback)](const AppleSignIn::CallbackArgs& args) {
        auto& user = CurrentUser();
        if (HasError(args)) {
            engine::Log::Error("{0}", *args.error);
            user.SetId("");
        } else if (!IsUserCredentialValid(args)) {
            engine::Log::Error("Apple ID User Credential not valid. State: {0}",
                               Orvane::Platform::Account::ToString(args.credentialState));
            user.SetId("");
        }
        // Both failure branches above blank the id, which is what makes authenticated() false
        // here.
        if (callback) callback(user.authenticated());
    });
}

void AppleIdSocialPlatform::Authenticate(engine::social::ILocalUser&, std::function<void(bool)> callback) {
    // The user argument is ignored, as there is only one local user; the message is dropped for
    // callers that want just the flag.
    InternalAuthenticate([callback = std::move(callback)](bool success, const std::string&) {
        if (callback) callback(success);
    });
}

void AppleIdSocialPlatform::Authenticate(engine::social::ILocalUser&, std::function<void(bool, std::string)> callback) {
    InternalAuthenticate(std::move(callback));
}

void AppleIdSocialPlatform::InternalAuthenticate(std::function<void(bool, std::string)> callback) {
    if (!localUser().authenticated()) {
        Login(std::move(callback));
        return;
    }
    CheckAppleIdCredential([callback = std::move(callback)](bool valid) {
        if (valid) {
            if (callback) callback(true, "already authenticated");
            return;
        }
        // Looks the adapter up again instead of capturing `this`, which a reset may have destroyed
        // before Apple answers.
        Instance().Login(callback);
    });
}

void AppleIdSocialPlatform::Login(std::function<void(bool, std::string)> callback) {
    AppleSignIn::Login([callback = std::move(callback)](const AppleSignIn::CallbackArgs& args) {
        auto& user = CurrentUser();
        if (!HasError(args)) {
            user.SetId(args.userInfo.userId);
            user.SetUserName(args.userInfo.displayName);
            user.SetToken(args.userInfo.idToken);
        } else {
            engine::Log::Error("{0}", *args.error);
            user.SetId("");
        }
        // Runs last, so the callback already sees the new id, name and token. The flag comes from
        // the id, not from the error: an answer without an error but with a blank user id still
        // reports false.
        if (callback) callback(user.authenticated(), args.error.value_or(""));
    });
}

void AppleIdSocialPlatform::ResetForTests() {
    _instance.reset();
    _localuser.reset();
}
