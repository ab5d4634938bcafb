/*
 * Runs the account's life on the device: creates or authenticates it with the backend, keeps it in
 * a file with its token protected, and links or recovers it through login providers.
 * CreateOrAuthenticate reads the file and picks Create or Authenticate; both save the account,
 * call back and then raise an event whose first handler moves the status. Association and recovery
 * log in at the provider, then look up which account the identity belongs to. Replies can arrive
 * late, so their callbacks check the alive marker before touching the manager, and the game's
 * callbacks run inside Guarded.
 */
#include "Runtime/Core/Account/PlatformAccountManager.h"

#include <exception>
#include <utility>

#include "Runtime/Core/Account/Recovery/Providers/DummyProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/FacebookProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/GooglePlayGamesProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/NotAvailableProvider.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Account {

namespace {

using Entities::PlayerAccount;
using Entities::PlayerAccountData;

// ReadStoredAccount and SaveAccount both replace the value under this key, so it has to match the
// name the account's JSON conversion uses for the token.
constexpr const char* kSecurityTokenKey = "securityToken";

std::string DefaultBaseUrl() {
    return "https://" + Networking::PlatformServices::CurrentHosts().AuthenticationHost;
}

// Maps only ASCII A to Z, independent of the locale: "AbC1" becomes "abc1", and other bytes pass
// unchanged.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string StatusTag(std::int32_t code) { return std::to_string(code); }

}  // namespace

// networking has to be present, as Create and Authenticate call it unchecked; persistence,
// identification, device info, logger and telemetry are tested for null where this class uses
// them. baseUrl, telemetry and providerDependencies are not moved out, because the body still
// reads them.
PlatformAccountManager::PlatformAccountManager(Services services)
    : networking(std::move(services.networking)),
      identification(std::move(services.identification)),
      networkingInternal(std::move(services.networkingInternal)),
      identificationInternal(std::move(services.identificationInternal)),
      deviceInfo(std::move(services.deviceInfo)),
      logger(std::move(services.logger)),
      loginController(std::move(services.loginController)),
      persistence(std::move(services.persistence)),
      tokenProtector(std::move(services.keyFolder)) {
    // The routes bring their own leading slash, so a trailing slash in the base would be doubled.
    const std::string base = services.baseUrl.value_or(DefaultBaseUrl());
    createRoute = base + "/accounts";
    authenticateRoute = base + "/accounts:authenticate";

    // An injected controller is used as it is, without the manager's logger or default providers.
    // Past this block loginController is non-null, which the provider methods rely on.
    if (!loginController) {
        auto controller = std::make_shared<LoginController>(networking, identification, base);
        controller->logger = logger;
        controller->SetProviders(DefaultProviders(services.providerDependencies, logger));
        loginController = std::move(controller);
    }

    // Without telemetry the counters stay null, so each use tests its counter first.
    if (services.telemetry) {
        auto& metrics = services.telemetry->Metrics();
        const auto counter = [&](const char* name, const char* description) {
            return metrics.CreateCounter(name, description, "", std::nullopt);
        };
        accountsCreated = counter("orvane.platform.sdk.account_manager.authentication.accounts_created",
                                  "Account Manager SDK created accounts");
        accountCreationFailures =
            counter("orvane.platform.sdk.account_manager.authentication.account_creation_failures",
                    "Account Manager SDK account creation failures");
        accountsAuthenticated = counter("orvane.platform.sdk.account_manager.authentication.accounts_authenticated",
                                        "Account Manager SDK authenticated accounts");
        accountAuthenticationFailures =
            counter("orvane.platform.sdk.account_manager.authentication.account_authentication_failures",
                    "Account Manager SDK account authentication failures");
        associatedProviders = counter("orvane.platform.sdk.account_manager.associated_providers",
                                      "Account Manager SDK associated accounts for each provider");
        providerAssociationFailures =
            counter("orvane.platform.sdk.account_manager.provider_association_failures",
                    "Account Manager SDK account association failures for each provider");
        accountsRecovered = counter("orvane.platform.sdk.account_manager.accounts_recovered",
                                    "Account Manager SDK recovered accounts for each provider");
        accountRecoveryFailures = counter("orvane.platform.sdk.account_manager.account_recovery_failures",
                                          "Account Manager SDK account recovery failures for each provider");
    }

    // Subscribed before anyone else, so every other listener already sees the new status.
    ownAuthenticated = onAuthenticated.Subscribe([this] { status = AuthenticationStatus::Authenticated; });
    // Create and Authenticate set Authenticating themselves and leave it to these two handlers to
    // end that state, so a path that finished a request without raising either event would leave
    // the status stuck.
    ownFailed = onFailedToAuthenticate.Subscribe(
        [this](const std::shared_ptr<IPlatformAccountError>&) { status = AuthenticationStatus::Unauthenticated; });
}

