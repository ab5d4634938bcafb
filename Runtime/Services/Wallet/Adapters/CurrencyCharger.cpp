/*
 * Checks and spends a set of currency amounts in two passes over the cache, so a shortfall or
 * failure found in the first pass leaves every balance untouched and reports nothing.
 */
#include "Runtime/Services/Wallet/Adapters/CurrencyCharger.h"

namespace Orvane::Platform::Wallet::Adapters {

bool CurrencyCharger::HasEnoughCurrency(const Store::Entities::CurrencyAmounts& currencies) {
    for (const auto& [type, amount] : currencies) {
        if (!cache->CanSpendCurrency(type, amount)) return false;
    }
    return true;
}

bool CurrencyCharger::SpendCurrencies(const Store::Entities::CurrencyAmounts& currencies, const std::string& reason) {
    if (!HasEnoughCurrency(currencies)) return false;
    for (const auto& [type, amount] : currencies) {
        cache->SpendCurrency(type, amount);
        // Read after the spend: 30 spent from 100 reports 70.
        analyticsSender->SpendCurrency(type, amount, cache->Currency(type), reason);
    }
    return true;
}

}  // namespace Orvane::Platform::Wallet::Adapters
