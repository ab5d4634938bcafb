#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Account {

// An identity made from the install's device identifier.
class DeviceIdProvider : public ILoginProvider {
public:
    static constexpr const char* PlaceholderToken = "devid";

    DeviceIdProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                     std::shared_ptr<IPlatformIdentification> identification)
        : logger(std::move(logger)), identification(std::move(identification)) {}

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override {
        playerInfo.reset();
        return true;
    }
    bool IsLogged() override { return playerInfo.has_value(); }
    bool IsWaitingLoginResponse() override { return false; }
    bool IsEnabled() override { return true; }
    std::optional<std::string> GetUserId() override;
    std::optional<std::string> GetUserToken() override;
    std::optional<std::string> GetProviderName() override { return "deviceid"; }

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IPlatformIdentification> identification;
    std::optional<PlayerInfoFromProvider> playerInfo;
};

// A fixed Facebook test user, always logged in.
class TestProvider : public ILoginProvider {
public:
    static const std::string& TestUserId();
    static const std::string& TestAccessToken();

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override { return true; }
    bool IsLogged() override { return true; }
    bool IsWaitingLoginResponse() override { return false; }
    bool IsEnabled() override { return true; }
    std::optional<std::string> GetUserId() override { return TestUserId(); }
    std::optional<std::string> GetUserToken() override { return TestAccessToken(); }
    std::optional<std::string> GetProviderName() override { return "facebook"; }
};

}  // namespace Orvane::Platform::Account