LoginProviders PlatformAccountManager::DefaultProviders(const ProviderDependencies& dependencies,
                                                       std::shared_ptr<Logging::IPlatformLogger> logger) {
    LoginProviders providers;
    providers[ProviderType::Dummy] = std::make_shared<DummyProvider>(dependencies.dummyProviderPersistence, logger);
    providers[ProviderType::Facebook] =
        std::make_shared<FacebookProvider>(logger, dependencies.facebookInitializationCallback);
    providers[ProviderType::GameCenter] = std::make_shared<GameCenterProvider>(logger);
    providers[ProviderType::GooglePlayGames] = std::make_shared<GooglePlayGamesProvider>(
        logger, GooglePlayGamesProvider::BuildDefaultPlayGamesClientConfiguration());
    providers[ProviderType::SignInWithApple] = std::make_shared<SignInWithAppleProvider>(logger);
    return providers;
}

// ---- the account file ----

PlatformAccountManager::Stored PlatformAccountManager::ReadStoredAccount() {
    // Separates three outcomes. No persistence, no document and a JSON null return the default
    // Stored, as for a device without an account. Unreadable means the file could not be read,
    // unprotected or parsed, and CreateOrAuthenticate must not create a new account over it.
    Stored stored;
    if (!persistence) return stored;
    auto document = persistence->ReadDocument();
    if (!document.IsSuccessful()) {
        // The parser's message may quote the file, token included: it is not logged.
        LogError("[Account Manager] Failed to read the stored player account; the file is kept.");
        stored.state = StoredState::Unreadable;
        return stored;
    }
    if (!document.Value() || document.Value()->is_null()) return stored;
    nlohmann::ordered_json json = *document.Value();
    if (json.is_object()) {
        auto token = json.find(kSecurityTokenKey);
        // SaveAccount writes null when it cannot protect the token; such a file skips Unprotect
        // and goes straight to parsing.
        if (token != json.end() && token->is_string()) {
            // A token that cannot be recovered makes the whole account Unreadable instead of one
            // without a token, so no request goes out with the credential missing.
            auto plain = tokenProtector.Unprotect(token->get<std::string>());
            if (!plain) {
                LogError("[Account Manager] The stored security token could not be unprotected; the file is kept.");
                stored.state = StoredState::Unreadable;
                return stored;
            }
            *token = std::move(*plain);
        }
    }
    auto parsed = Persistency::Json::DocumentAs<PlayerAccount>(json);
    // The parse error is left out of the log here too, since by now the JSON holds the plain
    // token.
    if (!parsed.IsSuccessful() || !parsed.Value()) {
        LogError("[Account Manager] Failed to read the stored player account; the file is kept.");
        stored.state = StoredState::Unreadable;
        return stored;
    }
    stored.state = StoredState::Found;
    stored.account = std::move(*parsed.Value());
    return stored;
}

// Rewrites the whole document from value, with the protected token in place of the one the
// conversion wrote; value itself is not changed. Without persistence the account lasts only in
// memory.
void PlatformAccountManager::SaveAccount(const IPlayerAccount& value) {
    if (!persistence) return;
    nlohmann::ordered_json json = value;
    if (auto token = value.SecurityToken(); token && !token->empty()) {
        if (auto protectedToken = tokenProtector.Protect(*token)) {
            json[kSecurityTokenKey] = std::move(*protectedToken);
        } else {
            // Never written in the clear: without a key the token lives in memory only.
            LogWarning("[Account Manager] The security token could not be protected; it is not stored.");
            json[kSecurityTokenKey] = nullptr;
        }
    }
    // A failed write is only logged: callers go on as if it had worked, so the account is usable
    // for this run.
    auto written = persistence->WriteDocument(json);
    if (!written.IsSuccessful()) {
        const std::string reason = written.Exception() ? written.Exception()->Message() : std::string();
        LogError("[Account Manager] Failed to save player account data due to IO error: " + reason);
    }
}

