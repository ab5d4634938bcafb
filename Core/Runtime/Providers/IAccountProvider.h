#pragma once

#include <functional>
#include <string>

#include "Core/Runtime/AccountProviderType.h"

// One social sign-in as an account provider: whether the player is signed in, the player's id
// there and an access token, and the interactive sign-in and sign-out. Main thread only.
class IAccountProvider {
public:
    virtual ~IAccountProvider() = default;

    virtual AccountProviderType Type() const = 0;
    // The player's id at the provider while signed in, else "".
    virtual std::string GetLoggedId() = 0;
    // Calls exactly one of the three (or none where the provider's sign-in gives no answer).
    virtual void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> cancel) = 0;
    virtual void Logout(std::function<void(std::string)> failure) = 0;
    virtual bool IsLogged() = 0;
    // The id stored for the provider ("" when none).
    virtual void Initialize(const std::string& providerId) = 0;
    virtual std::string GetAccessToken() = 0;
};
