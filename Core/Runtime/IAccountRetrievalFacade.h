#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/Runtime/AccountProviderType.h"
#include "Core/Runtime/PlayerLoginData.h"

// What the settings modal and the debug tools use to link the game account to social sign-in
// providers, unlink it, and move the device to another account. Main thread only.
class IAccountRetrievalFacade {
public:
    virtual ~IAccountRetrievalFacade() = default;

    // Display names of the providers (no entry for Null).
    virtual const std::map<AccountProviderType, std::string>& ProviderNames() const = 0;
    virtual std::vector<AccountProviderType> AllProviders() const = 0;
    // Providers that can sign in on this device.
    virtual std::vector<AccountProviderType> AvailableProviders() const = 0;
    // Providers linked to the current account.
    virtual std::vector<AccountProviderType> AssociatedProviders() const = 0;
    // Switches the device to the account of `player` (Null: at once; otherwise through the
    // provider) and restarts the connection and the game.
    virtual void RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) = 0;
    // Links the current account to the provider. At most one callback runs, none on success.
    virtual void LoginWithProvider(AccountProviderType providerType, const std::string& existingPlayerId,
                                   std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback,
                                   std::function<void()> failureCallback, std::function<void()> cancellationCallback) = 0;
    // Removes the provider's link; a failure calls `mustLogoutOnProviderCallback`.
    virtual void DisassociateProvider(const std::string& playerId, AccountProviderType provider,
                                      std::function<void()> mustLogoutOnProviderCallback) = 0;
};
