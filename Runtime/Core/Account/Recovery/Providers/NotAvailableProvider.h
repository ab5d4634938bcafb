#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "Runtime/Core/Persistency/FilePersistency.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}
namespace Orvane::Platform::ApplicationEvents {
class IPlatformApplicationEvents;
}

namespace Orvane::Platform::Account {

// A provider whose service does not exist on this platform: it is never enabled, every login
// fails and every query logs that it is not available.
class NotAvailableProvider : public ILoginProvider {
public:
    explicit NotAvailableProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                                  std::string className = "NotAvailableProvider");

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override;
    bool IsLogged() override;
    bool IsWaitingLoginResponse() override;
    bool IsEnabled() override { return false; }
    std::optional<std::string> GetUserId() override;
    std::optional<std::string> GetUserToken() override;
    std::optional<std::string> GetProviderName() override;

protected:
    void LogNotAvailable() const;

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::string className;
};

// Game Center exists only on Apple devices; it still names itself.
class GameCenterProvider : public NotAvailableProvider {
public:
    explicit GameCenterProvider(std::shared_ptr<Logging::IPlatformLogger> logger)
        : NotAvailableProvider(std::move(logger), "GameCenterProvider") {}
    std::optional<std::string> GetProviderName() override { return "gamecenter"; }
};

// Sign in with Apple is not offered on Android; of its services only the logger is kept.
class SignInWithAppleProvider : public NotAvailableProvider {
public:
    explicit SignInWithAppleProvider(std::shared_ptr<Logging::IPlatformLogger> logger)
        : NotAvailableProvider(std::move(logger), "SignInWithAppleProvider") {}
    SignInWithAppleProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                            std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> /*applicationEvents*/,
                            std::shared_ptr<Orvane::Persistency::IFilePersistency> /*persistence*/)
        : SignInWithAppleProvider(std::move(logger)) {}
};

}  // namespace Orvane::Platform::Account
