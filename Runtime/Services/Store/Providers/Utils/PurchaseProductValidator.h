#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"

namespace Orvane::Platform::Store::Providers::Utils {

// Whether a product of the cache can be bought: it must be cached and, when its supply is
// limited, have at least one left.
class PurchaseProductValidator {
public:
    using Outcome = std::pair<std::shared_ptr<Entities::IReadOnlyProduct>, std::optional<Utilities::Error>>;

    // (product, none), or (null, `ProductNotFound` / `ProductSupplyLimitReached`). Any exception of
    // the cache other than its product-not-found passes on.
    static Outcome Validate(const Cache::IReadOnlyStoreCache& cache, const std::string& productId);
};

}  // namespace Orvane::Platform::Store::Providers::Utils
