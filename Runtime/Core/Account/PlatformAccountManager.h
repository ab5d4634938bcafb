#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/AccountModels.h"
#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Account/Recovery/LoginController.h"
#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Networking/IPlatformNetworkingInternal.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Security/TokenProtector.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Account {

// The SDK's account service: creates the install's platform account the first time, authenticates
// it on every later start, and keeps it in "platform_account_manager.json" with its security
// token protected at rest. Main thread only, except adding and removing event handlers.
class PlatformAccountManager : public IPlatformAccountManagerInternal, public IPlatformAccountManager {
public:
    enum class IncrementType : std::int32_t { Recovery = 0, Association = 1, RecoveryFail = 2, AssociationFail = 3 };

    static constexpr std::int32_t AccountRequestMaxAttempts = 2;

    // What the default login providers need.
    struct ProviderDependencies {
        std::shared_ptr<Persistency::IFilePersistency> dummyProviderPersistence;
        // No provider reads it on this platform.
        std::shared_ptr<Persistency::IFilePersistency> signInWithApplePersistence;
        std::function<void()> facebookInitializationCallback;
    };

    struct Services {
        std::shared_ptr<IPlatformNetworking> networking;
        std::shared_ptr<IPlatformIdentification> identification;
        std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry;
        std::shared_ptr<Logging::IPlatformLogger> logger;
        // The account file's persistence.
        std::shared_ptr<Persistency::IFilePersistency> persistence;
        // Where the token key lives: the SDK folder.
        std::string keyFolder;
        // The account backend's base address; by default https:// and the configured
        // authentication host.
        std::optional<std::string> baseUrl;
        // The recovery sets the player headers through it and moves the player record.
        std::shared_ptr<Networking::IPlatformNetworkingInternal> networkingInternal;
        std::shared_ptr<IPlatformIdentificationInternal> identificationInternal;
        ProviderDependencies providerDependencies;
        // A ready controller instead of the default one with the default providers.
        std::shared_ptr<ILoginController> loginController;
    };

    // Dummy 99, Facebook 2, GameCenter 0, GooglePlayGames 1 and SignInWithApple 3.
    static LoginProviders DefaultProviders(const ProviderDependencies& dependencies,
                                           std::shared_ptr<Logging::IPlatformLogger> logger);

    explicit PlatformAccountManager(Services services);

    engine::Event<>& OnAuthenticated() override { return onAuthenticated; }
    engine::Event<std::shared_ptr<IPlatformAccountError>>& OnFailedToAuthenticate() override {
        return onFailedToAuthenticate;
    }
    engine::Event<const IPlayerAccount&>& OnPlayerAccountDataReceived() override { return onPlayerAccountDataReceived; }
    AuthenticationStatus GetAuthenticationStatus() const override { return status; }
    void Create(std::function<void(const ICreateResponse&)> success,
                std::function<void(std::shared_ptr<IPlatformAccountCreationError>)> fail) override;
    void Authenticate(std::function<void(const IAuthenticateResponse&)> success,
                      std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)> fail) override;
    std::shared_ptr<IPlayerAccount> Account() const override { return account; }
    std::shared_ptr<Logging::IPlatformLogger> Logger() const override { return logger; }
    // The default login controller logs through the same logger.
    void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) override;
    void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) override;
    void EnableAnalytics(std::shared_ptr<IAccountManagerAnalytics> value) override { analytics = std::move(value); }

    void CreateOrAuthenticate(std::function<void(const IPlatformAuthenticationResult&)> callback) override;
    void AssociateAccountWithProvider(ProviderType providerType, std::function<void()> success,
                                      std::function<void(const AccountAssociationError&)> failure) override;
    void DisassociateAccountFromProvider(ProviderType providerType, std::function<void()> success,
                                         std::function<void(const AccountDisassociationError&)> failure) override;
    void RecoverAccountFromProvider(ProviderType providerType,
                                    std::function<void(std::shared_ptr<IPlatformPlayer>)> success,
                                    std::function<void(const AccountRecoveryError&)> failure) override;
    void LoadAssociatedProviders(std::function<void(const std::vector<ProviderType>&)> success,
                                 std::function<void(const IProviderAssociationLoadError&)> failure) override;
    bool Logout(ProviderType providerType) override;
    bool IsLogged(ProviderType providerType) override;
    bool IsAssociated(ProviderType providerType) override;
    bool IsProviderEnabled(ProviderType providerType) override;

    std::shared_ptr<ILoginController> LoginControllerOf() const { return loginController; }

    const std::string& CreateRoute() const { return createRoute; }
    const std::string& AuthenticateRoute() const { return authenticateRoute; }
    std::shared_ptr<IAccountManagerAnalytics> Analytics() const { return analytics; }

    // Adds 1 to the provider counter the type selects; other types log a warning.
    void IncrementProviderCounter(IncrementType type, ProviderType provider, std::optional<std::int32_t> errorCode);

