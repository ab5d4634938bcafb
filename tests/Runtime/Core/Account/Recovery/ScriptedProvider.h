/*
 * Stands in for a real login provider: the public fields are the script, and the methods read them
 * and count the calls. Login() answers before it returns, so there is no waiting state to
 * simulate.
 */
#pragma once

#include <optional>
#include <string>

#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"

// A login provider whose answers the test sets: enabled, logged in, its id and token, and how
// the next login ends (at once).
class ScriptedProvider : public Orvane::Platform::Account::ILoginProvider {
public:
    ScriptedProvider(std::string name, std::optional<std::string> userId, std::optional<std::string> token = "tok")
        : name(std::move(name)), userId(std::move(userId)), token(std::move(token)) {}

    void Login(SuccessCallback success, FailureCallback failure) override {
        ++logins;
        // A scripted failure leaves `logged` as it was, so a provider that was logged in stays so.
        // The attempt is counted either way.
        if (loginFailure) {
            if (failure) failure(*loginFailure);
            return;
        }
        logged = true;
        // A missing id or token reaches the callback as "", while the getters still return
        // nullopt.
        if (success) success(Orvane::Platform::Account::PlayerInfoFromProvider(userId.value_or(""), token.value_or("")));
    }
    bool Logout() override {
        ++logouts;
        logged = false;
        return true;
    }
    bool IsLogged() override { return logged; }
    bool IsWaitingLoginResponse() override { return false; }
    bool IsEnabled() override { return enabled; }
    std::optional<std::string> GetUserId() override { return userId; }
    std::optional<std::string> GetUserToken() override { return token; }
    std::optional<std::string> GetProviderName() override { return name; }

    std::string name;
    std::optional<std::string> userId;
    std::optional<std::string> token;
    bool enabled = true;
    bool logged = true;
    std::optional<std::string> loginFailure;
    int logins = 0;
    int logouts = 0;
};
