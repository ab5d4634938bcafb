/*
 * Splits the account interface in two: questions about providers are answered at once, mostly from
 * two sets, while calls that would reach a provider only store their callbacks in lists. Nothing
 * in the class runs a stored callback, so the code under test stays waiting until the test picks
 * an entry and calls its success or failure. Running one leaves the sets as they were; a test that
 * wants later answers to reflect a new link changes the set itself.
 */
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"

// The platform account manager as the game sees it, answering from sets the test fills. The
// provider calls are kept so the test can answer them with success or an error.
class FakeAccountManager : public Orvane::Platform::Account::IPlatformAccountManager {
public:
    using ProviderType = Orvane::Platform::Account::ProviderType;

    struct Association {
        ProviderType provider;
        std::function<void()> success;
        std::function<void(const Orvane::Platform::Account::AccountAssociationError&)> failure;
    };
    struct Disassociation {
        ProviderType provider;
        std::function<void()> success;
        std::function<void(const Orvane::Platform::Account::AccountDisassociationError&)> failure;
    };
    struct Recovery {
        ProviderType provider;
        std::function<void(std::shared_ptr<Orvane::Platform::IPlatformPlayer>)> success;
        std::function<void(const Orvane::Platform::Account::AccountRecoveryError&)> failure;
    };

    void CreateOrAuthenticate(
        std::function<void(const Orvane::Platform::Account::IPlatformAuthenticationResult&)> callback) override {
        // Authentication takes one callback instead of a success and failure pair, so the bare
        // function is stored without a struct.
        authentications.push_back(std::move(callback));
    }
    void AssociateAccountWithProvider(
        ProviderType providerType, std::function<void()> success,
        std::function<void(const Orvane::Platform::Account::AccountAssociationError&)> failure) override {
        // The braces fill the struct by position, so its fields must stay in the order provider,
        // success, failure.
        associations.push_back({providerType, std::move(success), std::move(failure)});
    }
    void DisassociateAccountFromProvider(
        ProviderType providerType, std::function<void()> success,
        std::function<void(const Orvane::Platform::Account::AccountDisassociationError&)> failure) override {
        disassociations.push_back({providerType, std::move(success), std::move(failure)});
    }
    void RecoverAccountFromProvider(
        ProviderType providerType, std::function<void(std::shared_ptr<Orvane::Platform::IPlatformPlayer>)> success,
        std::function<void(const Orvane::Platform::Account::AccountRecoveryError&)> failure) override {
        recoveries.push_back({providerType, std::move(success), std::move(failure)});
    }
    void LoadAssociatedProviders(
        std::function<void(const std::vector<ProviderType>&)> success,
        std::function<void(const Orvane::Platform::Account::IProviderAssociationLoadError&)>) override {
        // Runs before the call returns, with the providers in the set's sorted order; an empty set
        // gives an empty vector, and the failure callback is never used.
        if (success) success(std::vector<ProviderType>(associated.begin(), associated.end()));
    }
    // Reports success but leaves `associated` alone, so IsAssociated answers the same afterwards.
    bool Logout(ProviderType) override { return true; }
    bool IsLogged(ProviderType) override { return false; }
    bool IsAssociated(ProviderType providerType) override {
        // Recorded before the lookup and with repeats kept: IsAssociated and then
        // IsProviderEnabled for one provider leave two equal entries.
        asked.push_back(providerType);
        return associated.contains(providerType);
    }
    bool IsProviderEnabled(ProviderType providerType) override {
        asked.push_back(providerType);
        return enabled.contains(providerType);
    }

    std::set<ProviderType> enabled;
    std::set<ProviderType> associated;
    // Every provider type the list questions were asked about, in order.
    std::vector<ProviderType> asked;
    std::vector<std::function<void(const Orvane::Platform::Account::IPlatformAuthenticationResult&)>> authentications;
    std::vector<Association> associations;
    std::vector<Disassociation> disassociations;
    std::vector<Recovery> recoveries;
};
