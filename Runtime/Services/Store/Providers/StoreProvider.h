#pragma once

#include <functional>
#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Handlers/StoreHandler.h"
#include "Runtime/Services/Store/Providers/IAttemptPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IClaimProductOrderProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseIapProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseUsingCurrencyProvider.h"

namespace Orvane::Platform::Store::Providers {

using Handlers::ErrorCallback;

// Fetches the catalogue and the pending orders into the store cache, reports each new catalogue
// to analytics, and merges the platform's localized prices into the catalogue's products.
class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;

    virtual std::shared_ptr<IAttemptPurchaseProvider> AttemptPurchaseProvider() const = 0;
    virtual std::shared_ptr<IPurchaseProvider> PurchaseProvider() const = 0;
    virtual std::shared_ptr<IPurchaseUsingCurrencyProvider> PurchaseUsingCurrencyProvider() const = 0;
    virtual std::shared_ptr<IClaimProductOrderProvider> ClaimProductOrderProvider() const = 0;
    virtual std::shared_ptr<IPurchaseIapProvider> PurchaseIapProvider() const = 0;

    virtual void RequestStoreContent(std::function<void(std::shared_ptr<Entities::IReadOnlyStoreContent>)> success,
                                     ErrorCallback failure) = 0;
    virtual std::shared_ptr<Entities::IReadOnlyStoreContent> GetStoreContent() const = 0;
    virtual void RequestPendingOrders(std::function<void(std::shared_ptr<Entities::IReadOnlyPendingOrders>)> success,
                                      ErrorCallback failure) = 0;
    virtual std::shared_ptr<Entities::IReadOnlyPendingOrders> GetPendingOrders() const = 0;
    virtual void SetLocalizedPrices(const Cache::LocalizedPriceMap& localizedPrices) = 0;
};

class StoreProvider : public IStoreProvider {
public:
    struct PurchaseProviders {
        std::shared_ptr<IAttemptPurchaseProvider> AttemptPurchaseProvider;
        std::shared_ptr<IClaimProductOrderProvider> ClaimProductOrderProvider;
        std::shared_ptr<IPurchaseIapProvider> PurchaseIapProvider;
        std::shared_ptr<IPurchaseProvider> PurchaseProvider;
        std::shared_ptr<IPurchaseUsingCurrencyProvider> PurchaseUsingCurrencyProvider;
    };

    StoreProvider(std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                  std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Cache::IStoreCache> cache,
                  std::shared_ptr<Handlers::IStoreHandler> storeHandler, PurchaseProviders purchaseProviders,
                  std::shared_ptr<Encoders::IStoreEncoder> encoder);

    std::shared_ptr<IAttemptPurchaseProvider> AttemptPurchaseProvider() const override {
        return providers.AttemptPurchaseProvider;
    }
    std::shared_ptr<IPurchaseProvider> PurchaseProvider() const override { return providers.PurchaseProvider; }
    std::shared_ptr<IPurchaseUsingCurrencyProvider> PurchaseUsingCurrencyProvider() const override {
        return providers.PurchaseUsingCurrencyProvider;
    }
    std::shared_ptr<IClaimProductOrderProvider> ClaimProductOrderProvider() const override {
        return providers.ClaimProductOrderProvider;
    }
    std::shared_ptr<IPurchaseIapProvider> PurchaseIapProvider() const override { return providers.PurchaseIapProvider; }

    // On success: encode, cache, report to analytics, re-apply the cached localized prices, then
    // hand the content over. A failure passes through unchanged.
    void RequestStoreContent(std::function<void(std::shared_ptr<Entities::IReadOnlyStoreContent>)> success,
                             ErrorCallback failure) override;
    std::shared_ptr<Entities::IReadOnlyStoreContent> GetStoreContent() const override { return cache->StoreContent(); }
    void RequestPendingOrders(std::function<void(std::shared_ptr<Entities::IReadOnlyPendingOrders>)> success,
                              ErrorCallback failure) override;
    std::shared_ptr<Entities::IReadOnlyPendingOrders> GetPendingOrders() const override {
        return cache->PendingOrders();
    }
    // Sets each catalogue product's localized price from the map (by its price SKU) and keeps in
    // the cache only the prices some product uses. Never fails: it logs what it cannot match.
    void SetLocalizedPrices(const Cache::LocalizedPriceMap& localizedPrices) override;

private:
    // The merge itself, on what it needs only: an answer may outlive the provider that asked.
    static void SetLocalizedPrices(Logging::IPlatformLogger* logger, Cache::IStoreCache& cache,
                                   const Cache::LocalizedPriceMap& localizedPrices);

    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Handlers::IStoreHandler> storeHandler;
    std::shared_ptr<Cache::IStoreCache> cache;
    std::shared_ptr<Encoders::IStoreEncoder> encoder;
    PurchaseProviders providers;
};

}  // namespace Orvane::Platform::Store::Providers
