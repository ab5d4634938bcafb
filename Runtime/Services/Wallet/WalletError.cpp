/*
 * Translates wallet error types to and from their names, using one table for both directions.
 */
#include "Runtime/Services/Wallet/WalletError.h"

#include <array>

#include "Runtime/Core/Utilities/EnumNames.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Wallet {

namespace {
// The order must follow the enum's values, since the position gives the type: index 3 is
// "InsufficientFunds", value 3.
constexpr std::array<std::string_view, 6> kNames{
    "UnknownCurrencyType", "InvalidCurrencyAmount", "NotInitialized",
    "InsufficientFunds",   "UnknownConversionRate", "NetworkResponseError"};
}

std::string ToString(WalletErrorType type) { return Utilities::EnumName(kNames, type); }

WalletError::WalletError(std::string_view code, std::string reason)
    : Error(Utilities::EnumParseIgnoreCase<WalletErrorType>(kNames, code)
                .value_or(WalletErrorType::NetworkResponseError)),
      Reason(std::move(reason)) {}

// The qualifier is needed: inside the class a plain `ToString` finds this member, not the free
// function.
std::string WalletError::ToString() const { return engine::Format("{0}: {1}", Wallet::ToString(Error), Reason); }

}  // namespace Orvane::Platform::Wallet
