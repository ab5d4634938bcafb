#pragma once

#include <memory>

#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/PurchaseParams.h"

namespace Orvane::Platform::Store::Providers {

// Reports a purchase paid in game currencies to the store backend.
class IPurchaseUsingCurrencyProvider {
public:
    virtual ~IPurchaseUsingCurrencyProvider() = default;

    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Providers
