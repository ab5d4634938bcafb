/*
 * Signs in with providers on the device and keeps their links to game accounts on the server,
 * using coroutines started without waiting for them. A sign-in yields a provider id, which Link
 * looks up to associate it, to refresh the list or to ask the caller about switching accounts.
 * Unlink removes a link, refreshes the list and then logs the provider out. The list of linked
 * providers is the state these flows share, and LoadAssociatedProviders replaces it.
 * RecoverAccount stands apart: it writes the account file and restarts.
 */
#include "Core/Runtime/AccountRetrievalFacade.h"

#include <algorithm>
#include <exception>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "engine/log/Log.h"
#include "game/mission/App.h"

namespace {

// Null while there is no platform. The constructor asks once, so a facade keeps using the logger
// of the build it was made under.
std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> CurrentLogger() {
    return App::OrvanePlatform ? App::OrvanePlatform->Logger() : nullptr;
}

// A caller's callback: whatever it throws is logged, and the flow that called it ends normally.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Error("{0}", std::string(e.what()));
    }
}

}  // namespace

void AccountRetrievalFacade::Setup(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency) {
    // The flows call shared_from_this, which throws on an object no shared_ptr owns, so the facade
    // has to be created this way.
    auto facade = std::make_shared<AccountRetrievalFacade>(std::move(accountFilePersistency));
    if (!App::Instance) {
        engine::Log::Warning("Account retrieval is not set up: there is no application object.");
        return;
    }
    App::Instance->AccountRetrievalFacade = std::move(facade);
}

AccountRetrievalFacade::AccountRetrievalFacade(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency)
    : accountFilePersistency(std::move(accountFilePersistency)), _accountProviderService(CurrentLogger()) {}

std::vector<AccountProviderType> AccountRetrievalFacade::AllProviders() const {
    return {AccountProviderType::Facebook, AccountProviderType::GooglePlay, AccountProviderType::AppleId};
}

std::vector<AccountProviderType> AccountRetrievalFacade::AvailableProviders() const {
    return _accountProviderService.AvailableProviders();
}

void AccountRetrievalFacade::LoginWithProvider(AccountProviderType providerType, const std::string& existingPlayerId,
                                               std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback,
                                               std::function<void()> failureCallback,
                                               std::function<void()> cancellationCallback) {
    // The sign-in may finish after this call returns; the captured pointer keeps the facade alive
    // until Link can run.
    auto self = shared_from_this();
    _accountProviderService.Login(
        providerType,
        [self, providerType, existingPlayerId, confirm = std::move(recoverAccountConfirmationCallback)](
            const std::string& providerId, const std::string& /*accessToken*/) {
            self->Link(providerType, providerId, existingPlayerId, confirm).Forget();
        },
        [providerType, fail = std::move(failureCallback)] {
            engine::Log::Error("{0}", "Error when auto logging in with provider " + ToString(providerType));
            Call(fail);
        },
        [providerType, cancel = std::move(cancellationCallback)] {
            engine::Log::Info("{0}", "Player cancelled auto login with provider " + ToString(providerType));
            Call(cancel);
        });
}

// Takes its arguments by value because the coroutine outlives the callback that starts it, and
// references would dangle after the first co_await.
engine::Task<void> AccountRetrievalFacade::Link(AccountProviderType providerType, std::string providerId,
                                                std::string existingPlayerId,
                                                std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback) {
    auto self = shared_from_this();
    auto linked = co_await _accountRecoveryService.GetAccountByProviderId(providerId);
    if (!linked) {
        // Nobody holds this provider account yet, so it is tied to the current player; the reload
        // comes after, so that the server already knows the new link.
        co_await _accountRecoveryService.AssociateToProvider(existingPlayerId, ToString(providerType), providerId);
        co_await LoadAssociatedProviders(existingPlayerId);
    } else if (linked->Id != existingPlayerId) {
        // The provider account belongs to someone else. Nothing is linked or reloaded; switching
        // is left to the caller, who can pass this record to RecoverAccount.
        Call(recoverAccountConfirmationCallback, *linked);
    } else {
        // Already linked to this player, so only the local list needs refreshing.
        co_await LoadAssociatedProviders(existingPlayerId);
    }
}

void AccountRetrievalFacade::RecoverAccount(AccountProviderType /*providerType*/, const PlayerLoginData& player) {
    // The account file keeps the token protected and readable by its owner only.
    if (!WriteSwitchedAccount(accountFilePersistency, player)) return;
    // Reached only once the record is on disk; restarting after a failed write would bring the old
    // account back.
    App::RestartOrvanePlatform();
    App::ResetGame(true);
}

void AccountRetrievalFacade::DisassociateProvider(const std::string& playerId, AccountProviderType provider,
                                                  std::function<void()> mustLogoutOnProviderCallback) {
    Unlink(playerId, provider, std::move(mustLogoutOnProviderCallback)).Forget();
}

engine::Task<void> AccountRetrievalFacade::Unlink(std::string playerId, AccountProviderType provider,
                                                  std::function<void()> mustLogoutOnProviderCallback) {
    auto self = shared_from_this();
    co_await _accountRecoveryService.DisassociateFromProvider(playerId, provider);
    co_await LoadAssociatedProviders(playerId);
    // The server link is already gone at this point. A provider this device does not offer cannot
    // be logged out here, so the caller is told instead.
    const auto available = _accountProviderService.AvailableProviders();
    if (std::find(available.begin(), available.end(), provider) == available.end()) {
        Call(mustLogoutOnProviderCallback);
        co_return;
    }
    _accountProviderService.Logout(provider, [mustLogoutOnProviderCallback](const std::string& reason) {
        engine::Log::Info("{0}", reason);
        Call(mustLogoutOnProviderCallback);
    });
}

engine::Task<void> AccountRetrievalFacade::LoadAssociatedProviders(std::string playerId) {
    auto self = shared_from_this();
    // Each reload fills its own list, so a reload still running never adds to a newer one.
    auto list = std::make_shared<std::vector<AccountProviderType>>();
    // The new list is installed while still empty, so AssociatedProviders can return a partial
    // result during a reload: after Facebook is found and before AppleId is answered, it holds
    // Facebook alone. An older reload still running keeps filling the list it created, which the
    // facade no longer points to.
    associatedProviders = list;
    for (AccountProviderType type : AllProviders()) {
        auto found = co_await _accountRecoveryService.GetAccountByPlayerAndProvider(playerId, ToString(type));
        // A record without an id does not count as a link.
        if (found && found->Id) list->push_back(type);
    }
}