// ---- requests ----

PlayerAccountData PlatformAccountManager::BuildDeviceData() const {
    // Fields whose service is missing keep their default values, so the request can still be sent.
    // The data is built anew for each request and reflects the moment of sending.
    PlayerAccountData data;
    if (identification) {
        data.SetFiu(identification->DeviceId());
        data.SetBundleId(identification->BundleId());
        data.SetBuildNumber(identification->GameBuildNumber());
        data.SetClientVersion(identification->GameVersion());
    }
    if (deviceInfo) {
        const auto system = deviceInfo->System();
        const auto region = deviceInfo->Region();
        data.SetPlatform(LowerCase(ToString(system.Platform)));
        data.SetDeviceType(deviceInfo->Model());
        data.SetOsVersion(system.Version);
        data.SetLanguage(region.LanguageCode);
        data.SetRegion(region.CountryCode);
    }
    return data;
}

Networking::PlatformNetworkingOptions PlatformAccountManager::AccountRequestOptions() const {
    Networking::PlatformNetworkingOptions options;
    options.ExponentialBackoffMaxAttempts = AccountRequestMaxAttempts;
    return options;
}

// Asks the backend for an account, proposing the id that identification already holds, or an empty
// one without a player. The record in the reply is the one kept, so its id and token count, not
// the proposed id.
void PlatformAccountManager::Create(std::function<void(const ICreateResponse&)> success,
                                    std::function<void(std::shared_ptr<IPlatformAccountCreationError>)> fail) {
    status = AuthenticationStatus::Authenticating;
    Entities::Models::CreateRequest request;
    request.TenantId = identification ? identification->TenantId() : std::string();
    if (identification && identification->Player()) request.Id = identification->Player()->AccountId();
    request.AccountData = BuildDeviceData();

    // Expires with the manager; the captured this may be used only after checking it, because a
    // reply can arrive after destruction.
    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<Entities::Models::CreateResponse>(
        Networking::HTTPMethod::Post, createRoute, AccountRequestOptions(), request, std::nullopt, std::nullopt,
        [this, weak, success = std::move(success),
         fail = std::move(fail)](Networking::IPlatformNetworkResponse<Entities::Models::CreateResponse>& response) {
            if (weak.expired()) return;
            if (response.Error) {
                FailCreation(response.StatusCode,
                             engine::Format("{0} ({1})", response.Error->Message, response.StatusCode), fail);
                return;
            }
            // A reply without an account has nothing to persist: it is no success.
            if (response.DeserializationException || !response.Data.Account) {
                // This 500 is the manager's own code, not the status of the reply, which may have
                // been a success.
                FailCreation(500, "Failed to deserialize server response. Account was not persisted.", fail);
                return;
            }
            auto created = std::make_shared<PlayerAccount>(*response.Data.Account);
            // Saved and set before any callback, so code run from success or from the event
            // already finds the new account in place.
            SaveAccount(*created);
            account = created;
            // The callback runs ahead of the event, so the status still reads Authenticating
            // inside it. Guarded keeps a throwing callback from skipping the event and the
            // counter.
            if (success) Guarded([&] { success(Entities::CreateResponseCallbackParams(created)); });
            onAuthenticated.Raise();
            if (accountsCreated) accountsCreated->Add(1);
        });
}

