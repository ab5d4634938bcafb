/*
 * Looks the product up in the cache and checks its supply, turning either refusal into an error
 * value so that the caller needs no exception handling for it.
 */
#include "Runtime/Services/Store/Providers/Utils/PurchaseProductValidator.h"

#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Store/Exceptions/ProductNotFound.h"

namespace Orvane::Platform::Store::Providers::Utils {

PurchaseProductValidator::Outcome PurchaseProductValidator::Validate(const Cache::IReadOnlyStoreCache& cache,
                                                                     const std::string& productId) {
    std::shared_ptr<Entities::IReadOnlyProduct> product;
    try {
        product = cache.GetProduct(productId);
    } catch (const Exceptions::ProductNotFound&) {
        return {nullptr, Errors::ProductNotFound};
    }
    // A null product is refused just like one the cache throws for.
    if (!product) return {nullptr, Errors::ProductNotFound};
    // With limited supply, 0 is refused and 1 passes; without the limit flag the supply number is
    // ignored.
    if (product->IsSupplyLimited && product->Supply < 1) return {nullptr, Errors::ProductSupplyLimitReached};
    return {std::move(product), std::nullopt};
}

}  // namespace Orvane::Platform::Store::Providers::Utils
