#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Core/Runtime/Social/AppleIdLocalUser.h"
#include "Core/Runtime/Social/AppleSignIn.h"
#include "Core/Runtime/Social/NotImplementedSocialPlatform.h"

// Sign in with Apple as the engine's social platform: one process-wide adapter and its local
// user. Authentication checks a known user's credential first and logs in when there is none or
// it is no longer valid; only the local user's operations and authentication are offered.
class AppleIdSocialPlatform : public NotImplementedSocialPlatform {
public:
    // The process-wide adapter, made on first use.
    static AppleIdSocialPlatform& Instance();
    // Gives the local user an id (a stored one, before its credential is checked).
    static void SetUserId(std::string userId);
    static bool IsUserCredentialValid(const AppleSignIn::CallbackArgs& args);

    AppleIdLocalUser& localUser() override { return *_localuser; }

    // Calls back whether the local user is still signed in once Apple has answered for its id;
    // false at once for a user without id. An invalid credential or an error clears the id.
    void CheckAppleIdCredential(std::function<void(bool valid)> callback);
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool success)> callback) override;
    void Authenticate(engine::social::ILocalUser& user,
                      std::function<void(bool success, std::string message)> callback) override;
    void InternalAuthenticate(std::function<void(bool success, std::string message)> callback);
    // The native login; a successful one sets the local user's id, name and token. Throws
    // Orvane::Platform::InvalidOperationException while another login is pending.
    void Login(std::function<void(bool success, std::string message)> callback);

    // Drops the adapter and its user; the next Instance makes new ones.
    static void ResetForTests();

private:
    AppleIdSocialPlatform();

    static inline std::unique_ptr<AppleIdSocialPlatform> _instance;
    static inline std::unique_ptr<AppleIdLocalUser> _localuser;
};
