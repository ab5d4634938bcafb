#include "Runtime/Core/Account/Recovery/LoginController.h"

#include <exception>

#include "Runtime/Core/Account/Recovery/Providers/FacebookProvider.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Account {

namespace {

using Models::GetPlayerProvidersResponse;
using Models::RecoverAccountResponse;
using Networking::HTTPMethod;
using Networking::IPlatformNetworkResponse;
using Networking::NameValueCollection;

AccountErrorPtr StatusError(std::int32_t code, std::string message) {
    return std::make_shared<PlatformAccountError>(code, std::move(message));
}

AccountErrorPtr NetworkFailure(std::int32_t status, const std::string& message) {
    return StatusError(status, engine::Format("{0} ({1})", message, status));
}

constexpr const char* kNotParsable = "Failed to deserialize the server response";

}  // namespace

std::shared_ptr<PlatformAccountError> Extensions::ToAccountError(LoginControllerError error, ProviderType providerType,
                                                                 const std::string& additionalMsg) {
    const std::string name = ToString(providerType);
    std::string message;
    switch (error) {
        case LoginControllerError::NotAvailable: message = name + " not available for current platform."; break;
        case LoginControllerError::NotLoggedIn: message = name + ": User not logged in."; break;
        case LoginControllerError::FailedToLogin: message = name + ": Failed to log in. " + additionalMsg; break;
        case LoginControllerError::ProviderNotFound: message = "Unable to retrieve provider. " + additionalMsg; break;
        default: message = "Unknown error during request."; break;
    }
    return std::make_shared<PlatformAccountError>(400, std::move(message));
}

LoginController::LoginController(std::shared_ptr<IPlatformNetworking> networking,
                                 std::shared_ptr<IPlatformIdentification> identification, std::string baseUrl)
    : networking(std::move(networking)), identification(std::move(identification)), baseUrl(std::move(baseUrl)) {}

LoginController::~LoginController() { *alive = false; }

std::string LoginController::ProviderAccountsRoute(const std::string& providerName) const {
    return baseUrl + "/providers/" + providerName + "/accounts";
}

std::string LoginController::AccountProvidersRoute(const std::string& accountId) const {
    return baseUrl + "/accounts/" + accountId + "/providers";
}

std::shared_ptr<ILoginProvider> LoginController::Find(ProviderType providerType) const {
    const auto it = registry.find(providerType);
    return it == registry.end() ? nullptr : it->second;
}

// ---- registry ----

void LoginController::Login(ProviderType providerType, ILoginProvider::SuccessCallback success,
                            AccountFailure failure) {
    auto provider = Find(providerType);
    if (!provider) {
        // Silence would leave the caller waiting: an unregistered type is reported.
        if (failure) {
            failure(Extensions::ToAccountError(LoginControllerError::ProviderNotFound, providerType,
                                               ToString(providerType)));
        }
        return;
    }
    provider->Login(
        [success](const PlayerInfoFromProvider& info) {
            if (success) success(info);
        },
        [failure, providerType](const std::string& text) {
            if (failure) failure(Extensions::ToAccountError(LoginControllerError::FailedToLogin, providerType, text));
        });
}

bool LoginController::Logout(ProviderType providerType) {
    auto provider = Find(providerType);
    if (!provider) {
        LogWarning("Trying to logout from a provider that is not initialized.");
        return false;
    }
    return provider->Logout();
}

bool LoginController::IsLogged(ProviderType providerType) {
    auto provider = Find(providerType);
    return provider && provider->IsLogged();
}

bool LoginController::IsAssociated(ProviderType providerType) {
    auto provider = Find(providerType);
    return provider && provider->IsAssociated();
}

bool LoginController::IsWaitingLoginResponse(ProviderType providerType) {
    auto provider = Find(providerType);
    return provider && provider->IsWaitingLoginResponse();
}

bool LoginController::IsEnabled(ProviderType providerType) {
    auto provider = Find(providerType);
    return provider && provider->IsEnabled();
}

std::string LoginController::GetUserId(ProviderType providerType) {
    auto provider = Find(providerType);
    if (!provider) {
        LogError("Trying to get user id from a provider that is not initialized.");
        return {};
    }
    return provider->GetUserId().value_or("");
}

std::shared_ptr<ILoginProvider> LoginController::UsableProvider(ProviderType providerType,
                                                                const AccountFailure& failure) {
    auto provider = Find(providerType);
    if (!provider) {
        if (failure) {
            failure(Extensions::ToAccountError(LoginControllerError::ProviderNotFound, providerType,
                                               ToString(providerType)));
        }
        return nullptr;
    }
    if (!provider->IsEnabled()) {
        if (failure) failure(Extensions::ToAccountError(LoginControllerError::NotAvailable, providerType));
        return nullptr;
    }
    if (!provider->IsLogged()) {
        if (failure) failure(Extensions::ToAccountError(LoginControllerError::NotLoggedIn, providerType));
        return nullptr;
    }
    return provider;
}

