#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Purchases/Bindings/ProductInfo.h"
#include "Runtime/Services/Purchases/PurchaseEntities.h"
#include "Runtime/Services/Purchases/PurchaseError.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Purchases {

// A purchase the store restored, as the native side reports it.
struct RestoredPurchase {
    std::string Sku;
    std::string OrderId;
    friend bool operator==(const RestoredPurchase&, const RestoredPurchase&) = default;
};

// The outcome of a store operation as the native side reports it.
struct PurchaseEventArgs {
    bool Success = false;
    std::optional<PurchaseErrorType> Error;
    std::optional<std::string> ErrorMessage;
};

struct TransactionEventArgs : PurchaseEventArgs {
    std::string Sku;
    std::string OrderId;
};

struct RestoreEventArgs : PurchaseEventArgs {
    std::vector<RestoredPurchase> RestoredPurchases;
};

using PurchaseListener = std::function<void(const Purchase&)>;
using PurchaseSuccess = std::function<void(const Purchase&)>;
using PurchaseFailure = std::function<void(const PurchaseError&)>;

// The store as the purchases service reaches it. Called on the main thread; every callback and
// listener runs there too.
class IPurchasesNativeBinding {
public:
    virtual ~IPurchasesNativeBinding() = default;

    // A purchase completed outside a buy call. Dropping the subscription removes the listener.
    virtual engine::Subscription PendingPurchaseSucceeded(PurchaseListener listener) = 0;
    // The store's notice that a payment went through.
    virtual engine::Subscription PaymentOk(PurchaseListener listener) = 0;

    virtual void Initialize(const std::vector<ProductConfiguration>& productsList,
                            const std::vector<std::string>& enabledServices, std::int32_t startPurchaseTimeout,
                            std::function<void()> onSuccess, PurchaseFailure onFailure) = 0;
    virtual void SetPlayerId(const std::string& playerId) = 0;
    virtual void SetStartPurchaseTimeout(std::int32_t timeoutInSeconds) = 0;
    virtual void SetPayload(const std::map<std::string, std::string>& payload) = 0;
    virtual void BuyProduct(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess,
                            PurchaseFailure onFailure) = 0;
    // `idToReplace` is the subscription this one replaces, or none.
    virtual void BuySubscription(const PurchaseParams& purchaseParams, const std::optional<std::string>& idToReplace,
                                 PurchaseSuccess onSuccess, PurchaseFailure onFailure) = 0;
    virtual void RestorePurchases(std::function<void(const std::vector<RestoredPurchase>&)> onSuccess,
                                  PurchaseFailure onFailure) = 0;
    // None when the store has no product list.
    virtual std::optional<std::vector<ProductInfo>> GetProductsList() = 0;
    virtual void SetRetryPopupContent(const RetryPopupConfig& config) = 0;
};

}  // namespace Orvane::Platform::Purchases
