#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/IWalletCache.h"

namespace Orvane::Platform::Wallet::Adapters {

// Lets the store check and spend balances of the wallet's local cache; it never calls the
// backend. The cache's failures (an unknown type, a negative amount) reach the store as raised.
class CurrencyCharger : public Store::ICharger {
public:
    CurrencyCharger(std::shared_ptr<Cache::IWalletCache> cache, std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender)
        : cache(std::move(cache)), analyticsSender(std::move(analyticsSender)) {}

    // Spends nothing unless every amount can be spent; each spend is reported with its reason.
    bool SpendCurrencies(const Store::Entities::CurrencyAmounts& currencies, const std::string& reason) override;
    // Stops at the first amount the balance does not cover; an empty map is enough.
    bool HasEnoughCurrency(const Store::Entities::CurrencyAmounts& currencies) override;

private:
    std::shared_ptr<Cache::IWalletCache> cache;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
};

}  // namespace Orvane::Platform::Wallet::Adapters
