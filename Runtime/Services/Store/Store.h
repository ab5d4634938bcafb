#pragma once

#include <memory>
#include <optional>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/Utilities/IPlatformService.h"
#include "Runtime/Services/Purchases/PurchaseError.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/IStore.h"
#include "Runtime/Services/Store/StoreEntryPoints.h"

namespace Orvane::Platform::Store {

namespace Providers {
class IStoreProvider;
class PurchaseIapProvider;
}  // namespace Providers

// The store facade. `Initialize` wires the whole object graph (cache, backend requests, purchase
// flows, analytics), fetches the catalogue and then starts the real-money purchases service with
// the catalogue's SKUs; the store is ready once that service has answered, either way. Until then
// every operation is refused with `NotInitialized`. A failed catalogue request releases the graph
// (its real-money provider stops listening to the purchases service) and lets a later
// `Initialize` start over.
//
// Main thread; no locks, except for the claims of `ClaimPendingOrders`, which may complete on any
// thread. Made through std::make_shared: answers reach only a store that still exists.
class Store : public IStoreService,
              public IPlatformService,
              public IStoreInternal,
              public std::enable_shared_from_this<Store> {
public:
    static constexpr const char* MonetizationToolsSource = "VirovududedoVeruz";
    static constexpr const char* EnabledServiceName = "store";
    static constexpr const char* PurchasesInitFailurePrefix = "PurchasesInitFailureOnStore:";

    Store(std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger)
        : threading(std::move(threading)), logger(std::move(logger)) {}

    void RequestStoreContent(StoreContentCallback success, StoreErrorCallback failure) override;
    // None before the store has started.
    std::shared_ptr<Entities::IReadOnlyStoreContent> GetStoreContent() override;
    void RequestPendingOrders(OrdersCallback success, StoreErrorCallback failure) override;
    // None before the store has started.
    std::optional<OrderList> GetPendingOrders() override;
    void ClaimPendingOrders(OrdersCallback success, StoreErrorCallback failure) override;
    void Buy(const PurchaseParams& purchaseParams, PurchaseContentCallback success,
             StoreErrorCallback failure) override;
    // An offer must come from the monetization tools (its source, exactly); the product's own id
    // is bought, whatever id the parameters carry.
    void Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
             PurchaseContentCallback success, StoreErrorCallback failure) override;

    // Stored only: the store does not consult it.
    PlatformLogLevel LogLevel() const override { return logLevel; }
    void SetLogLevel(PlatformLogLevel value) override { logLevel = value; }
    bool IsInitialized() const override { return isInitialized; }

    // Accepted only while the store has not started and no start is running; otherwise logged
    // and ignored, with no callback.
    void Initialize(const StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchasesInternal> purchases,
                    std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                    std::shared_ptr<IPlatformIdentification> identification,
                    std::shared_ptr<IPlatformNetworking> networking) override;

    // The graph's entry points and cache view; none while no graph is wired.
    std::shared_ptr<IAttemptPurchase> AttemptPurchase() const { return graph.attemptPurchase; }
    std::shared_ptr<IClaimProductOrder> ClaimProductOrder() const { return graph.claimProductOrder; }
    std::shared_ptr<Cache::IReadOnlyStoreCache> Cache() const { return graph.cache; }

private:
    // What `Initialize` wires; released as a whole when the catalogue cannot be fetched.
    struct Graph {
        std::shared_ptr<Providers::IStoreProvider> storeProvider;
        std::shared_ptr<IAttemptPurchase> attemptPurchase;
        std::shared_ptr<IClaimProductOrder> claimProductOrder;
        std::shared_ptr<Cache::IReadOnlyStoreCache> cache;
        std::shared_ptr<Providers::PurchaseIapProvider> purchaseIapProvider;
    };

    Graph Wire(const StoreOptions& storeOptions, const std::shared_ptr<Purchases::IPurchasesInternal>& purchases,
               const std::shared_ptr<Platform::Analytics::IAnalytics>& analytics,
               const std::shared_ptr<IPlatformIdentification>& identification,
               const std::shared_ptr<IPlatformNetworking>& networking) const;
    void OnStoreContentReceived(const Entities::IReadOnlyStoreContent& content, const StoreOptions& storeOptions,
                                const std::shared_ptr<Purchases::IPurchasesInternal>& purchases);
    void OnPurchasesStarted(const StoreOptions& storeOptions, Purchases::IPurchasesInternal& purchases);
    void OnPurchasesFailed(const StoreOptions& storeOptions, const Purchases::PurchaseError& error);
    void OnStoreContentFailed(const StoreOptions& storeOptions, const Utilities::Error& error);
    // True when the store serves requests; otherwise logs why not.
    bool AssertInitialized() const;
    // Refuses an operation: the guard already logged, the failure callback (when given) hears it.
    void RefuseNotInitialized(const StoreErrorCallback& failure) const;

    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    Graph graph;
    PlatformLogLevel logLevel = PlatformLogLevel::Error;
    bool isInitialized = false;
    bool initializing = false;
};

}  // namespace Orvane::Platform::Store
