#pragma once

#include <memory>

#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/PurchaseParams.h"

namespace Orvane::Platform::Store::Providers {

using Handlers::ContentCallback;
using Handlers::ErrorCallback;

// Carries out a purchase once the attempt has decided to buy.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;

    // Buys the cached product of the parameters' id, after checking it exists and is not sold out.
    virtual void Buy(const PurchaseParams& purchaseParams, ContentCallback success, ErrorCallback failure) = 0;
    // Buys the given product without checking it against the cache.
    virtual void Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                     ContentCallback success, ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Providers
