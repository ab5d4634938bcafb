#pragma once

#include <optional>
#include <vector>

#include "Runtime/Services/Purchases/PurchaseEntities.h"

namespace Orvane::Platform::Purchases {

// The last product list the store reported, kept in the key-value preferences as a compact JSON
// array so the catalogue is known before the store answers on the next start.
class ProductsCache {
public:
    static constexpr const char* Key = "com.platform.purchases.cache.products";

    static void SaveProducts(const std::vector<Product>& products);
    // None when nothing is cached. A cache that does not parse is logged, dropped and reads as none.
    static std::optional<std::vector<Product>> GetProducts();
};

}  // namespace Orvane::Platform::Purchases
