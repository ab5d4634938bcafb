/*
 * Answers provider queries straight from public fields and appends each request to a public list
 * in call order. Callbacks are moved into the records and never run here, so a sign-in or unlink
 * stays pending until the test picks its record and calls one. Nothing ties the answers to the
 * requests: an unlink leaves the associated list as it was.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Core/Runtime/IAccountRetrievalFacade.h"

// An account-retrieval facade that answers with the provider lists the test sets, records the
// recoveries, sign-ins and unlinks it is asked for and does nothing else; the test runs a recorded
// sign-in's or unlink's callbacks itself.
class RecordingAccountRetrievalFacade : public IAccountRetrievalFacade {
public:
    // One sign-in request. A callback the caller left empty stays empty here, and calling it
    // throws std::bad_function_call.
    struct Login {
        AccountProviderType type = AccountProviderType::Null;
        std::string playerId;
        std::function<void(const PlayerLoginData&)> recoverAccountConfirmation;
        std::function<void()> failure;
        std::function<void()> cancellation;
    };
    struct Disassociation {
        std::string playerId;
        AccountProviderType type = AccountProviderType::Null;
        std::function<void()> mustLogoutOnProvider;
    };

    // Hands out a reference to the field, so a later change by the test shows through it; the
    // three lists below are returned as copies.
    const std::map<AccountProviderType, std::string>& ProviderNames() const override { return names; }
    std::vector<AccountProviderType> AllProviders() const override { return all; }
    std::vector<AccountProviderType> AvailableProviders() const override { return available; }
    std::vector<AccountProviderType> AssociatedProviders() const override { return associated; }
    void RecoverAccount(AccountProviderType providerType, const PlayerLoginData& player) override {
        recoveries.emplace_back(providerType, player);
    }
    void LoginWithProvider(AccountProviderType providerType, const std::string& existingPlayerId,
                           std::function<void(const PlayerLoginData&)> recoverAccountConfirmationCallback,
                           std::function<void()> failureCallback, std::function<void()> cancellationCallback) override {
        // The braces fill Login in declaration order. Failure and cancellation have the same type,
        // so swapping them would still compile and make the test run the wrong one.
        logins.push_back({providerType, existingPlayerId, std::move(recoverAccountConfirmationCallback),
                          std::move(failureCallback), std::move(cancellationCallback)});
    }
    void DisassociateProvider(const std::string& playerId, AccountProviderType provider,
                              std::function<void()> mustLogoutOnProviderCallback) override {
        // The player id comes first here, while a sign-in takes the provider first; the field
        // order of Disassociation follows this method's parameters.
        disassociations.push_back({playerId, provider, std::move(mustLogoutOnProviderCallback)});
    }

    std::map<AccountProviderType, std::string> names;
    // The three lists are independent: a provider may be set as available or associated without
    // being in `all`.
    std::vector<AccountProviderType> all;
    std::vector<AccountProviderType> available;
    std::vector<AccountProviderType> associated;
    std::vector<std::pair<AccountProviderType, PlayerLoginData>> recoveries;
    std::vector<Login> logins;
    std::vector<Disassociation> disassociations;
};
