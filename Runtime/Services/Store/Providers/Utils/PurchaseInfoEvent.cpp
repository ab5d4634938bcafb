/*
 * Works out what a purchase cost in game currency and sends it to analytics with the ids, SKU and
 * content of the purchase. Send picks the product to price, ConvertReferencePriceToCurrency prices
 * it from the cached store content, and the helpers look up the product and its reference price.
 * Missing content or prices never stop the record; they lead to an empty cost or a zero price.
 */
#include "Runtime/Services/Store/Providers/Utils/PurchaseInfoEvent.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvane::Platform::Store::Providers::Utils {

namespace {

// C#'s Math.Round: halves go to the even neighbour (the default rounding mode of nearbyint).
// Beyond the 64-bit range the amount is clamped; no number is none.
std::int64_t RoundHalfToEven(double value) {
    // The comparisons below are false for NaN, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    // As a double this literal is 2^63, one more than the largest 64-bit integer, so equality has
    // to be clamped too.
    if (rounded >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

// Zero for a product without a real-money price, and for a SKU the content does not list or lists
// with a null entry.
double ReferencePriceOf(const Entities::IReadOnlyStoreContent& content, const Entities::IReadOnlyProduct& product) {
    if (!product.IsIap()) return 0.0;
    const auto it = content.ProductSkus.find(*product.Price->Sku);
    return it == content.ProductSkus.end() || !it->second ? 0.0 : it->second->ReferencePrice;
}

// Returns the first product with this id; null entries are skipped.
std::shared_ptr<Entities::IReadOnlyProduct> ListedProduct(const Cache::IReadOnlyStoreCache& cache,
                                                          const std::string& productId) {
    const auto content = cache.StoreContent();
    if (!content) return nullptr;
    for (const auto& product : content->Products) {
        if (product && product->Id == productId) return product;
    }
    return nullptr;
}

}  // namespace

std::optional<Entities::CurrencyAmounts> PurchaseInfoEvent::ConvertReferencePriceToCurrency(
    const Cache::IReadOnlyStoreCache& cache, const Entities::IReadOnlyProduct& product) {
    if (!product.IsIap()) {
        // No price gives no cost at all, which differs from the empty map returned below.
        if (!product.Price) return std::nullopt;
        return product.Price->Currencies;
    }
    const auto content = cache.StoreContent();
    // Also keeps the division below from dividing by zero.
    if (!content || !content->RefundConversion || content->RefundConversion->RealMoneyValue <= 0.0) {
        return Entities::CurrencyAmounts{};
    }
    // A reference price of 5 with a real-money value of 2 gives 2.5 units, rounded to 2; a price
    // of 7 gives 3.5, rounded to 4.
    const double units = ReferencePriceOf(*content, product) / content->RefundConversion->RealMoneyValue;
    Entities::CurrencyAmounts cost;
    cost[content->RefundConversion->CurrencyType] = RoundHalfToEven(units);
    return cost;
}

std::optional<Entities::CurrencyAmounts> PurchaseInfoEvent::ConvertReferencePriceToCurrency(
    const Cache::IReadOnlyStoreCache& cache, const std::string& productId) {
    const auto product = ListedProduct(cache, productId);
    if (!product) return std::nullopt;
    return ConvertReferencePriceToCurrency(cache, *product);
}

void PurchaseInfoEvent::Send(Analytics::IAnalyticsSender& analyticsSender, const Cache::IStoreCache& cache,
                             const Entities::IReadOnlyProduct& product, const std::string& purchaseId,
                             const std::string& transactionId) {
    // A catalogue product is priced as the cache lists it now; one the content no longer lists
    // (refreshed during the purchase) is priced as it was bought.
    const auto listed = product.Source.empty() ? ListedProduct(cache, product.Id) : nullptr;
    const auto cost = ConvertReferencePriceToCurrency(cache, listed ? *listed : product);

    // Without cached content the record still goes out, with a reference price of 0.
    const auto content = cache.StoreContent();
    const double referencePrice = content ? ReferencePriceOf(*content, product) : 0.0;
    const std::optional<std::string> sku = product.Price ? product.Price->Sku : std::nullopt;
    analyticsSender.PurchaseInfo(product.Id, purchaseId, sku, transactionId, product.Content, cost, referencePrice);
}

}  // namespace Orvane::Platform::Store::Providers::Utils
