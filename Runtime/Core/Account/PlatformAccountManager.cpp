#include "Runtime/Core/Account/PlatformAccountManager.h"

#include <exception>
#include <utility>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Account {

namespace {

using Entities::PlayerAccount;
using Entities::PlayerAccountData;

constexpr const char* kSecurityTokenKey = "securityToken";

std::string DefaultBaseUrl() {
    return "https://" + Networking::PlatformServices::CurrentHosts().AuthenticationHost;
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string StatusTag(std::int32_t code) { return std::to_string(code); }

}  // namespace

PlatformAccountManager::PlatformAccountManager(Services services)
    : networking(std::move(services.networking)),
      identification(std::move(services.identification)),
      deviceInfo(std::move(services.deviceInfo)),
      logger(std::move(services.logger)),
      persistence(std::move(services.persistence)),
      tokenProtector(std::move(services.keyFolder)) {
    const std::string base = services.baseUrl.value_or(DefaultBaseUrl());
    createRoute = base + "/accounts";
    authenticateRoute = base + "/accounts:authenticate";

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
    ownFailed = onFailedToAuthenticate.Subscribe(
        [this](const std::shared_ptr<IPlatformAccountError>&) { status = AuthenticationStatus::Unauthenticated; });
}

// ---- the account file ----

PlatformAccountManager::Stored PlatformAccountManager::ReadStoredAccount() {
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
        if (token != json.end() && token->is_string()) {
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
    if (!parsed.IsSuccessful() || !parsed.Value()) {
        LogError("[Account Manager] Failed to read the stored player account; the file is kept.");
        stored.state = StoredState::Unreadable;
        return stored;
    }
    stored.state = StoredState::Found;
    stored.account = std::move(*parsed.Value());
    return stored;
}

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
    auto written = persistence->WriteDocument(json);
    if (!written.IsSuccessful()) {
        const std::string reason = written.Exception() ? written.Exception()->Message() : std::string();
        LogError("[Account Manager] Failed to save player account data due to IO error: " + reason);
    }
}

// ---- requests ----

PlayerAccountData PlatformAccountManager::BuildDeviceData() const {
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

void PlatformAccountManager::Create(std::function<void(const ICreateResponse&)> success,
                                    std::function<void(std::shared_ptr<IPlatformAccountCreationError>)> fail) {
    status = AuthenticationStatus::Authenticating;
    Entities::Models::CreateRequest request;
    request.TenantId = identification ? identification->TenantId() : std::string();
    if (identification && identification->Player()) request.Id = identification->Player()->AccountId();
    request.AccountData = BuildDeviceData();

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
                FailCreation(500, "Failed to deserialize server response. Account was not persisted.", fail);
                return;
            }
            auto created = std::make_shared<PlayerAccount>(*response.Data.Account);
            SaveAccount(*created);
            account = created;
            if (success) Guarded([&] { success(Entities::CreateResponseCallbackParams(created)); });
            onAuthenticated.Raise();
            if (accountsCreated) accountsCreated->Add(1);
        });
}

void PlatformAccountManager::Authenticate(
    std::function<void(const IAuthenticateResponse&)> success,
    std::function<void(std::shared_ptr<IPlatformAccountAuthenticationError>)> fail) {
    status = AuthenticationStatus::Authenticating;
    Stored stored = ReadStoredAccount();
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
            SaveAccount(*authenticated);
            account = authenticated;
            if (success) Guarded([&] { success(Entities::AuthenticateResponseCallbackParams(authenticated)); });
            onAuthenticated.Raise();
            if (accountsAuthenticated) accountsAuthenticated->Add(1);
        });
}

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
    const auto currentPlayer = [this] { return identification ? identification->Player() : nullptr; };
    if (status == AuthenticationStatus::Authenticated) {
        Entities::PlatformAuthenticationResult result;
        result.SetPlayer(currentPlayer());
        if (callback) Guarded([&] { callback(result); });
        return;
    }

    auto onSuccess = [this, callback, currentPlayer](const IPlatformAccountResponse& response) {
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
    if (stored.state == StoredState::Found) {
        const auto player = currentPlayer();
        const std::string playerAccountId = player ? player->AccountId() : std::string();
        if (stored.account.Id() != playerAccountId) {
            if (persistence) {
                auto deleted = persistence->Delete();
                if (!deleted.IsSuccessful()) LogError("[Account Manager] Failed to delete the stored player account.");
            }
            stored.state = StoredState::None;
        }
    }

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

void PlatformAccountManager::IncrementProviderCounter(IncrementType type, ProviderType provider,
                                                      std::optional<std::int32_t> errorCode) {
    Telemetry::TelemetryTags tags{{"provider", ProviderTypes::ToCanonicalString(provider)}};
    std::shared_ptr<Telemetry::ICounter> counter;
    switch (type) {
        case IncrementType::Recovery: counter = accountsRecovered; break;
        case IncrementType::Association: counter = associatedProviders; break;
        case IncrementType::RecoveryFail: counter = accountRecoveryFailures; break;
        case IncrementType::AssociationFail: counter = providerAssociationFailures; break;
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

// ---- logging ----

template <class F>
void PlatformAccountManager::Guarded(const F& call) const {
    try {
        call();
    } catch (const std::exception& e) {
        LogError(std::string("[Account Manager] A callback failed: ") + e.what());
    } catch (...) {
        LogError("[Account Manager] A callback failed.");
    }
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
