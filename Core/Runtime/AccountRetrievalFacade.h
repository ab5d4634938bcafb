#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "Core/Runtime/Providers/AccountProviderService.h"
#include "Core/Runtime/Recovery/AccountRecoveryService.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "engine/async/Task.h"

// Account retrieval that signs in with the providers itself and keeps the links between provider
// accounts and game accounts on the game server. Flows started by a call run to their end on
// their own (each holds the facade); a failed server request ends its flow and is logged as an
// unobserved task fault, with no callback to the caller. Main thread only.
class AccountRetrievalFacade : public IAccountRetrievalFacade,
                               public std::enable_shared_from_this<AccountRetrievalFacade> {
public:
    // Makes the facade over the current SDK build and stores it in the application object.
    static void Setup(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency);

    // Registers and initializes the providers at once, with the current SDK build's logger.
    explicit AccountRetrievalFacade(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency);

    const std::map<AccountProviderType, std::string>& ProviderNames() const override { return providerNames; }
    std::vector<AccountProviderType> AllProviders() const override;
    std::vector<AccountProviderType> AvailableProviders() const override;
    // As last loaded from the server; empty until the first link or unlink.
    std::vector<AccountProviderType> AssociatedProviders() const override { return *associatedProviders; }
    // Writes `player` to "account.json" and restarts the SDK and the game under it; the provider
    // type is not used.
    void RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) override;
    // Signs in with the provider, then links its account to `existingPlayerId`; an account of
    // another player calls only `recoverAccountConfirmationCallback`, with that account's record.
    void LoginWithProvider(AccountProviderType providerType, const std::string& existingPlayerId,
                           std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback,
                           std::function<void()> failureCallback, std::function<void()> cancellationCallback) override;
    // Removes the link, reloads the list and signs the provider out; a provider that cannot be
    // signed out here calls `mustLogoutOnProviderCallback`.
    void DisassociateProvider(const std::string& playerId, AccountProviderType provider,
                              std::function<void()> mustLogoutOnProviderCallback) override;

    // Asks the server, type by type, which providers are linked to the player. A failed look-up
    // ends the reload with the types found so far and faults the task.
    engine::Task<void> LoadAssociatedProviders(std::string playerId);

private:
    engine::Task<void> Link(AccountProviderType providerType, std::string providerId, std::string existingPlayerId,
                            std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback);
    engine::Task<void> Unlink(std::string playerId, AccountProviderType provider,
                              std::function<void()> mustLogoutOnProviderCallback);

    const std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency;
    AccountRecoveryService _accountRecoveryService;
    AccountProviderService _accountProviderService;
    std::shared_ptr<std::vector<AccountProviderType>> associatedProviders =
        std::make_shared<std::vector<AccountProviderType>>();
    const std::map<AccountProviderType, std::string> providerNames = {
        {AccountProviderType::Facebook, "Facebook"},
        {AccountProviderType::GooglePlay, "Google Play Games"},
        {AccountProviderType::AppleId, "Apple ID"},
    };
};