// Confirms the stored account with the backend. It reads the file itself, so it does not depend on
// CreateOrAuthenticate having run, and its early exits go through FailAuthentication so that the
// status does not remain Authenticating.
void PlatformAccountManager::Authenticate(
    std::function<void(const IAuthenticateResponse&)> success,
    std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)> fail) {
    status = AuthenticationStatus::Authenticating;
    Stored stored = ReadStoredAccount();
    // Both checks fail without a network request, with the manager's own codes: 500 for an
    // unusable file, 400 for none at all.
    if (stored.state == StoredState::Unreadable) {
        FailAuthentication(500, "Failed to read the stored player account.", fail);
        return;
    }
    if (stored.state == StoredState::None) {
        FailAuthentication(400, "Account not found in device, it must be created prior to authentication.", fail);
        return;
    }
    Entities::Models::AuthenticateRequest request;
    request.TenantId = identification ? identification->TenantId() : std::string();
    request.AccountId = stored.account.Id();
    request.SecurityToken = stored.account.SecurityToken();
    request.AccountData = BuildDeviceData();

    // The move comes after the request has copied the id and token, since stored.account must not
    // be read from here on. Shared ownership keeps the record alive until the reply.
    auto authenticated = std::make_shared<PlayerAccount>(std::move(stored.account));
    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<Entities::Models::AuthenticateResponse>(
        Networking::HTTPMethod::Post, authenticateRoute, AccountRequestOptions(), request, std::nullopt,
        std::nullopt,
        [this, weak, authenticated, deviceData = request.AccountData, success = std::move(success),
         fail = std::move(fail)](Networking::IPlatformNetworkResponse<Entities::Models::AuthenticateResponse>& response) {
            if (weak.expired()) return;
            if (response.Error) {
                FailAuthentication(response.StatusCode,
                                   engine::Format("{0} ({1})", response.Error->Message, response.StatusCode), fail);
                return;
            }
            // The reply's body is not needed: the status is the answer.
            authenticated->SetAccountData(deviceData);
            // Reached only on success: a refused or failed request leaves the file as it was. The
            // saved device data is the copy that was sent, not a fresh reading.
            SaveAccount(*authenticated);
            account = authenticated;
            if (success) Guarded([&] { success(Entities::AuthenticateResponseCallbackParams(authenticated)); });
            onAuthenticated.Raise();
            if (accountsAuthenticated) accountsAuthenticated->Add(1);
        });
}

// Common end of a failed creation: callback first, then the event that returns the status to
// Unauthenticated, then the counter. Code 404 is counted under the tag "404".
void PlatformAccountManager::FailCreation(
    std::int32_t code, std::string message,
    const std::function<void(std::shared_ptr<IPlatformAccountCreationError>)>& fail) {
    auto error = std::make_shared<Entities::PlatformAccountCreationErrorCallbackParams>(code, std::move(message));
    if (fail) Guarded([&] { fail(error); });
    onFailedToAuthenticate.Raise(error);
    if (accountCreationFailures) {
        accountCreationFailures->Add(1, Telemetry::TelemetryTags{{"status_code", StatusTag(code)}});
    }
}

// Mirrors FailCreation with the authentication error type and counter. CreateOrAuthenticate also
// calls it directly for an unreadable file, so listeners of the failure event hear of that case
// too.
void PlatformAccountManager::FailAuthentication(
    std::int32_t code, std::string message,
    const std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)>& fail) {
    auto error =
        std::make_shared<Entities::PlatformAccountAuthenticationErrorCallbackParams>(code, std::move(message));
    if (fail) Guarded([&] { fail(error); });
    onFailedToAuthenticate.Raise(error);
    if (accountAuthenticationFailures) {
        accountAuthenticationFailures->Add(1, Telemetry::TelemetryTags{{"status_code", StatusTag(code)}});
    }
}

