#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Account/AccountErrors.h"
#include "Runtime/Core/Account/AccountModels.h"
#include "Runtime/Core/Account/IPlayerAccount.h"
#include "Runtime/Core/Account/ProviderTypes.h"
#include "Runtime/Core/Account/ProviderUserInfo.h"
#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Account {

enum class LoginControllerError : std::int32_t { NotAvailable = 0, NotLoggedIn = 1, FailedToLogin = 2, ProviderNotFound = 3 };

struct Extensions {
    // Always code 400, with the kind's message for the provider type.
    static std::shared_ptr<PlatformAccountError> ToAccountError(LoginControllerError error, ProviderType providerType,
                                                                const std::string& additionalMsg = "");
};

using LoginProviders = std::map<ProviderType, std::shared_ptr<ILoginProvider>>;
using ProviderTypeList = std::vector<ProviderType>;
using AccountErrorPtr = std::shared_ptr<IPlatformAccountError>;

// What the awaitable recovery ends with: the account and its providers, or the error.
struct RecoverAccountResult {
    std::shared_ptr<IPlayerAccount> Account;
    ProviderTypeList Providers;
    AccountErrorPtr Error;
};

// The registry of login providers and the provider-based calls to the account backend.
class ILoginController {
public:
    using AccountFailure = std::function<void(AccountErrorPtr)>;
    using ProvidersSuccess = std::function<void(const ProviderTypeList&)>;
    using RecoverSuccess = std::function<void(std::shared_ptr<IPlayerAccount>, const ProviderTypeList&)>;

    virtual ~ILoginController() = default;

    virtual const LoginProviders& providers() const = 0;
    virtual void SetProviders(LoginProviders value) = 0;
    virtual void Login(ProviderType providerType, ILoginProvider::SuccessCallback success, AccountFailure failure) = 0;
    virtual bool Logout(ProviderType providerType) = 0;
    virtual bool IsLogged(ProviderType providerType) = 0;
    virtual bool IsAssociated(ProviderType providerType) = 0;
    virtual bool IsWaitingLoginResponse(ProviderType providerType) = 0;
    virtual bool IsEnabled(ProviderType providerType) = 0;
    virtual std::string GetUserId(ProviderType providerType) = 0;
    virtual engine::Task<RecoverAccountResult> RecoverAccount(ProviderType providerType) = 0;
    virtual void RecoverAccount(ProviderType providerType, RecoverSuccess success, AccountFailure failure) = 0;
    // Completes with the error, or null on success.
    virtual engine::Task<AccountErrorPtr> AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                                                   ProviderType providerType) = 0;
    virtual void AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount, ProviderType providerType,
                                          ProvidersSuccess success, AccountFailure failure) = 0;
    virtual void GetAccountProviders(std::shared_ptr<IPlayerAccount> playerAccount, ProvidersSuccess success,
                                     AccountFailure failure) = 0;
    virtual void DisassociateAccountFromPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                               ProviderType providerType, std::function<void()> success,
                                               AccountFailure failure) = 0;
    virtual void RequestAssociatedProviders(std::shared_ptr<IPlayerAccount> account, ProvidersSuccess success,
                                            AccountFailure failure) = 0;
    virtual void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) = 0;
};

// Keeps each provider's association flag in step with the backend's list of links and turns
// local failures into account errors. Main thread only.
class LoginController : public ILoginController {
public:
    // `baseUrl` is the account backend's address ("https://" and the host).
    LoginController(std::shared_ptr<IPlatformNetworking> networking,
                    std::shared_ptr<IPlatformIdentification> identification, std::string baseUrl);
    ~LoginController() override;

    std::shared_ptr<Logging::IPlatformLogger> logger;

    const LoginProviders& providers() const override { return registry; }
    void SetProviders(LoginProviders value) override { registry = std::move(value); }
    void Login(ProviderType providerType, ILoginProvider::SuccessCallback success, AccountFailure failure) override;
    bool Logout(ProviderType providerType) override;
    bool IsLogged(ProviderType providerType) override;
    bool IsAssociated(ProviderType providerType) override;
    bool IsWaitingLoginResponse(ProviderType providerType) override;
    bool IsEnabled(ProviderType providerType) override;
    std::string GetUserId(ProviderType providerType) override;
    engine::Task<RecoverAccountResult> RecoverAccount(ProviderType providerType) override;
    void RecoverAccount(ProviderType providerType, RecoverSuccess success, AccountFailure failure) override;
    engine::Task<AccountErrorPtr> AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount,
                                                           ProviderType providerType) override;
    void AssociateAccountToPlayer(std::shared_ptr<IPlayerAccount> playerAccount, ProviderType providerType,
                                  ProvidersSuccess success, AccountFailure failure) override;
    void GetAccountProviders(std::shared_ptr<IPlayerAccount> playerAccount, ProvidersSuccess success,
                             AccountFailure failure) override;
    void DisassociateAccountFromPlayer(std::shared_ptr<IPlayerAccount> playerAccount, ProviderType providerType,
                                       std::function<void()> success, AccountFailure failure) override;
    void RequestAssociatedProviders(std::shared_ptr<IPlayerAccount> account, ProvidersSuccess success,
                                    AccountFailure failure) override;
    void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) override;

    // "/providers/{name}/accounts" and "/accounts/{id}/providers" under the base address.
    std::string ProviderAccountsRoute(const std::string& providerName) const;
    std::string AccountProvidersRoute(const std::string& accountId) const;

private:
    std::shared_ptr<ILoginProvider> Find(ProviderType providerType) const;
    // The registered, enabled provider with a logged-in user, else the failure is reported.
    std::shared_ptr<ILoginProvider> UsableProvider(ProviderType providerType, const AccountFailure& failure);
    void FetchProviders(const std::shared_ptr<IPlayerAccount>& account,
                        std::function<void(const std::vector<Entities::Provider>&)> success, AccountFailure failure);
    ProviderTypeList ParseProviderNames(const std::vector<Entities::Provider>& links) const;
    std::vector<ProviderUserInfo> ParseProviderLinks(const std::vector<Entities::Provider>& links) const;
    void UpdateAssociations(const std::vector<ProviderUserInfo>& links);
    void LogWarning(const std::string& text) const;
    void LogError(const std::string& text) const;
    // How a failed reply is put: the network text with the status after it, and the parse
    // failure's own text after the generic one.
    struct FailureWording {
        bool statusInText = true;
        bool parseDetail = false;
    };
    // Reports a failed or unreadable reply to `failure`; true when it did (the reply is done with).
    template <class Response>
    static bool ReportFailedReply(Networking::IPlatformNetworkResponse<Response>& response,
                                  const AccountFailure& failure, FailureWording wording);
    // The default wording. An overload, not a default argument: clang does not accept a default
    // argument that needs the nested type's member initializers inside the class itself.
    template <class Response>
    static bool ReportFailedReply(Networking::IPlatformNetworkResponse<Response>& response,
                                  const AccountFailure& failure) {
        return ReportFailedReply(response, failure, FailureWording{});
    }

    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::string baseUrl;
    LoginProviders registry;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Account
