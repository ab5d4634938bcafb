/*
 * Keeps the sign-in providers and routes logins and logouts to the one of the requested type. The
 * id of a fresh sign-in is stored in the preferences, handed back to its provider at the next
 * construction and deleted on logout.
 */
#include "Core/Runtime/Providers/AccountProviderService.h"

#include <algorithm>
#include <cctype>

#include "Core/Runtime/PreferenceKeys.h"
#include "Core/Runtime/Providers/AccountProviders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

AccountProviderService::AccountProviderService(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger) {
    _providers.push_back(std::make_shared<AccountFacebookProvider>(std::move(logger)));
    _providers.push_back(std::make_shared<AccountGooglePlayProvider>());
    // Each provider starts with its own stored id, or with an empty text when none was saved.
    for (const auto& provider : _providers) provider->Initialize(LoadProviderId(provider->Type()));
}

std::vector<AccountProviderType> AccountProviderService::AvailableProviders() const {
    std::vector<AccountProviderType> types;
    for (const auto& provider : _providers) types.push_back(provider->Type());
    return types;
}

// Returns null for a type that is not registered; Login and Logout both turn that into a failure
// callback.
std::shared_ptr<IAccountProvider> AccountProviderService::Find(AccountProviderType providerType) const {
    for (const auto& provider : _providers)
        if (provider->Type() == providerType) return provider;
    return nullptr;
}

void AccountProviderService::Login(AccountProviderType providerType,
                                   std::function<void(const std::string&, const std::string&)> success,
                                   std::function<void()> failure, std::function<void()> cancel) {
    auto provider = Find(providerType);
    if (!provider) {
        // Nothing can sign in for this type: the caller hears of it as a failed sign-in.
        engine::Log::Error("No account provider is registered for {0}.", ToString(providerType));
        if (failure) failure();
        return;
    }
    // An existing sign-in answers at once, before Login returns, and writes nothing to the
    // preferences.
    if (provider->IsLogged()) {
        if (success) success(provider->GetLoggedId(), provider->GetAccessToken());
        return;
    }
    // The success step holds its provider, not the service, which may be gone by the answer.
    provider->Login(
        [held = provider, providerType, success = std::move(success)] {
            // The id is stored before the caller is told, so the success callback can already rely
            // on the saved value.
            const std::string id = held->GetLoggedId();
            StoreProviderData(providerType, id);
            if (success) success(id, held->GetAccessToken());
        },
        std::move(failure), std::move(cancel));
}

void AccountProviderService::Logout(AccountProviderType providerType, std::function<void(std::string)> failure) {
    if (auto provider = Find(providerType)) {
        provider->Logout(std::move(failure));
    } else if (failure) {
        failure("No account provider is registered for " + ToString(providerType) + ".");
    }
    // The stored id is removed even when no provider was found or the logout reports a failure, so
    // the next start does not load it.
    engine::Prefs::DeleteKey(BuildProviderIdKey(providerType));
    engine::Prefs::Save();
}

std::string AccountProviderService::LoadProviderId(AccountProviderType providerType) {
    return engine::Prefs::GetString(BuildProviderIdKey(providerType), "");
}

std::string AccountProviderService::BuildProviderIdKey(AccountProviderType providerType) {
    std::string name = ToString(providerType);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF. A type that ToString names "Facebook" gets the key
    // "account_provider::ProviderId::facebook".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::string(Core::PreferenceKeys::AccountProvider) + "::ProviderId::" + name;
}

void AccountProviderService::StoreProviderData(AccountProviderType providerType, const std::string& providerId) {
    engine::Prefs::SetString(BuildProviderIdKey(providerType), providerId);
    engine::Prefs::Save();
}