void PlatformAccountManager::CreateOrAuthenticate(std::function<void(const IPlatformAuthenticationResult&)> callback) {
    // Evaluated at each call, not captured once, so a result carries the player that
    // identification holds when it is delivered.
    const auto currentPlayer = [this] { return identification ? identification->Player() : nullptr; };
    // The callback runs here before the method returns, and no event is raised again.
    if (status == AuthenticationStatus::Authenticated) {
        Entities::PlatformAuthenticationResult result;
        result.SetPlayer(currentPlayer());
        if (callback) Guarded([&] { callback(result); });
        return;
    }

    auto onSuccess = [this, callback, currentPlayer](const IPlatformAccountResponse& response) {
        // Raised before the player is read, so an update that a listener makes to identification
        // shows in the result.
        if (auto received = response.Account()) onPlayerAccountDataReceived.Raise(*received);
        Entities::PlatformAuthenticationResult result;
        result.SetPlayer(currentPlayer());
        if (callback) Guarded([&] { callback(result); });
    };
    auto onFailure = [this, callback](std::shared_ptr<IPlatformAccountError> error) {
        Entities::PlatformAuthenticationResult result;
        result.SetError(std::move(error));
        if (callback) Guarded([&] { callback(result); });
    };

    Stored stored = ReadStoredAccount();
    if (stored.state == StoredState::Unreadable) {
        // The file holds the account's only credential: it stays for a later fix or retry.
        FailAuthentication(500, "Failed to read the stored player account.", onFailure);
        return;
    }
    // The stored account counts only if it belongs to the current player. With stored id "A" and
    // player "B" the file is deleted and Create runs with "B"; a missing player counts as an empty
    // id, which differs from "A" as well.
    if (stored.state == StoredState::Found) {
        const auto player = currentPlayer();
        const std::string playerAccountId = player ? player->AccountId() : std::string();
        if (stored.account.Id() != playerAccountId) {
            if (persistence) {
                auto deleted = persistence->Delete();
                // A failed delete does not stop the creation, whose save will write over the
                // document.
                if (!deleted.IsSuccessful()) LogError("[Account Manager] Failed to delete the stored player account.");
            }
            stored.state = StoredState::None;
        }
    }

    // The file must still be in place here, because Authenticate reads it again instead of taking
    // stored.
    if (stored.state == StoredState::Found) {
        LogInfo("Player account found. Authenticating account.");
        Authenticate([onSuccess](const IAuthenticateResponse& response) { onSuccess(response); },
                     [onFailure](std::shared_ptr<IPlatformAccountAuthenticationError> error) { onFailure(error); });
    } else {
        LogInfo("Player account not found. Creating a new account.");
        Create([onSuccess](const ICreateResponse& response) { onSuccess(response); },
               [onFailure](std::shared_ptr<IPlatformAccountCreationError> error) { onFailure(error); });
    }
}

// Picks the counter for the outcome and adds one, tagged with the provider. A failed association
// with code 1103 goes to providerAssociationFailures with error_code "1103"; successes carry no
// error_code, and a failure without a code is tagged "0".
void PlatformAccountManager::IncrementProviderCounter(IncrementType type, ProviderType provider,
                                                      std::optional<std::int32_t> errorCode) {
    Telemetry::TelemetryTags tags{{"provider", ProviderTypes::ToCanonicalString(provider)}};
    std::shared_ptr<Telemetry::ICounter> counter;
    switch (type) {
        case IncrementType::Recovery: counter = accountsRecovered; break;
        case IncrementType::Association: counter = associatedProviders; break;
        case IncrementType::RecoveryFail: counter = accountRecoveryFailures; break;
        case IncrementType::AssociationFail: counter = providerAssociationFailures; break;
        // Only a value outside the four handled kinds comes here; it is logged and nothing is
        // counted.
        default:
            LogWarning(engine::Format("{0} for ProviderType {1} will not be incremented since it doesn't exist.",
                                      std::to_string(static_cast<std::int32_t>(type)), ToString(provider)));
            return;
    }
    if (type == IncrementType::RecoveryFail || type == IncrementType::AssociationFail) {
        tags["error_code"] = std::to_string(errorCode.value_or(0));
    }
    if (counter) counter->Add(1, tags);
}

// ---- providers ----

namespace {

AccountAssociationError AssociationFailure(AccountAssociationErrorType type, std::string message,
                                           std::optional<std::string> otherAccountId = std::nullopt) {
    AccountAssociationError error;
    error.SetErrorType(type);
    error.SetMessage(std::move(message));
    error.SetAlreadyAssociatedAccountId(std::move(otherAccountId));
    return error;
}

AccountRecoveryError RecoveryFailure(AccountRecoveryErrorType type, std::string message) {
    AccountRecoveryError error;
    error.SetErrorType(type);
    error.SetMessage(std::move(message));
    return error;
}

}  // namespace

// Logs in at the provider and runs next on success; the player info is dropped, as the later calls
// name only the provider type. Both functions are called unchecked, so they must not be empty. The
// liveness check is made here, before either runs.
void PlatformAccountManager::LoginThen(ProviderType providerType, std::function<void()> next,
                                       std::function<void(AccountErrorPtr)> loginFailed) {
    std::weak_ptr<bool> weak = alive;
    loginController->Login(
        providerType,
        [weak, next = std::move(next)](const PlayerInfoFromProvider&) {
            if (!weak.expired()) next();
        },
        [weak, loginFailed = std::move(loginFailed)](AccountErrorPtr error) {
            if (!weak.expired()) loginFailed(std::move(error));
        });
}

