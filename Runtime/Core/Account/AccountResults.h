/*
 * Carries the outcome of creating or authenticating an account to callbacks, with interfaces for
 * the receiver and concrete holders for the sender. PlatformAccountManager fills a response or an
 * error holder when a request ends, and CreateOrAuthenticate turns either into one
 * PlatformAuthenticationResult. Pointers are shared, so a receiver may keep the player, account or
 * error after the callback returns.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Account/AccountErrors.h"
#include "Runtime/Core/Account/IPlayerAccount.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform::Account {

// What `CreateOrAuthenticate` hands its caller: the player on success, the error on failure.
class IPlatformAuthenticationResult {
public:
    virtual ~IPlatformAuthenticationResult() = default;
    // Null on failure, but also on success when identification has no player; Error() is what
    // tells the two apart.
    virtual std::shared_ptr<IPlatformPlayer> Player() const = 0;
    virtual std::shared_ptr<IPlatformAccountError> Error() const = 0;
};

// The account a successful create or authenticate produced.
class IPlatformAccountResponse {
public:
    virtual ~IPlatformAccountResponse() = default;
    virtual std::shared_ptr<IPlayerAccount> Account() const = 0;
    virtual void SetAccount(std::shared_ptr<IPlayerAccount> value) = 0;
};
// Separate types keep the two callbacks apart, while the shared base lets CreateOrAuthenticate
// treat both replies with one handler.
class ICreateResponse : public virtual IPlatformAccountResponse {};
class IAuthenticateResponse : public virtual IPlatformAccountResponse {};

}  // namespace Orvane::Platform::Account

namespace Orvane::Platform::Account::Entities {

// Starts with both pointers null; CreateOrAuthenticate calls just one of the setters, by outcome.
class PlatformAuthenticationResult : public IPlatformAuthenticationResult {
public:
    std::shared_ptr<IPlatformPlayer> Player() const override { return player; }
    std::shared_ptr<IPlatformAccountError> Error() const override { return error; }
    void SetPlayer(std::shared_ptr<IPlatformPlayer> value) { player = std::move(value); }
    void SetError(std::shared_ptr<IPlatformAccountError> value) { error = std::move(value); }

private:
    std::shared_ptr<IPlatformPlayer> player;
    std::shared_ptr<IPlatformAccountError> error;
};

// One holder serves both response interfaces; the template argument decides which callback can
// take it.
template <class Interface>
class AccountResponseCallbackParams : public Interface {
public:
    explicit AccountResponseCallbackParams(std::shared_ptr<IPlayerAccount> account = nullptr)
        : account(std::move(account)) {}
    std::shared_ptr<IPlayerAccount> Account() const override { return account; }
    void SetAccount(std::shared_ptr<IPlayerAccount> value) override { account = std::move(value); }

private:
    std::shared_ptr<IPlayerAccount> account;
};
using CreateResponseCallbackParams = AccountResponseCallbackParams<ICreateResponse>;
using AuthenticateResponseCallbackParams = AccountResponseCallbackParams<IAuthenticateResponse>;

template <class Interface>
class AccountErrorCallbackParams : public Interface {
public:
    AccountErrorCallbackParams(std::int32_t code, std::string message) : code(code), message(std::move(message)) {}
    std::int32_t Code() const override { return code; }
    // The reference points into this object, so it must not outlive it.
    const std::string& Message() const override { return message; }

private:
    std::int32_t code;
    std::string message;
};
using PlatformAccountCreationErrorCallbackParams = AccountErrorCallbackParams<IPlatformAccountCreationError>;
using PlatformAccountAuthenticationErrorCallbackParams =
    AccountErrorCallbackParams<IPlatformAccountAuthenticationError>;

}  // namespace Orvane::Platform::Account::Entities
