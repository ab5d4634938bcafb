#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/PlatformServiceFactory.h"

// The SDK's own services, with the account manager talking to an account backend on this machine
// (the headless game's, or a whole-road test's).
class LocalAccountsFactory : public Orvane::Platform::PlatformServiceFactory {
public:
    explicit LocalAccountsFactory(std::string accountsUrl) : accountsUrl(std::move(accountsUrl)) {}
    std::shared_ptr<Orvane::Platform::Account::PlatformAccountManager> CreateAccountManager(
        AccountManagerArguments arguments) override {
        auto services = AccountManagerServices(std::move(arguments));
        services.baseUrl = accountsUrl;
        return std::make_shared<Orvane::Platform::Account::PlatformAccountManager>(std::move(services));
    }

private:
    std::string accountsUrl;
};