// ---- backend calls ----

template <class Response>
bool LoginController::ReportFailedReply(IPlatformNetworkResponse<Response>& response, const AccountFailure& failure,
                                        FailureWording wording) {
    if (response.Error) {
        if (failure) {
            failure(wording.statusInText ? NetworkFailure(response.StatusCode, response.Error->Message)
                                         : StatusError(response.StatusCode, response.Error->Message));
        }
        return true;
    }
    if (response.DeserializationException) {
        if (failure) {
            failure(StatusError(response.StatusCode,
                                wording.parseDetail ? std::string(kNotParsable) + ". Error=" +
                                                          response.DeserializationException->Message()
                                                    : std::string(kNotParsable)));
        }
        return true;
    }
    return false;
}

void LoginController::RecoverAccount(ProviderType providerType, RecoverSuccess success, AccountFailure failure) {
    auto provider = UsableProvider(providerType, failure);
    if (!provider) return;
    NameValueCollection query;
    query.Add("tenantId", identification ? identification->TenantId() : std::string());
    query.Add("providerUserId", provider->GetUserId().value_or(""));
    query.Add("providerUserToken", provider->GetUserToken().value_or(""));

    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<RecoverAccountResponse>(
        HTTPMethod::Get, ProviderAccountsRoute(provider->GetProviderName().value_or("")), std::nullopt, nullptr,
        std::move(query), std::nullopt,
        [this, weak, success = std::move(success),
         failure = std::move(failure)](IPlatformNetworkResponse<RecoverAccountResponse>& response) {
            if (weak.expired()) return;
            if (ReportFailedReply(response, failure)) return;
            UpdateAssociations(ParseProviderLinks(response.Data.Providers));
            std::shared_ptr<IPlayerAccount> account;
            if (response.Data.Account) account = std::make_shared<Entities::PlayerAccount>(*response.Data.Account);
            if (success) success(account, ParseProviderNames(response.Data.Providers));
        });
}

engine::Task<RecoverAccountResult> LoginController::RecoverAccount(ProviderType providerType) {
    engine::CompletionSource<RecoverAccountResult> source;
    RecoverAccount(
        providerType,
        [source](std::shared_ptr<IPlayerAccount> account, const ProviderTypeList& types) mutable {
            source.TrySetResult(RecoverAccountResult{std::move(account), types, nullptr});
        },
        [source](AccountErrorPtr error) mutable { source.TrySetResult(RecoverAccountResult{nullptr, {}, std::move(error)}); });
    return source.GetTask();
}

void LoginController::AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                               ProviderType providerType, ProvidersSuccess success,
                                               AccountFailure failure) {
    auto provider = UsableProvider(providerType, failure);
    if (!provider) return;
    nlohmann::ordered_json body;
    body["tenantId"] = identification ? identification->TenantId() : std::string();
    body["providerUserId"] = provider->GetUserId().value_or("");
    body["providerUserToken"] = provider->GetUserToken().value_or("");
    body["accountId"] = playerAccount ? playerAccount->Id() : std::string();

    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<RecoverAccountResponse>(
        HTTPMethod::Post, ProviderAccountsRoute(provider->GetProviderName().value_or("")), std::nullopt, body,
        std::nullopt, std::nullopt,
        [this, weak, provider, success = std::move(success),
         failure = std::move(failure)](IPlatformNetworkResponse<RecoverAccountResponse>& response) {
            if (weak.expired()) return;
            if (ReportFailedReply(response, failure)) return;
            provider->SetIsAssociated(true);
            if (success) success(ParseProviderNames(response.Data.Providers));
        });
}

engine::Task<AccountErrorPtr> LoginController::AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                                                        ProviderType providerType) {
    engine::CompletionSource<AccountErrorPtr> source;
    AssociateAccountToPlayer(
        std::move(playerAccount), providerType, [source](const ProviderTypeList&) mutable { source.TrySetResult(nullptr); },
        [source](AccountErrorPtr error) mutable { source.TrySetResult(std::move(error)); });
    return source.GetTask();
}

