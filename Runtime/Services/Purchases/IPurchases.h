#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/IPlatformService.h"
#include "Runtime/Services/Purchases/Bindings/IPurchasesNativeBinding.h"
#include "Runtime/Services/Purchases/PurchaseEntities.h"
#include "Runtime/Services/Purchases/PurchaseError.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Purchases {

using PurchaseDone = std::function<void()>;
using RestoreSuccess = std::function<void(const std::vector<Purchase>&)>;

// Real-money products of the platform store: the catalogue, one buy at a time, restores, and the
// purchases that complete outside a buy call. Called on the main thread; every callback runs there.
class IPurchases : public IPlatformService {
public:
    // A purchase completed outside a buy call. The first listener added also gets every such
    // purchase that arrived before it, in arrival order. Dropping the subscription removes it.
    virtual engine::Subscription PendingPurchaseSucceeded(PurchaseListener listener) = 0;
    // The store's payment notices, delivered the same way.
    virtual engine::Subscription PaymentSucceeded(PurchaseListener listener) = 0;

    // Exactly one callback runs, unless the call is ignored because a buy is in flight.
    virtual void Buy(const PurchaseParams& purchaseParams, PurchaseDone onSuccess, PurchaseFailure onFailure) = 0;
    virtual void Buy(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess, PurchaseFailure onFailure) = 0;
    virtual void BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                               PurchaseDone onSuccess, PurchaseFailure onFailure) = 0;
    virtual void BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                               PurchaseSuccess onSuccess, PurchaseFailure onFailure) = 0;
    virtual void RestorePurchases(RestoreSuccess onSuccess, PurchaseFailure onFailure) = 0;
    // Before the store has answered: the cached list, none on a fresh install.
    virtual std::optional<std::vector<Product>> GetProductsList() = 0;
};

// What the SDK builder and the store service use.
class IPurchasesInternal : public IPurchases {
public:
    using IPurchases::Buy;

    virtual void Initialize(const PurchasesOptions& options, const std::vector<std::string>& enabledServices,
                            PurchaseDone onSuccess, PurchaseFailure onFailure) = 0;
    virtual void Buy(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                     PurchaseSuccess onSuccess, PurchaseFailure onFailure) = 0;
};

}  // namespace Orvane::Platform::Purchases
