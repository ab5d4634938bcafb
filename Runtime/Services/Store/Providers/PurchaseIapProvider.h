#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Handlers/PurchaseIapHandler.h"
#include "Runtime/Services/Store/Providers/IPurchaseIapProvider.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Store::Providers {

// Performs a real-money purchase: declares the intention to the store backend, starts the
// platform purchase with the store's payload and waits for the platform's answer, one waiting
// slot per SKU. Allows one real-money purchase at a time (the in-progress flag). A purchase left
// pending that the platform reports later completes the slot waiting for its SKU.
//
// The platform's purchases service ignores a buy while one of its own is open and then never
// answers, so a wait is bounded: after `platformAnswerTimeoutMilliseconds` of frame time the
// purchase fails with `PurchaseFailed` and the flag clears; a late answer is then ignored (the
// backend keeps that order pending for the store's pending-order claim).
//
// Main thread only: the purchases service answers there. Callbacks, events and the wait hold the
// provider's state weakly, so an answer that arrives after the provider is gone still reaches the
// caller but touches nothing else.
class PurchaseIapProvider : public IPurchaseIapProvider {
public:
    static constexpr const char* CustomPayloadKeyProductId = "__orvane_platform_productid";
    static constexpr const char* CustomPayloadKeyTenantId = "__orvane_platform_tenantid";
    static constexpr const char* CustomPayloadKeyAccountId = "__orvane_platform_accountid";
    static constexpr std::int32_t DefaultPlatformAnswerTimeoutMilliseconds = 5 * 60 * 1000;

    // Subscribes to the purchases service's pending purchases (which replays those it holds). The
    // store cache is kept for the store's other operations.
    PurchaseIapProvider(std::shared_ptr<IPlatformIdentification> identification,
                        std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                        std::shared_ptr<Cache::IStoreCache> cache, std::shared_ptr<Purchases::IPurchases> purchases,
                        std::shared_ptr<Logging::IPlatformLogger> logger,
                        std::shared_ptr<Handlers::IPurchaseIapHandler> handler,
                        std::shared_ptr<Threading::IPlatformThreading> threading,
                        std::int32_t platformAnswerTimeoutMilliseconds = DefaultPlatformAnswerTimeoutMilliseconds);
    ~PurchaseIapProvider() override { Dispose(); }

    PurchaseIapProvider(const PurchaseIapProvider&) = delete;
    PurchaseIapProvider& operator=(const PurchaseIapProvider&) = delete;

    // Stops listening to pending purchases.
    void Dispose() { pendingPurchases.Unsubscribe(); }

    engine::Subscription OnIapPendingInSessionChanged(std::function<void(bool)> handler) override;
    bool IsIapPendingInSession() const override;
    // The order carries the platform's order id as transaction id, the SKU and the product's id.
    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    OrderCallback success, Handlers::ErrorCallback failure) override;
    // A subscription product's platform purchase: no intention, no started event, no concurrency
    // test; the location is the placement and the payload only the platform's three keys.
    void Subscribe(std::shared_ptr<Entities::IReadOnlyProduct> product, const std::string& placement,
                   OrderCallback success, Handlers::ErrorCallback failure);
    // A purchase left pending has completed; null when the service reported none.
    void IapOnPurchaseEvent(const Purchases::Purchase* purchase);

private:
    class State;

    std::shared_ptr<State> state;
    engine::Subscription pendingPurchases;
};

}  // namespace Orvane::Platform::Store::Providers