// Works in up to three steps: log in, look up the account of that identity, and link only when the
// lookup answers 404. Success therefore also covers an identity that was linked to this account
// before.
void PlatformAccountManager::AssociateAccountWithProvider(
    ProviderType providerType, std::function<void()> success,
    std::function<void(const AccountAssociationError&)> failure) {
    // fail and succeed hold a bare this, so later callbacks call them only after checking weak.
    // The code passed to fail goes to the counter; the game gets the error object.
    const auto fail = [this, failure, providerType](std::int32_t code, const AccountAssociationError& error) {
        IncrementProviderCounter(IncrementType::AssociationFail, providerType, code);
        if (failure) Guarded([&] { failure(error); });
    };
    const auto succeed = [this, success, providerType](const std::string& oldId, const std::string& newId,
                                                       bool isNewAccountCreation) {
        ReportAccountChange(oldId, newId, providerType, isNewAccountCreation, false);
        IncrementProviderCounter(IncrementType::Association, providerType, std::nullopt);
        if (success) Guarded([&] { success(); });
    };

    Stored stored = ReadStoredAccount();
    // No file and an unreadable one give the same error here, and the login is not started.
    if (stored.state != StoredState::Found) {
        fail(1101, AssociationFailure(AccountAssociationErrorType::InternalError,
                                      "Player not authenticated with the Authentication Service yet, you must "
                                      "authenticate before calling this method"));
        return;
    }
    auto current = std::make_shared<PlayerAccount>(std::move(stored.account));
    std::weak_ptr<bool> weak = alive;
    // Owned by the manager; every use is behind the manager's liveness check.
    ILoginController* controller = loginController.get();

    const auto link = [weak, controller, current, providerType, fail, succeed] {
        controller->AssociateAccountToPlayer(
            current, providerType,
            [weak, current, succeed](const ProviderTypeList& types) {
                if (weak.expired()) return;
                // Linking keeps the account id, so old and new are equal. A returned list of
                // exactly one provider means this link is the account's first and is reported as a
                // new creation; with two the flag is false.
                succeed(current->Id(), current->Id(), types.size() == 1);
            },
            [weak, fail](AccountErrorPtr error) {
                if (weak.expired()) return;
                fail(error->Code(), AssociationFailure(AccountAssociationErrorType::InternalError, error->Message()));
            });
    };
    const auto lookUp = [weak, controller, current, providerType, fail, succeed, link] {
        controller->RecoverAccount(
            providerType,
            [weak, current, fail, succeed](std::shared_ptr<IPlayerAccount> found, const ProviderTypeList&) {
                if (weak.expired()) return;
                if (!found) {
                    fail(500, AssociationFailure(AccountAssociationErrorType::InternalError,
                                                 "Failed to deserialize the server response"));
                    return;
                }
                // The identity is linked to this very account already: success without a link
                // request, and not a new creation.
                if (found->Id() == current->Id()) {
                    succeed(current->Id(), found->Id(), false);
                    return;
                }
                // The other account's id goes with the error, so the game can tell which account
                // holds the identity.
                fail(1103, AssociationFailure(AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount,
                                              "This provider already has an account associated with it. Call "
                                              "RecoverAccountFromProvider or log out from the provider",
                                              found->Id()));
            },
            [weak, fail, link](AccountErrorPtr error) {
                if (weak.expired()) return;
                // 404 says that no account has this identity, the one case where linking goes on;
                // other errors, such as 500, end the association.
                if (error->Code() == 404) {
                    link();
                    return;
                }
                fail(error->Code(), AssociationFailure(AccountAssociationErrorType::InternalError, error->Message()));
            });
    };
    LoginThen(providerType, lookUp, [fail](AccountErrorPtr error) {
        fail(error->Code(), AssociationFailure(AccountAssociationErrorType::LoginWithProviderFailed, error->Message()));
    });
}

