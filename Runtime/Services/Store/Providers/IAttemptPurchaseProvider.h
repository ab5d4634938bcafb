#pragma once

#include <memory>

#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/PurchaseParams.h"

namespace Orvane::Platform::Store::Providers {

// Runs one purchase attempt: can the player pay, and with what. Neither call waits; the outcome
// comes through at most one of the callbacks (a null one is skipped).
class IAttemptPurchaseProvider {
public:
    virtual ~IAttemptPurchaseProvider() = default;

    // Buys the cached product of the parameters' id.
    virtual void BuyProduct(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                            Handlers::ErrorCallback failure) = 0;
    // Buys the given product (an offer need not be in the store content); the parameters' id is
    // not used.
    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Providers
