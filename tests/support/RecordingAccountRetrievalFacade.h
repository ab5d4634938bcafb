#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Core/Runtime/IAccountRetrievalFacade.h"

// An account-retrieval facade that records the recoveries it is asked for and does nothing else.
class RecordingAccountRetrievalFacade : public IAccountRetrievalFacade {
public:
    const std::map<AccountProviderType, std::string>& ProviderNames() const override { return names; }
    std::vector<AccountProviderType> AllProviders() const override { return {}; }
    std::vector<AccountProviderType> AvailableProviders() const override { return {}; }
    std::vector<AccountProviderType> AssociatedProviders() const override { return {}; }
    void RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) override {
        recoveries.emplace_back(providerType, player);
    }
    void LoginWithProvider(AccountProviderType, const std::string&, std::function<void(const PlayerLoginData&)>,
                           std::function<void()>, std::function<void()>) override {}
    void DisassociateProvider(const std::string&, AccountProviderType, std::function<void()>) override {}

    std::vector<std::pair<AccountProviderType, PlayerLoginData>> recoveries;

private:
    std::map<AccountProviderType, std::string> names;
};