// Logs in, looks up the account of that identity and makes it the device's account. The switch
// reaches the request headers, identification and the file; the manager's own account and status
// are left as they were.
void PlatformAccountManager::RecoverAccountFromProvider(
    ProviderType providerType, std::function<void(std::shared_ptr<IPlatformPlayer>)> success,
    std::function<void(const AccountRecoveryError&)> failure) {
    const auto fail = [this, failure, providerType](std::int32_t code, const AccountRecoveryError& error) {
        IncrementProviderCounter(IncrementType::RecoveryFail, providerType, code);
        if (failure) Guarded([&] { failure(error); });
    };
    std::weak_ptr<bool> weak = alive;
    // Owned by the manager; every use is behind the manager's liveness check.
    ILoginController* controller = loginController.get();

    const auto switchTo = [this, weak, controller, providerType, success, fail](std::shared_ptr<IPlayerAccount> found) {
        if (!found) {
            fail(AccountErrorTypes::ToStatusCode(AccountRecoveryErrorType::InternalError),
                 RecoveryFailure(AccountRecoveryErrorType::InternalError, "Failed to deserialize the server response"));
            return;
        }
        // The replaced account's providers only feed the account-change report; without a stored
        // account there is no id to list them by.
        Stored stored = ReadStoredAccount();
        // The read above has to come before SaveAccount below, which overwrites the file and with
        // it the replaced account's id.
        if (stored.state == StoredState::Found) {
            auto replaced = std::make_shared<PlayerAccount>(std::move(stored.account));
            const std::string foundId = found->Id();
            // The switch does not wait for this request. Its answer may come after the file has
            // changed, so the lambda carries the old account and the new id itself; a failure
            // costs only the report.
            controller->RequestAssociatedProviders(
                replaced,
                [this, weak, replaced, foundId, providerType](const ProviderTypeList& types) {
                    if (weak.expired()) return;
                    // True when an account without any provider is left behind: going from "A"
                    // with an empty list to "B" gives true; one provider on "A", or the same id on
                    // both sides, gives false.
                    const bool discard = replaced->Id() != foundId && types.empty();
                    ReportAccountChange(replaced->Id(), foundId, providerType, false, discard);
                },
                [this, weak](AccountErrorPtr error) {
                    if (weak.expired()) return;
                    LogDebug(engine::Format("Could not send analytics event for account recovery. Error: {0}",
                                            error->Message()));
                });
        }

        // Hands networking the recovered id and token; a missing token becomes an empty header
        // value.
        if (networkingInternal) {
            Networking::NameValueCollection headers;
            headers.Add(std::string(Networking::PlatformServices::PlayerIdHeader), found->Id());
            headers.Add(std::string(Networking::PlatformServices::PlayerTokenHeader),
                        found->SecurityToken().value_or(""));
            networkingInternal->SetPlatformHeader(headers, false);
        }
        // Has to precede the Player() call below, so that the game receives the player read after
        // the update.
        if (identificationInternal) identificationInternal->UpdatePlayer(*found);
        SaveAccount(*found);
        IncrementProviderCounter(IncrementType::Recovery, providerType, std::nullopt);
        auto player = identification ? identification->Player() : nullptr;
        if (success) Guarded([&] { success(player); });
    };
    const auto lookUp = [weak, controller, providerType, fail, switchTo] {
        controller->RecoverAccount(
            providerType,
            [weak, switchTo](std::shared_ptr<IPlayerAccount> found, const ProviderTypeList&) {
                if (!weak.expired()) switchTo(std::move(found));
            },
            [weak, fail](AccountErrorPtr error) {
                if (weak.expired()) return;
                // 404 becomes NoAccountFound; anything else, such as 503, becomes InternalError.
                // The counter is tagged with the code of that type, not the server's, while a
                // failed login keeps the error's own code.
                const auto type = error->Code() == 404 ? AccountRecoveryErrorType::NoAccountFound
                                                       : AccountRecoveryErrorType::InternalError;
                fail(AccountErrorTypes::ToStatusCode(type), RecoveryFailure(type, error->Message()));
            });
    };
    LoginThen(providerType, lookUp, [fail](AccountErrorPtr error) {
        fail(error->Code(), RecoveryFailure(AccountRecoveryErrorType::LoginWithProviderFailed, error->Message()));
    });
}

// Works on the stored account, so it needs a readable file rather than a certain status. Both
// callbacks are optional, and the request is sent even when they are empty.
void PlatformAccountManager::DisassociateAccountFromProvider(
    ProviderType providerType, std::function<void()> success,
    std::function<void(const AccountDisassociationError&)> failure) {
    Stored stored = ReadStoredAccount();
    if (stored.state != StoredState::Found) {
        const AccountDisassociationError error(
            AccountDisassociationErrorType::InternalError,
            "Player not authenticated, you must authenticate before disassociating an account from a provider");
        if (failure) Guarded([&] { failure(error); });
        return;
    }
    std::weak_ptr<bool> weak = alive;
    loginController->DisassociateAccountFromPlayer(
        std::make_shared<PlayerAccount>(std::move(stored.account)), providerType,
        [this, weak, success] {
            if (!weak.expired() && success) Guarded([&] { success(); });
        },
        [this, weak, failure](AccountErrorPtr error) {
            if (weak.expired() || !failure) return;
            const AccountDisassociationError disassociation(*error);
            Guarded([&] { failure(disassociation); });
        });
}