private:
    enum class StoredState { None, Found, Unreadable };
    struct Stored {
        StoredState state = StoredState::None;
        Entities::PlayerAccount account;
    };

    Stored ReadStoredAccount();
    void SaveAccount(const IPlayerAccount& value);
    Entities::PlayerAccountData BuildDeviceData() const;
    void ReportAccountChange(const std::string& oldId, const std::string& newId, ProviderType provider,
                             bool isNewAccountCreation, bool isEphemeralAccountIdDiscard);
    void LogDebug(const std::string& text) const;
    Networking::PlatformNetworkingOptions AccountRequestOptions() const;
    void FailAuthentication(std::int32_t code, std::string message,
                            const std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)>& fail);
    void FailCreation(std::int32_t code, std::string message,
                      const std::function<void(std::shared_ptr<IPlatformAccountCreationError>)>& fail);
    // Logs in with the provider, then runs `next`; a failed login goes to `loginFailed`. Neither runs
    // once the manager is gone.
    void LoginThen(ProviderType providerType, std::function<void()> next,
                   std::function<void(AccountErrorPtr)> loginFailed);
    void LogInfo(const std::string& text) const;
    void LogWarning(const std::string& text) const;
    void LogError(const std::string& text) const;
    // Runs a caller's callback; what it throws is logged, never passed on.
    template <class F>
    void Guarded(const F& call) const;

    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Networking::IPlatformNetworkingInternal> networkingInternal;
    std::shared_ptr<IPlatformIdentificationInternal> identificationInternal;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<ILoginController> loginController;
    std::shared_ptr<Persistency::IFilePersistency> persistence;
    Security::TokenProtector tokenProtector;
    std::string createRoute;
    std::string authenticateRoute;

    // Read from any thread; written only here, on the main thread.
    std::atomic<AuthenticationStatus> status{AuthenticationStatus::Unauthenticated};
    std::shared_ptr<IPlayerAccount> account;
    std::shared_ptr<IAccountManagerAnalytics> analytics;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;

    std::shared_ptr<Telemetry::ICounter> accountsCreated;
    std::shared_ptr<Telemetry::ICounter> accountCreationFailures;
    std::shared_ptr<Telemetry::ICounter> accountsAuthenticated;
    std::shared_ptr<Telemetry::ICounter> accountAuthenticationFailures;
    std::shared_ptr<Telemetry::ICounter> associatedProviders;
    std::shared_ptr<Telemetry::ICounter> providerAssociationFailures;
    std::shared_ptr<Telemetry::ICounter> accountsRecovered;
    std::shared_ptr<Telemetry::ICounter> accountRecoveryFailures;

    engine::Event<> onAuthenticated;
    engine::Event<std::shared_ptr<IPlatformAccountError>> onFailedToAuthenticate;
    engine::Event<const IPlayerAccount&> onPlayerAccountDataReceived;
    engine::Subscription ownAuthenticated;
    engine::Subscription ownFailed;
    // Replies may arrive after the manager is gone; they then do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Account
