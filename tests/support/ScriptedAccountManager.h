#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "tests/support/FakeAccount.h"

// An account manager as the SDK's services see it, whose status the test sets and whose events
// the test raises.
class ScriptedAccountManager : public Orvane::Platform::Account::IPlatformAccountManagerInternal {
public:
    engine::Event<>& OnAuthenticated() override { return authenticated; }
    engine::Event<std::shared_ptr<Orvane::Platform::Account::IPlatformAccountError>>& OnFailedToAuthenticate() override {
        return failed;
    }
    engine::Event<const Orvane::Platform::Account::IPlayerAccount&>& OnPlayerAccountDataReceived() override {
        return received;
    }
    Orvane::Platform::Account::AuthenticationStatus GetAuthenticationStatus() const override { return status; }

    // Raises the account-data event with an account of this id and token.
    void Receive(std::string id, std::optional<std::string> token = "t") {
        received.Raise(FakeAccount(std::move(id), std::move(token)));
    }

    Orvane::Platform::Account::AuthenticationStatus status = Orvane::Platform::Account::AuthenticationStatus::Authenticated;
    engine::Event<> authenticated;
    engine::Event<std::shared_ptr<Orvane::Platform::Account::IPlatformAccountError>> failed;
    engine::Event<const Orvane::Platform::Account::IPlayerAccount&> received;
};
