/*
 * Adapts three social sign-ins to the account-provider interface. Signed-in state, id and sign-in
 * come from each platform's local user, except that Facebook's state and log-out go straight to
 * the SDK. Facebook and Google Play turn the sign-in's flag and message into one of three outcomes
 * through a shared helper, while Apple passes on a bare flag. Facebook and Google Play own their
 * platform object; Apple borrows the process-wide one.
 */
#include "Core/Runtime/Providers/AccountProviders.h"

#include <algorithm>
#include <cctype>

#include "Core/Runtime/Social/AppleIdSocialPlatform.h"
#include "Core/Runtime/Social/FacebookSocialPlatform.h"
#include "Core/Runtime/Social/GooglePlaySocialPlatform.h"
#include "platform/facebook/FacebookSdk.h"

namespace {

// The sign-in's (success, message) answer as one of the three outcomes.
std::function<void(bool, std::string)> Outcome(std::function<void()> success, std::function<void()> failure,
                                               std::function<void()> cancel, std::string cancelWord) {
    // The word must match in case and spelling: with "cancelled", the message "login cancelled" is
    // a cancellation, but "canceled" or "Cancelled" counts as a failure. An outcome without a
    // callback is dropped, so a cancellation with no `cancel` does not become a failure.
    return [success = std::move(success), failure = std::move(failure), cancel = std::move(cancel),
            cancelWord = std::move(cancelWord)](bool ok, const std::string& message) {
        if (ok) {
            if (success) success();
        } else if (message.find(cancelWord) != std::string::npos) {
            if (cancel) cancel();
        } else if (failure) {
            failure();
        }
    };
}

// Empty text counts as blank, because all_of holds for an empty range. Taking each byte as
// unsigned char keeps negative values away from isspace, where they are undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- Facebook ----

AccountFacebookProvider::AccountFacebookProvider(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger)
    : socialPlatform(std::make_unique<FacebookSocialPlatform>(std::move(logger))) {}

// Defined here because unique_ptr needs the complete platform type to delete it, and the header
// only forward-declares that type.
AccountFacebookProvider::~AccountFacebookProvider() = default;

bool AccountFacebookProvider::IsLogged() { return platform::facebook::FacebookSdk::Get().IsLoggedIn(); }

std::string AccountFacebookProvider::GetLoggedId() { return IsLogged() ? socialPlatform->localUser().id() : ""; }

void AccountFacebookProvider::Login(std::function<void()> success, std::function<void()> failure,
                                    std::function<void()> cancel) {
    socialPlatform->localUser().Authenticate(
        std::function<void(bool, std::string)>(Outcome(std::move(success), std::move(failure), std::move(cancel), "cancelled")));
}

void AccountFacebookProvider::Logout(std::function<void(std::string)>) { platform::facebook::FacebookSdk::Get().LogOut(); }

std::string AccountFacebookProvider::GetAccessToken() { return socialPlatform->GetAccessToken(); }

std::string AccountFacebookProvider::GetUserName() { return socialPlatform->localUser().userName(); }

// ---- Google Play ----

AccountGooglePlayProvider::AccountGooglePlayProvider() : socialPlatform(std::make_unique<GooglePlaySocialPlatform>()) {}

AccountGooglePlayProvider::~AccountGooglePlayProvider() = default;

bool AccountGooglePlayProvider::IsLogged() { return socialPlatform->localUser().authenticated(); }

std::string AccountGooglePlayProvider::GetLoggedId() { return IsLogged() ? socialPlatform->localUser().Email() : ""; }

void AccountGooglePlayProvider::Login(std::function<void()> success, std::function<void()> failure,
                                      std::function<void()> cancel) {
    if (IsLogged()) socialPlatform->SignOut();
    socialPlatform->localUser().Authenticate(Outcome(std::move(success), std::move(failure), std::move(cancel), "canceled"),
                                             /*silent=*/false);
}

void AccountGooglePlayProvider::Logout(std::function<void(std::string)>) { socialPlatform->SignOut(); }

std::string AccountGooglePlayProvider::GetAccessToken() { return socialPlatform->GetAccessToken(); }

// ---- Apple ID ----

AppleIdSocialPlatform& AccountAppleIdProvider::GetSocialPlatform() { return AppleIdSocialPlatform::Instance(); }

bool AccountAppleIdProvider::IsLogged() { return GetSocialPlatform().localUser().authenticated(); }

std::string AccountAppleIdProvider::GetLoggedId() { return IsLogged() ? GetSocialPlatform().localUser().id() : ""; }

void AccountAppleIdProvider::Initialize(const std::string& providerId) {
    // The id goes in before the check, which ends at once for a user without one. A blank stored
    // id leaves the local user's present id alone. No callback is passed, so the player counts as
    // signed in on the stored id until Apple's answer clears it.
    if (!IsBlank(providerId)) AppleIdSocialPlatform::SetUserId(providerId);
    GetSocialPlatform().CheckAppleIdCredential(nullptr);
}

void AccountAppleIdProvider::Login(std::function<void()> success, std::function<void()> failure, std::function<void()>) {
    // This overload answers with a flag and no message, so there is nothing to tell a cancellation
    // by and the third callback stays unused.
    GetSocialPlatform().localUser().Authenticate(
        std::function<void(bool)>([success = std::move(success), failure = std::move(failure)](bool ok) {
            if (ok) {
                if (success) success();
            } else if (failure) {
                failure();
            }
        }));
}

void AccountAppleIdProvider::Logout(std::function<void(std::string)> failure) {
    // Only reports the refusal: the local user keeps its id, so IsLogged does not change.
    if (failure) failure(LogoutFailure);
}

std::string AccountAppleIdProvider::GetAccessToken() { return GetSocialPlatform().localUser().Token(); }
