#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::Platform::Account {

enum class AccountAssociationErrorType : std::int32_t {
    LoginWithProviderFailed = 0,
    InternalError = 1,
    ProviderAlreadyAssociatedWithAnotherAccount = 2,
};

enum class AccountDisassociationErrorType : std::int32_t { InternalError = 0 };

enum class AccountRecoveryErrorType : std::int32_t {
    NoAccountFound = 0,
    LoginWithProviderFailed = 1,
    InternalError = 2,
};

// An account call's failure: an HTTP-like status code and a message.
class IPlatformAccountError {
public:
    virtual ~IPlatformAccountError() = default;
    virtual std::int32_t Code() const = 0;
    virtual const std::string& Message() const = 0;
};

class IPlatformAccountCreationError : public virtual IPlatformAccountError {};
class IPlatformAccountAuthenticationError : public virtual IPlatformAccountError {};

class IPlatformAssociateAccountError {
public:
    virtual ~IPlatformAssociateAccountError() = default;
    virtual std::int32_t Code() const = 0;
    virtual const std::string& Message() const = 0;
};

class PlatformAccountError : public IPlatformAccountCreationError, public IPlatformAccountAuthenticationError {
public:
    PlatformAccountError() = default;
    PlatformAccountError(std::int32_t code, std::string msg) : code(code), message(std::move(msg)) {}

    std::int32_t Code() const override { return code; }
    const std::string& Message() const override { return message; }
    void SetCode(std::int32_t value) { code = value; }
    void SetMessage(std::string value) { message = std::move(value); }

private:
    std::int32_t code = 0;
    std::string message;
};

class IAccountAssociationError {
public:
    virtual ~IAccountAssociationError() = default;
    virtual AccountAssociationErrorType ErrorType() const = 0;
    virtual const std::string& Message() const = 0;
    virtual const std::optional<std::string>& AlreadyAssociatedAccountId() const = 0;
    virtual void SetAlreadyAssociatedAccountId(std::optional<std::string> id) = 0;
};

class AccountAssociationError : public IAccountAssociationError {
public:
    AccountAssociationErrorType ErrorType() const override { return errorType; }
    const std::string& Message() const override { return message; }
    const std::optional<std::string>& AlreadyAssociatedAccountId() const override { return alreadyAssociatedAccountId; }
    void SetErrorType(AccountAssociationErrorType value) { errorType = value; }
    void SetMessage(std::string value) { message = std::move(value); }
    void SetAlreadyAssociatedAccountId(std::optional<std::string> id) override {
        alreadyAssociatedAccountId = std::move(id);
    }

private:
    AccountAssociationErrorType errorType = AccountAssociationErrorType::LoginWithProviderFailed;
    std::string message;
    std::optional<std::string> alreadyAssociatedAccountId;
};

class IAccountDisassociationError {
public:
    virtual ~IAccountDisassociationError() = default;
    virtual AccountDisassociationErrorType ErrorType() const = 0;
    virtual const std::string& Message() const = 0;
};

class AccountDisassociationError : public IAccountDisassociationError {
public:
    AccountDisassociationError() = default;
    AccountDisassociationError(AccountDisassociationErrorType type, std::string message)
        : errorType(type), message(std::move(message)) {}
    // An internal error carrying the account error's message.
    explicit AccountDisassociationError(const IPlatformAccountError& accountError)
        : errorType(AccountDisassociationErrorType::InternalError), message(accountError.Message()) {}

    AccountDisassociationErrorType ErrorType() const override { return errorType; }
    const std::string& Message() const override { return message; }
    void SetErrorType(AccountDisassociationErrorType value) { errorType = value; }
    void SetMessage(std::string value) { message = std::move(value); }

private:
    AccountDisassociationErrorType errorType = AccountDisassociationErrorType::InternalError;
    std::string message;
};

class IAccountRecoveryError {
public:
    virtual ~IAccountRecoveryError() = default;
    virtual AccountRecoveryErrorType ErrorType() const = 0;
    virtual const std::string& Message() const = 0;
};

class AccountRecoveryError : public IAccountRecoveryError {
public:
    AccountRecoveryErrorType ErrorType() const override { return errorType; }
    const std::string& Message() const override { return message; }
    void SetErrorType(AccountRecoveryErrorType value) { errorType = value; }
    void SetMessage(std::string value) { message = std::move(value); }

private:
    AccountRecoveryErrorType errorType = AccountRecoveryErrorType::NoAccountFound;
    std::string message;
};

class IProviderAssociationLoadError {
public:
    virtual ~IProviderAssociationLoadError() = default;
    virtual const std::string& Message() const = 0;
};

class ProviderAssociationLoadError : public IProviderAssociationLoadError {
public:
    const std::string& Message() const override { return message; }
    void SetMessage(std::string value) { message = std::move(value); }

private:
    std::string message;
};

// Status codes reported for recovery and association failures.
struct AccountErrorTypes {
    // NoAccountFound 1003, LoginWithProviderFailed 1002, InternalError 1001; otherwise -1.
    static std::int32_t ToStatusCode(AccountRecoveryErrorType type);
    // LoginWithProviderFailed 1102, InternalError 1101, ProviderAlreadyAssociatedWithAnotherAccount 1103;
    // otherwise -1.
    static std::int32_t ToStatusCode(AccountAssociationErrorType type);
};

}  // namespace Orvane::Platform::Account
