#pragma once

#include <optional>
#include <string>

#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"

namespace Orvane::Platform::Store::Providers::Utils {

// The purchase record that follows every successful purchase, with the product's cost in game
// currency: a currency product costs its price, a real-money product its SKU's reference price
// over the refund conversion's real-money value, rounded half to even.
class PurchaseInfoEvent {
public:
    static void Send(Analytics::IAnalyticsSender& analyticsSender, const Cache::IStoreCache& cache,
                     const Entities::IReadOnlyProduct& product, const std::string& purchaseId,
                     const std::string& transactionId);

    // An empty map when real money is not priced (a refund value of 0 or less); the price's own
    // currencies, as they are (possibly none), for a currency product.
    static std::optional<Entities::CurrencyAmounts> ConvertReferencePriceToCurrency(
        const Cache::IReadOnlyStoreCache& cache, const Entities::IReadOnlyProduct& product);
    // The same for the cached product of that id; none when the content no longer lists it.
    static std::optional<Entities::CurrencyAmounts> ConvertReferencePriceToCurrency(
        const Cache::IReadOnlyStoreCache& cache, const std::string& productId);
};

}  // namespace Orvane::Platform::Store::Providers::Utils
