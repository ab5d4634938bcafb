#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Runtime/Core/Account/AccountErrors.h"
#include "Runtime/Core/Account/AccountResults.h"
#include "Runtime/Core/Account/IPlayerAccount.h"
#include "Runtime/Core/Account/ProviderTypes.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}
namespace Orvane::Platform::TrackingTransparency {
class ITrackingTransparency;
}

namespace Orvane::Platform::Account {

enum class AuthenticationStatus : std::int32_t { Unauthenticated = 0, Authenticating = 1, Authenticated = 2 };

// Reports account changes (recovery, association) to analytics.
class IAccountManagerAnalytics {
public:
    virtual ~IAccountManagerAnalytics() = default;
    virtual void OnAccountChange(const std::string& oldAccountId, const std::string& newAccountId,
                                 ProviderType providerType, bool isNewAccountCreation,
                                 bool isEphemeralAccountIdDiscard) = 0;
};

// The account manager as the SDK's own services see it. Handlers may be added and removed from
// any thread; everything else runs on the main thread.
class IPlatformAccountManagerInternal {
public:
    virtual ~IPlatformAccountManagerInternal() = default;
    // Raised after a successful create or authenticate; the manager's own handler has set the
    // status to Authenticated before any other runs.
    virtual engine::Event<>& OnAuthenticated() { return noAuthenticated; }
    // Raised after a failed create or authenticate (status back to Unauthenticated first).
    virtual engine::Event<std::shared_ptr<IPlatformAccountError>>& OnFailedToAuthenticate() { return noFailure; }
    // Raised on the main thread with the fresh account after each successful create or
    // authenticate, before the result reaches its caller.
    virtual engine::Event<const IPlayerAccount&>& OnPlayerAccountDataReceived() = 0;
    virtual AuthenticationStatus GetAuthenticationStatus() const { return AuthenticationStatus::Unauthenticated; }
    virtual void Create(std::function<void(const ICreateResponse&)> /*success*/,
                        std::function<void(std::shared_ptr<IPlatformAccountCreationError>)> /*fail*/) {}
    virtual void Authenticate(std::function<void(const IAuthenticateResponse&)> /*success*/,
                              std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)> /*fail*/) {}
    // The account in use; null until the first success.
    virtual std::shared_ptr<IPlayerAccount> Account() const { return nullptr; }
    virtual std::shared_ptr<Logging::IPlatformLogger> Logger() const { return nullptr; }
    virtual void SetLogger(std::shared_ptr<Logging::IPlatformLogger> /*value*/) {}
    virtual void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> /*service*/) {}
    virtual void EnableAnalytics(std::shared_ptr<IAccountManagerAnalytics> /*analytics*/) {}

private:
    engine::Event<> noAuthenticated;
    engine::Event<std::shared_ptr<IPlatformAccountError>> noFailure;
};

// The account manager as the game sees it.
class IPlatformAccountManager {
public:
    virtual ~IPlatformAccountManager() = default;
    // Creates the account the first time and authenticates it afterwards; once authenticated it
    // answers at once with the player. The callback may be empty.
    virtual void CreateOrAuthenticate(std::function<void(const IPlatformAuthenticationResult&)> callback) = 0;
    // Links the stored account with the identity the user logs into at the provider.
    virtual void AssociateAccountWithProvider(ProviderType providerType, std::function<void()> success,
                                              std::function<void(const AccountAssociationError&)> failure) = 0;
    // Removes the provider's link; either callback may be empty.
    virtual void DisassociateAccountFromProvider(ProviderType providerType, std::function<void()> success,
                                                 std::function<void(const AccountDisassociationError&)> failure) = 0;
    // Switches the device to the account already linked with the provider identity; it takes
    // effect when the SDK is next built.
    virtual void RecoverAccountFromProvider(ProviderType providerType,
                                            std::function<void(std::shared_ptr<IPlatformPlayer>)> success,
                                            std::function<void(const AccountRecoveryError&)> failure) = 0;
    virtual void LoadAssociatedProviders(std::function<void(const std::vector<ProviderType>&)> success,
                                         std::function<void(const IProviderAssociationLoadError&)> failure) = 0;
    virtual bool Logout(ProviderType providerType) = 0;
    virtual bool IsLogged(ProviderType providerType) = 0;
    virtual bool IsAssociated(ProviderType providerType) = 0;
    virtual bool IsProviderEnabled(ProviderType providerType) = 0;
};

}  // namespace Orvane::Platform::Account
