#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/Recovery/Providers/DummyProviderLoginViewController.h"
#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "Runtime/Core/Persistency/FilePersistency.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Account {

// A development provider: the identity is an e-mail address typed into a popup, bound to the
// install in "platform_dummy_provider.json" until logout.
class DummyProvider : public ILoginProvider {
public:
    static constexpr const char* PopupTitle = "Dummy Email";

    // Reads the bound identity from the file; without a persistence nothing is kept.
    explicit DummyProvider(std::shared_ptr<Orvane::Persistency::IFilePersistency> persistence,
                           std::shared_ptr<Logging::IPlatformLogger> logger = nullptr);

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override;
    bool IsLogged() override { return playerInfo.has_value(); }
    bool IsWaitingLoginResponse() override { return waitingLoginResponse; }
    bool IsEnabled() override { return true; }
    std::optional<std::string> GetUserId() override;
    std::optional<std::string> GetUserToken() override;
    std::optional<std::string> GetProviderName() override { return "dummyemail"; }

    // The open popup's controller, or null (tests).
    EngineBinding::DummyProviderLoginViewController* ViewController() const { return viewController.get(); }

private:
    void Bind(const std::string& email, const std::string& token);

    std::shared_ptr<Orvane::Persistency::IFilePersistency> persistence;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<PlayerInfoFromProvider> playerInfo;
    bool waitingLoginResponse = false;
    std::unique_ptr<EngineBinding::DummyProviderLoginViewController> viewController;
};

}  // namespace Orvane::Platform::Account
