#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/Providers/IAccountProvider.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"

// The registered account providers (Facebook, then Google Play) and each one's last signed-in
// id, kept in the engine's preferences. Main thread only.
class AccountProviderService {
public:
    // Registers the providers and initializes each with its stored id.
    explicit AccountProviderService(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger);

    // The registered providers' types, in registration order.
    std::vector<AccountProviderType> AvailableProviders() const;

    // A provider already signed in answers at once and stores nothing; otherwise its sign-in
    // runs, and a success stores the id before `success` gets it and the access token.
    void Login(AccountProviderType providerType,
               std::function<void(const std::string& providerId, const std::string& accessToken)> success,
               std::function<void()> failure, std::function<void()> cancel);
    // Signs the provider out and forgets its stored id, whatever the provider reports.
    void Logout(AccountProviderType providerType, std::function<void(std::string)> failure);

    static std::string LoadProviderId(AccountProviderType providerType);
    // "account_provider::ProviderId::" + the type's name in lower case.
    static std::string BuildProviderIdKey(AccountProviderType providerType);
    // Stores the id and saves the preferences at once.
    static void StoreProviderData(AccountProviderType providerType, const std::string& providerId);

private:
    // The first registered provider of the type; null when none is.
    std::shared_ptr<IAccountProvider> Find(AccountProviderType providerType) const;

    std::vector<std::shared_ptr<IAccountProvider>> _providers;
};