void LoginController::DisassociateAccountFromPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                                    ProviderType providerType, std::function<void()> success,
                                                    AccountFailure failure) {
    auto provider = Find(providerType);
    if (!provider) {
        if (failure) {
            failure(Extensions::ToAccountError(LoginControllerError::ProviderNotFound, providerType,
                                               ToString(providerType)));
        }
        return;
    }
    if (!provider->IsEnabled() || !provider->IsLogged()) {
        if (failure) failure(Extensions::ToAccountError(LoginControllerError::NotAvailable, providerType));
        return;
    }
    const Models::DisassociateAccountRequest body(identification ? identification->TenantId() : std::string(),
                                                  playerAccount ? playerAccount->Id() : std::string());
    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<RecoverAccountResponse>(
        HTTPMethod::Put, ProviderAccountsRoute(provider->GetProviderName().value_or("")), std::nullopt, body,
        std::nullopt, std::nullopt,
        [weak, provider, success = std::move(success),
         failure = std::move(failure)](IPlatformNetworkResponse<RecoverAccountResponse>& response) {
            if (weak.expired()) return;
            if (ReportFailedReply(response, failure, {.statusInText = false})) return;
            provider->SetIsAssociated(false);
            if (success) success();
        });
}

void LoginController::FetchProviders(const std::shared_ptr<IPlayerAccount>& account,
                                     std::function<void(const std::vector<Entities::Provider>&)> success,
                                     AccountFailure failure) {
    NameValueCollection query;
    query.Add("tenantId", identification ? identification->TenantId() : std::string());
    std::weak_ptr<bool> weak = alive;
    networking->SendRequest<GetPlayerProvidersResponse>(
        HTTPMethod::Get, AccountProvidersRoute(account ? account->Id() : std::string()), std::nullopt, nullptr,
        std::move(query), std::nullopt,
        [weak, success = std::move(success),
         failure = std::move(failure)](IPlatformNetworkResponse<GetPlayerProvidersResponse>& response) {
            if (weak.expired()) return;
            if (ReportFailedReply(response, failure, {.parseDetail = true})) return;
            success(response.Data.Providers);
        });
}

void LoginController::GetAccountProviders(std::shared_ptr<IPlayerAccount> playerAccount, ProvidersSuccess success,
                                          AccountFailure failure) {
    FetchProviders(
        playerAccount,
        [this, success = std::move(success)](const std::vector<Entities::Provider>& links) {
            UpdateAssociations(ParseProviderLinks(links));
            if (success) success(ParseProviderNames(links));
        },
        std::move(failure));
}

void LoginController::RequestAssociatedProviders(std::shared_ptr<IPlayerAccount> account, ProvidersSuccess success,
                                                 AccountFailure failure) {
    FetchProviders(
        account,
        [this, success = std::move(success)](const std::vector<Entities::Provider>& links) {
            if (success) success(ParseProviderNames(links));
        },
        std::move(failure));
}

void LoginController::SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) {
    if (auto facebook = std::dynamic_pointer_cast<FacebookProvider>(Find(ProviderType::Facebook))) {
        facebook->SetupTrackingTransparency(std::move(service));
    }
}

// ---- links and flags ----

ProviderTypeList LoginController::ParseProviderNames(const std::vector<Entities::Provider>& links) const {
    ProviderTypeList types;
    for (const auto& link : links) {
        if (auto type = ProviderTypes::From(link.ProviderName)) {
            types.push_back(*type);
        } else {
            LogError("LoginController: Provider \"" + link.ProviderName + "\" not found.");
        }
    }
    return types;
}

std::vector<ProviderUserInfo> LoginController::ParseProviderLinks(const std::vector<Entities::Provider>& links) const {
    std::vector<ProviderUserInfo> infos;
    for (const auto& link : links) {
        if (auto info = ProviderUserInfo::FromProvider(link)) {
            infos.push_back(std::move(*info));
        } else {
            LogError(engine::Format("{0}: Provider \"{1}\" could not be parsed.", "LoginController", link.ProviderName));
        }
    }
    return infos;
}

void LoginController::UpdateAssociations(const std::vector<ProviderUserInfo>& links) {
    std::map<ProviderType, std::string> linked;
    for (const auto& link : links) linked[link.ProviderType] = link.UserId;
    for (const ProviderType type : ProviderTypes::All()) {
        auto provider = Find(type);
        if (!provider) continue;
        const auto link = linked.find(type);
        if (link == linked.end()) {
            if (provider->IsAssociated()) Logout(type);
            provider->SetIsAssociated(false);
            continue;
        }
        if (provider->GetUserId().value_or("") != link->second) Logout(type);
        provider->SetIsAssociated(true);
    }
}

void LoginController::LogWarning(const std::string& text) const {
    if (logger) logger->LogWarning(text);
}

void LoginController::LogError(const std::string& text) const {
    if (logger) logger->LogError(text);
}

}  // namespace Orvane::Platform::Account
