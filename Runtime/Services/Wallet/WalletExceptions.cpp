/*
 * Builds the message texts of the wallet's local exceptions.
 */
#include "Runtime/Services/Wallet/WalletExceptions.h"

#include "engine/text/Format.h"

namespace Orvane::Platform::Wallet {

NonExistingCurrencyException::NonExistingCurrencyException(const std::string& type)
    : KeyNotFoundException("Currency type " + type + " does not exist.") {}

InvalidCurrencyAmountException::InvalidCurrencyAmountException(std::int64_t amount)
    : InvalidArgumentException(engine::Format("Currency amount {0} is invalid.", amount)) {}

// Returns the exception instead of throwing it; the caller writes `throw` itself, so the jump
// stays visible where it happens.
SystemException ConversionFailure(const std::string& source, const std::string& destination) {
    return SystemException("Cannot convert from currency '" + source + "' to currency '" + destination + "'");
}

}  // namespace Orvane::Platform::Wallet
