/*
 * Earns each currency in the cache and then reports it with the balance read back, so the event
 * carries the total after the credit; null entries are skipped.
 */
#include "Runtime/Services/Wallet/Adapters/CurrencyGiver.h"

namespace Orvane::Platform::Wallet::Adapters {

void CurrencyGiver::Give(const std::string& kind, const Currencies& currencies) {
    for (const auto& currency : currencies) {
        if (!currency) continue;
        cache->EarnCurrency(currency->Type, currency->Amount);
        analyticsSender->EarnCurrency(currency->Type, currency->Amount, cache->Currency(currency->Type), kind);
    }
}

}  // namespace Orvane::Platform::Wallet::Adapters
