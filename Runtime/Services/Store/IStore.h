#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/PurchaseParams.h"
#include "Runtime/Services/Store/StoreOptions.h"

namespace Orvane::Platform {
class IPlatformIdentification;
class IPlatformNetworking;
namespace Analytics {
class IAnalytics;
}
namespace Purchases {
class IPurchasesInternal;
}
}  // namespace Orvane::Platform

namespace Orvane::Platform::Store {

// Plain orders: only `Id`, `ProductId` and `IsClaimed` are set.
using OrderList = std::vector<Entities::Order>;
using StoreErrorCallback = std::function<void(const Utilities::Error&)>;
using StoreContentCallback = std::function<void(std::shared_ptr<Entities::IReadOnlyStoreContent>)>;
using OrdersCallback = std::function<void(const OrderList&)>;
using PurchaseContentCallback = std::function<void(std::shared_ptr<Entities::IReadOnlyContent>)>;

// The client of the store backend, as the game reaches it. Before the store has started every
// operation is refused with `NotInitialized` (a getter answers none); a failure callback may be
// absent, and the refusal is then only logged.
class IStore {
public:
    virtual ~IStore() = default;

    // Fetches the catalogue again; the cache and the localized prices follow.
    virtual void RequestStoreContent(StoreContentCallback success, StoreErrorCallback failure) = 0;
    // The cached catalogue.
    virtual std::shared_ptr<Entities::IReadOnlyStoreContent> GetStoreContent() = 0;
    // Real-money orders first, then the metagame ones, each in the backend's order. `success` must
    // be given.
    virtual void RequestPendingOrders(OrdersCallback success, StoreErrorCallback failure) = 0;
    // The same list from the cached pending orders.
    virtual std::optional<OrderList> GetPendingOrders() = 0;
    // Claims every pending real-money order at once and delivers its content. Success lists the
    // orders claimed; failure gets the first failed claim's error, in claim order.
    virtual void ClaimPendingOrders(OrdersCallback success, StoreErrorCallback failure) = 0;
    // Buys the catalogue product of the parameters' id.
    virtual void Buy(const PurchaseParams& purchaseParams, PurchaseContentCallback success,
                     StoreErrorCallback failure) = 0;
};

// The store with the offers of the monetization tools, which come from outside the catalogue.
class IStoreService : public IStore {
public:
    using IStore::Buy;

    virtual void Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                     PurchaseContentCallback success, StoreErrorCallback failure) = 0;
};

// SDK-internal: how the builder starts the store, once the player's account is authenticated.
class IStoreInternal {
public:
    virtual ~IStoreInternal() = default;
    virtual void Initialize(const StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchasesInternal> purchases,
                            std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networking) = 0;
};

}  // namespace Orvane::Platform::Store
