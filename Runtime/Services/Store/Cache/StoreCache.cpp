/*
 * Finds cached products by a linear scan and prices by map lookup, and lowers supply in the shared
 * product itself.
 */
#include "Runtime/Services/Store/Cache/StoreCache.h"

#include <cstdint>
#include <limits>

#include "Runtime/Services/Store/Exceptions/ProductNotFound.h"

namespace Orvane::Platform::Store::Cache {

// Null entries are skipped, and missing or empty content ends in the throw just as an unknown id
// does.
std::shared_ptr<Entities::IReadOnlyProduct> StoreCache::GetProduct(const std::string& productId) const {
    if (content) {
        for (const auto& product : content->Products) {
            if (product && product->Id == productId) return product;
        }
    }
    throw Exceptions::ProductNotFound(productId);
}

std::vector<std::shared_ptr<Entities::IReadOnlyProduct>> StoreCache::GetAllProducts() const {
    if (!content) return {};
    return content->Products;
}

void StoreCache::DecreaseProductSupply(const std::string& productId) {
    // The product was made writable by the store; the const view is the game's.
    const auto product = std::const_pointer_cast<Entities::Product>(GetProduct(productId));
    // Supply may go below zero: 0 becomes -1. Only the smallest 32-bit value stays as it is, since
    // lowering it would overflow.
    if (product->Supply > std::numeric_limits<std::int32_t>::min()) --product->Supply;
}

std::shared_ptr<Entities::IReadOnlyLocalizedPrice> StoreCache::GetProductLocalizedPrice(
    const std::string& productSku) const {
    // A lookup with find adds no entry for an unknown SKU; operator[] would, and does not compile
    // in a const method.
    const auto it = localizedPrices.find(productSku);
    return it == localizedPrices.end() ? nullptr : it->second;
}

}  // namespace Orvane::Platform::Store::Cache
