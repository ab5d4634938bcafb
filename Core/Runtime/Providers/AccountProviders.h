#pragma once

#include <memory>
#include <string>

#include "Core/Runtime/Providers/IAccountProvider.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"

class AppleIdSocialPlatform;
class FacebookSocialPlatform;
class GooglePlaySocialPlatform;

// Facebook: the SDK's login; a failure whose message says "cancelled" is a cancellation.
class AccountFacebookProvider : public IAccountProvider {
public:
    explicit AccountFacebookProvider(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger);
    ~AccountFacebookProvider() override;

    AccountProviderType Type() const override { return AccountProviderType::Facebook; }
    std::string GetLoggedId() override;
    void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> cancel) override;
    // The SDK's log-out; never fails.
    void Logout(std::function<void(std::string)> failure) override;
    bool IsLogged() override;
    void Initialize(const std::string&) override {}
    std::string GetAccessToken() override;

    std::string GetUserName();
    FacebookSocialPlatform& GetSocialPlatform() { return *socialPlatform; }

private:
    std::unique_ptr<FacebookSocialPlatform> socialPlatform;
};

// Google Play Games: always the interactive sign-in, after signing out any signed-in account so
// the player sees the account chooser; a failure whose message says "canceled" is a
// cancellation. The id is the Google account's e-mail address.
class AccountGooglePlayProvider : public IAccountProvider {
public:
    AccountGooglePlayProvider();
    ~AccountGooglePlayProvider() override;

    AccountProviderType Type() const override { return AccountProviderType::GooglePlay; }
    std::string GetLoggedId() override;
    void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> cancel) override;
    // Signs out of Google Play Games; never fails.
    void Logout(std::function<void(std::string)> failure) override;
    bool IsLogged() override;
    void Initialize(const std::string&) override {}
    std::string GetAccessToken() override;

    GooglePlaySocialPlatform& GetSocialPlatform() { return *socialPlatform; }

private:
    std::unique_ptr<GooglePlaySocialPlatform> socialPlatform;
};

// Sign in with Apple over the process-wide adapter. The player signs out in the system settings,
// never in the game.
class AccountAppleIdProvider : public IAccountProvider {
public:
    static constexpr const char* LogoutFailure = "Log out for apple ID must be made outside of the app.";

    AccountProviderType Type() const override { return AccountProviderType::AppleId; }
    std::string GetLoggedId() override;
    // Success or failure; never a cancellation.
    void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> cancel) override;
    void Logout(std::function<void(std::string)> failure) override;
    bool IsLogged() override;
    // A stored id becomes the local user's id; then its credential is checked.
    void Initialize(const std::string& providerId) override;
    std::string GetAccessToken() override;

    AppleIdSocialPlatform& GetSocialPlatform();
};

// Stands for no provider: signed out, no id, no token, and its operations call nothing.
class AccountNullProvider : public IAccountProvider {
public:
    AccountProviderType Type() const override { return AccountProviderType::Null; }
    std::string GetLoggedId() override { return ""; }
    void Login(std::function<void()>, std::function<void()>, std::function<void()>) override {}
    void Logout(std::function<void(std::string)>) override {}
    bool IsLogged() override { return false; }
    void Initialize(const std::string&) override {}
    std::string GetAccessToken() override { return ""; }

    std::string GetProviderName() const { return ""; }
};