void PlatformAccountManager::LoadAssociatedProviders(
    std::function<void(const std::vector<ProviderType>&)> success,
    std::function<void(const IProviderAssociationLoadError&)> failure) {
    Stored stored = ReadStoredAccount();
    if (stored.state != StoredState::Found) {
        ProviderAssociationLoadError error;
        error.SetMessage(
            "Player not Authenticated with the authentication service yet, you must authenticate before calling "
            "this method");
        if (failure) Guarded([&] { failure(error); });
        return;
    }
    std::weak_ptr<bool> weak = alive;
    loginController->GetAccountProviders(
        std::make_shared<PlayerAccount>(std::move(stored.account)),
        [this, weak, success](const ProviderTypeList& types) {
            if (!weak.expired() && success) Guarded([&] { success(types); });
        },
        [this, weak, failure](AccountErrorPtr error) {
            if (weak.expired() || !failure) return;
            ProviderAssociationLoadError load;
            // For a message "Timeout" with code 503 the text ends in "Error=Timeout (503)".
            load.SetMessage(engine::Format("Failed to load associated providers. Error={0} ({1})", error->Message(),
                                           error->Code()));
            Guarded([&] { failure(load); });
        });
}

// The constructor guarantees a controller, so these calls go straight to it.
bool PlatformAccountManager::Logout(ProviderType providerType) { return loginController->Logout(providerType); }
bool PlatformAccountManager::IsLogged(ProviderType providerType) { return loginController->IsLogged(providerType); }
bool PlatformAccountManager::IsAssociated(ProviderType providerType) {
    return loginController->IsAssociated(providerType);
}
bool PlatformAccountManager::IsProviderEnabled(ProviderType providerType) {
    return loginController->IsEnabled(providerType);
}

void PlatformAccountManager::SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) {
    logger = std::move(value);
    // Only a LoginController gets the new logger; an injected controller of another type is left
    // as it is.
    if (auto controller = std::dynamic_pointer_cast<LoginController>(loginController)) controller->logger = logger;
}

void PlatformAccountManager::SetupTrackingTransparency(
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) {
    trackingTransparency = service;
    loginController->SetupTrackingTransparency(std::move(service));
}

void PlatformAccountManager::ReportAccountChange(const std::string& oldId, const std::string& newId,
                                                 ProviderType provider, bool isNewAccountCreation,
                                                 bool isEphemeralAccountIdDiscard) {
    if (!analytics) return;
    // A throwing analytics service is logged like a failing callback, so the association or
    // recovery still completes.
    Guarded([&] { analytics->OnAccountChange(oldId, newId, provider, isNewAccountCreation, isEphemeralAccountIdDiscard); });
}

// ---- logging ----

template <class F>
void PlatformAccountManager::Guarded(const F& call) const {
    // Exceptions from outside code stop here and are logged, so the steps after the call still
    // run: in Create, a throwing success callback is still followed by the event and the counter.
    // The caller is not told that the call failed.
    try {
        call();
    } catch (const std::exception& e) {
        LogError(std::string("[Account Manager] A callback failed: ") + e.what());
    } catch (...) {
        LogError("[Account Manager] A callback failed.");
    }
}

// Without a logger the text is dropped. These helpers are const so that const members such as
// Guarded can use them.
void PlatformAccountManager::LogDebug(const std::string& text) const {
    if (logger) logger->LogDebug(text);
}
void PlatformAccountManager::LogInfo(const std::string& text) const {
    if (logger) logger->LogInfo(text);
}
void PlatformAccountManager::LogWarning(const std::string& text) const {
    if (logger) logger->LogWarning(text);
}
void PlatformAccountManager::LogError(const std::string& text) const {
    if (logger) logger->LogError(text);
}

}  // namespace Orvane::Platform::Account
