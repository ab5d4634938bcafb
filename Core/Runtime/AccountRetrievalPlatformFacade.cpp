/*
 * Passes provider linking, unlinking and recovery to the platform's account manager and translates
 * its answers into the game's callbacks. Each operation fetches the platform services when it
 * starts, and its error callbacks fetch them again for logging, since the SDK may have been
 * rebuilt meanwhile. Those callbacks capture copies and call static methods, so they do not depend
 * on the facade still existing. A successful recovery, or a switch that names no provider, ends in
 * SwitchTo, which writes the account file before it resets anything.
 */
#include "Core/Runtime/AccountRetrievalPlatformFacade.h"

#include <exception>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "engine/log/Log.h"
#include "game/meta/CampaignManager.h"
#include "game/mission/App.h"

using namespace Orvane::Platform::Account;

namespace {

std::string NameOf(AccountAssociationErrorType type) {
    switch (type) {
        case AccountAssociationErrorType::LoginWithProviderFailed: return "LoginWithProviderFailed";
        case AccountAssociationErrorType::InternalError: return "InternalError";
        case AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount:
            return "ProviderAlreadyAssociatedWithAnotherAccount";
    }
    // Values without a case fall through to here and are logged as digits, so 42 gives "42".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string NameOf(AccountDisassociationErrorType type) {
    if (type == AccountDisassociationErrorType::InternalError) return "InternalError";
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string NameOf(AccountRecoveryErrorType type) {
    switch (type) {
        case AccountRecoveryErrorType::NoAccountFound: return "NoAccountFound";
        case AccountRecoveryErrorType::LoginWithProviderFailed: return "LoginWithProviderFailed";
        case AccountRecoveryErrorType::InternalError: return "InternalError";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// The platform calls back into the game here: whatever goes wrong on the game's side is logged
// and the platform's call ends normally.
template <class F>
void Contained(const F& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error("{0}", std::string(e.what()));
    } catch (...) {
        // Catches what does not derive from std::exception, so that too stops here instead of
        // unwinding into the platform's code.
        engine::Log::Error("Unknown error in an account retrieval callback.");
    }
}

}  // namespace

std::shared_ptr<AccountRetrievalPlatformFacade> AccountRetrievalPlatformFacade::Setup(
    std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency) {
    // Passes the function itself, not its result, so each operation sees the SDK build that is
    // current when it runs.
    return std::make_shared<AccountRetrievalPlatformFacade>(std::move(accountFilePersistency), &CurrentPlatform);
}

AccountRetrievalPlatformFacade::AccountRetrievalPlatformFacade(
    std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency, PlatformSource platform)
    : accountFilePersistency(std::move(accountFilePersistency)), platform(std::move(platform)) {}

AccountRetrievalPlatformFacade::PlatformServices AccountRetrievalPlatformFacade::CurrentPlatform() {
    PlatformServices services;
    // Without an SDK the three pointers stay null, and the code using them tests for that.
    if (auto sdk = App::OrvanePlatform) {
        services.account = sdk->Account();
        services.logger = sdk->Logger();
        services.identification = sdk->Identification();
    }
    return services;
}

std::vector<AccountProviderType> AccountRetrievalPlatformFacade::AllProviders() const {
    return {AccountProviderType::Facebook, AccountProviderType::GooglePlay, AccountProviderType::AppleId};
}

std::vector<AccountProviderType> AccountRetrievalPlatformFacade::AvailableProviders() const {
    std::vector<AccountProviderType> out;
    // With no account manager the list is empty, the same answer as when no provider is enabled.
    auto account = platform().account;
    if (!account) return out;
    for (auto type : AllProviders())
        if (account->IsProviderEnabled(AccountProviderTypeExtensions::ToOrvanePlatformType(type))) out.push_back(type);
    return out;
}

std::vector<AccountProviderType> AccountRetrievalPlatformFacade::AssociatedProviders() const {
    std::vector<AccountProviderType> out;
    // Asked from the account manager on each call, so there is no cached list to refresh after
    // linking or unlinking.
    auto account = platform().account;
    if (!account) return out;
    for (auto type : AllProviders())
        if (account->IsAssociated(AccountProviderTypeExtensions::ToOrvanePlatformType(type))) out.push_back(type);
    return out;
}

void AccountRetrievalPlatformFacade::LogProviderFailure(const PlatformServices& services, const std::string& text,
                                                        const std::string& errorType, const std::string& message,
                                                        AccountProviderType provider) {
    // Stays empty when no player is identified; the failure is logged all the same.
    std::string accountId;
    if (services.identification) {
        if (auto player = services.identification->Player()) accountId = player->AccountId();
    }
    const std::string providerName = ToString(provider);
    // The platform logger gets the details as separate fields, while the engine log below gets
    // them joined in one line, even when there is no platform logger. For example: "Failed to
    // associate player. p1; InternalError; timeout; AppleId".
    if (services.logger) {
        auto logger = services.logger->WithFields({{"account_id", accountId},
                                                   {"error_type", errorType},
                                                   {"error", message},
                                                   {"provider", providerName}});
        if (logger) logger->LogError(text);
    }
    engine::Log::Error("{0}", text + " " + accountId + "; " + errorType + "; " + message + "; " + providerName);
}

void AccountRetrievalPlatformFacade::LoginWithProvider(
    AccountProviderType providerType, const std::string& /*existingPlayerId*/,
    std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback, std::function<void()> failureCallback,
    std::function<void()> cancellationCallback) {
    auto services = platform();
    if (!services.account) {
        engine::Log::Error("Failed to associate player: the platform is not set up.");
        // The caller still gets an answer, so a screen waiting for the outcome is not left
        // hanging.
        if (failureCallback) Contained(failureCallback);
        return;
    }
    // Success needs no work here, as AssociatedProviders asks the account manager anew. The error
    // callback copies the source and the caller's callbacks and does not capture `this`, because
    // the facade may be replaced before the platform answers.
    services.account->AssociateAccountWithProvider(
        AccountProviderTypeExtensions::ToOrvanePlatformType(providerType), [] {},
        [source = platform, providerType, confirm = std::move(recoverAccountConfirmationCallback),
         fail = std::move(failureCallback), cancel = std::move(cancellationCallback)](const AccountAssociationError& error) {
            Contained([&] {
                switch (error.ErrorType()) {
                    // A provider sign-in that did not go through is logged and reported as a
                    // cancellation; the failure callback is kept for InternalError.
                    case AccountAssociationErrorType::LoginWithProviderFailed:
                        LogProviderFailure(source(), "Failed to associate player.", NameOf(error.ErrorType()),
                                           error.Message(), providerType);
                        if (cancel) cancel();
                        return;
                    case AccountAssociationErrorType::InternalError:
                        LogProviderFailure(source(), "Failed to associate player.", NameOf(error.ErrorType()),
                                           error.Message(), providerType);
                        if (fail) fail();
                        return;
                    // Not logged as a failure. The callback receives a default record, unlike in
                    // AccountRetrievalFacade, which passes the other account's record, so code
                    // behind it must not expect an id.
                    case AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount:
                        // The other account's id is not handed on: the player confirms by provider.
                        if (confirm) confirm(PlayerLoginData{});
                        return;
                }
                // The handled cases return above, so only an unknown value gets here; it is logged
                // and none of the caller's callbacks run.
                engine::Log::Error("Association error type out of range: {0}", static_cast<std::int32_t>(error.ErrorType()));
            });
        });
}

void AccountRetrievalPlatformFacade::DisassociateProvider(const std::string& /*playerId*/, AccountProviderType provider,
                                                          std::function<void()> mustLogoutOnProviderCallback) {
    auto services = platform();
    if (!services.account) {
        engine::Log::Error("Failed to disassociate player: the platform is not set up.");
        if (mustLogoutOnProviderCallback) Contained(mustLogoutOnProviderCallback);
        return;
    }
    // The success callback is empty, so `mustLogout` runs only for an InternalError here or for
    // the missing platform above.
    services.account->DisassociateAccountFromProvider(
        AccountProviderTypeExtensions::ToOrvanePlatformType(provider), [] {},
        [source = platform, provider,
         mustLogout = std::move(mustLogoutOnProviderCallback)](const AccountDisassociationError& error) {
            Contained([&] {
                // An unknown error type is logged and ends the callback without asking the caller
                // for a logout.
                if (error.ErrorType() != AccountDisassociationErrorType::InternalError) {
                    engine::Log::Error("Disassociation error type out of range: {0}",
                                       static_cast<std::int32_t>(error.ErrorType()));
                    return;
                }
                LogProviderFailure(source(), "Failed to disassociate player.", NameOf(error.ErrorType()),
                                   error.Message(), provider);
                if (mustLogout) mustLogout();
            });
        });
}

void AccountRetrievalPlatformFacade::RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) {
    // Null means no provider has to confirm the switch, so the given record is written straight
    // away, even when the platform is not set up.
    if (providerType == AccountProviderType::Null) {
        SwitchTo(accountFilePersistency, player);
        return;
    }
    auto services = platform();
    if (!services.account) {
        engine::Log::Error("Error recovering player: the platform is not set up.");
        return;
    }
    // The switch waits for the platform's success callback, so a refused recovery leaves the
    // account file untouched. `player` is captured by copy because the caller's reference may be
    // gone by then.
    services.account->RecoverAccountFromProvider(
        AccountProviderTypeExtensions::ToOrvanePlatformType(providerType),
        [file = accountFilePersistency, source = platform, player](std::shared_ptr<Orvane::Platform::IPlatformPlayer> recovered) {
            Contained([&] {
                // Logging is optional here: without a logger the switch still goes ahead.
                if (auto logger = source().logger)
                    logger->LogInfo("Player recovered. New player ID: " + (recovered ? recovered->AccountId() : std::string()));
                SwitchTo(file, player);
            });
        },
        [source = platform](const AccountRecoveryError& error) {
            Contained([&] {
                // The device stays on its current account: nothing is written and nothing restarts.
                if (auto logger = source().logger) {
                    // If the logger with the extra field is null, the plain one is used, so the
                    // error type is still logged, though without the message.
                    auto withError = logger->WithField("error", error.Message());
                    (withError ? withError : logger)->LogError("Error recovering player: {0}", NameOf(error.ErrorType()));
                }
                engine::Log::Error("Error recovering player: {0}", NameOf(error.ErrorType()));
            });
        });
}

void AccountRetrievalPlatformFacade::SwitchTo(const std::shared_ptr<Orvane::Persistency::IFilePersistency>& accountFilePersistency,
                                              const PlayerLoginData& player) {
    // The write comes first: if it fails, the campaign data, the connection and the running game
    // stay as they are.
    if (!WriteSwitchedAccount(accountFilePersistency, player)) return;
    if (CampaignManager::Instance) {
        CampaignManager::Instance->Reset();
    } else {
        // With no manager to reset, its static flag is cleared directly.
        CampaignManager::onlyOnce = false;
    }
    // Comes last, so the restarted game finds both the new account file and the cleared campaign
    // state.
    App::ResetConnectionAndGame(true);
}
