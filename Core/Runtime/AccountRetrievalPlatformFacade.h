#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Persistency/FilePersistency.h"

// Account retrieval through the platform's account manager: every provider operation is handed
// to it, and the link status lives there. Holds no state of its own beyond its two fields.
class AccountRetrievalPlatformFacade : public IAccountRetrievalFacade {
public:
    // The platform services an operation uses, looked up anew for each call (the SDK may have
    // been rebuilt in between).
    struct PlatformServices {
        std::shared_ptr<Orvane::Platform::Account::IPlatformAccountManager> account;
        std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger;
        std::shared_ptr<Orvane::Platform::IPlatformIdentification> identification;
    };
    using PlatformSource = std::function<PlatformServices()>;

    // Over the current SDK build held by the application object.
    static std::shared_ptr<AccountRetrievalPlatformFacade> Setup(
        std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency);

    AccountRetrievalPlatformFacade(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency,
                                   PlatformSource platform);

    const std::map<AccountProviderType, std::string>& ProviderNames() const override { return providerNames; }
    std::vector<AccountProviderType> AllProviders() const override;
    std::vector<AccountProviderType> AvailableProviders() const override;
    std::vector<AccountProviderType> AssociatedProviders() const override;
    void RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) override;
    void LoginWithProvider(AccountProviderType providerType, const std::string& existingPlayerId,
                           std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback,
                           std::function<void()> failureCallback, std::function<void()> cancellationCallback) override;
    void DisassociateProvider(const std::string& playerId, AccountProviderType provider,
                              std::function<void()> mustLogoutOnProviderCallback) override;

    // The services of the current SDK build, from the application object.
    static PlatformServices CurrentPlatform();

private:
    // Writes the record to "account.json", drops the campaign cache and restarts the connection
    // and the game under the account the next SDK build picks up.
    // (Static: a pending platform call may outlive the facade, which each SDK build replaces.)
    static void SwitchTo(const std::shared_ptr<Orvane::Persistency::IFilePersistency>& accountFilePersistency,
                         const PlayerLoginData& player);
    static void LogProviderFailure(const PlatformServices& platform, const std::string& text,
                                   const std::string& errorType, const std::string& message,
                                   AccountProviderType provider);

    const std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency;
    const std::map<AccountProviderType, std::string> providerNames = {
        {AccountProviderType::Facebook, "Facebook"},
        {AccountProviderType::GooglePlay, "Google Play Games"},
        {AccountProviderType::AppleId, "Sign in with Apple"},
    };
    PlatformSource platform;
};
