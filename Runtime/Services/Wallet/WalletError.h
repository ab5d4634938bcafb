#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Platform::Wallet {

enum class WalletErrorType : std::int32_t {
    UnknownCurrencyType = 0,
    InvalidCurrencyAmount = 1,
    NotInitialized = 2,
    InsufficientFunds = 3,
    UnknownConversionRate = 4,
    NetworkResponseError = 5,
};

std::string ToString(WalletErrorType type);

// A failed wallet operation: what went wrong and why.
class WalletError {
public:
    WalletError(WalletErrorType type, std::string reason) : Error(type), Reason(std::move(reason)) {}
    // Matches the code against the type names ignoring case. A code that names no type (such as
    // "ResponseError" from the network conversion) still makes an error, as `NetworkResponseError`.
    WalletError(std::string_view code, std::string reason);

    // "{type}: {reason}".
    std::string ToString() const;

    WalletErrorType Error;
    std::string Reason;
};

}  // namespace Orvane::Platform::Wallet
