/*
 * Runs every check that can throw first, then spends the source and last credits the destination,
 * so that a refused spend leaves both balances as they were.
 */
#include "Runtime/Services/Wallet/WalletCurrencyConverter.h"

#include <limits>

#include "Runtime/Services/Wallet/WalletExceptions.h"

namespace Orvane::Platform::Wallet {

void WalletCurrencyConverter::CheckRate(const std::string& source, const std::string& destination) const {
    if (!conversionCalculator->CanConvertCurrency(source, destination)) throw ConversionFailure(source, destination);
}

void WalletCurrencyConverter::CheckCanExchange(const std::string& source, const std::string& destination,
                                               std::int64_t received) const {
    // The balance is discarded; the call is made for the exception it raises on an unknown source.
    walletCache->Currency(source);
    const std::int64_t balance = walletCache->Currency(destination);
    // Subtracting from the maximum avoids the overflow that adding would cause. With 10 to
    // receive, a balance of max - 10 passes and max - 9 throws. The test for a positive amount
    // comes first because max minus a negative number would itself overflow.
    if (received > 0 && balance > std::numeric_limits<std::int64_t>::max() - received) throw OverflowException();
}

bool WalletCurrencyConverter::ConvertTo(std::int64_t destinationAmount, const std::string& source,
                                        const std::string& destination) {
    CheckRate(source, destination);
    const std::int64_t price = conversionCalculator->GetPriceForAmount(source, destination, destinationAmount);
    CheckCanExchange(source, destination, destinationAmount);
    if (!walletCache->SpendCurrency(source, price)) return false;
    walletCache->EarnCurrency(destination, destinationAmount);
    return true;
}

bool WalletCurrencyConverter::ConvertFrom(std::int64_t sourceAmount, const std::string& source,
                                          const std::string& destination) {
    CheckRate(source, destination);
    const std::int64_t result = conversionCalculator->GetConversionResult(source, destination, sourceAmount);
    CheckCanExchange(source, destination, result);
    if (!walletCache->SpendCurrency(source, sourceAmount)) return false;
    walletCache->EarnCurrency(destination, result);
    return true;
}

}  // namespace Orvane::Platform::Wallet
