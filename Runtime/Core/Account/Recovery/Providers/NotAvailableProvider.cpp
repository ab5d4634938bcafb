/*
 * Stands in for a login service the platform lacks: each call defined here first logs an error
 * under the class name and then gives a negative or empty answer, so the caller needs no special
 * case.
 */
#include "Runtime/Core/Account/Recovery/Providers/NotAvailableProvider.h"

#include "Runtime/Core/Logging/IPlatformLogger.h"

namespace Orvane::Platform::Account {

NotAvailableProvider::NotAvailableProvider(std::shared_ptr<Logging::IPlatformLogger> logger, std::string className)
    : logger(std::move(logger)), className(std::move(className)) {}

void NotAvailableProvider::LogNotAvailable() const {
    // A null logger only drops the message; the caller still gets its answer.
    if (logger) logger->LogError(className + ": Not available for the current platform");
}

void NotAvailableProvider::Login(SuccessCallback /*success*/, FailureCallback failure) {
    LogNotAvailable();
    // The failure callback runs before Login returns, and the success callback is dropped
    // uncalled.
    if (failure) failure("Login not available for the current platform");
}

bool NotAvailableProvider::Logout() {
    LogNotAvailable();
    return false;
}

bool NotAvailableProvider::IsLogged() {
    LogNotAvailable();
    return false;
}

bool NotAvailableProvider::IsWaitingLoginResponse() {
    LogNotAvailable();
    return false;
}

std::optional<std::string> NotAvailableProvider::GetUserId() {
    LogNotAvailable();
    return std::nullopt;
}

std::optional<std::string> NotAvailableProvider::GetUserToken() {
    LogNotAvailable();
    return std::nullopt;
}

std::optional<std::string> NotAvailableProvider::GetProviderName() {
    LogNotAvailable();
    return std::nullopt;
}

}  // namespace Orvane::Platform::Account
