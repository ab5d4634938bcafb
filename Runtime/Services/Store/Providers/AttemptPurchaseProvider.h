#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/Utilities/Generators.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Providers/IAttemptPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseProvider.h"
#include "Runtime/Services/Store/StoreAdapters.h"

namespace Orvane::Platform::Store::Providers {

// One purchase attempt: a product the player cannot pay for in currencies is made affordable
// first, by a conversion the player confirms or else by a real-money currency bundle the game
// names, and then bought through the purchase provider. Each attempt has its own state, so any
// number may run at once. The game's hooks are asked on the main thread and only their first
// answer counts. An exception from an adapter, a hook or the cache ends the attempt with
// `PurchaseFailed`, once. Currency converted and bundles bought stay with the player when a
// later step fails; nothing is retried.
class AttemptPurchaseProvider : public IAttemptPurchaseProvider {
public:
    // Without an id generator, purchase ids are random GUIDs.
    AttemptPurchaseProvider(std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                            std::shared_ptr<IConversionConfirmationHook> conversionConfirmationHook,
                            std::shared_ptr<ICallIapToAcquireCurrencyHook> callIapToAcquireCurrencyHook,
                            std::shared_ptr<Cache::IStoreCache> cache, std::shared_ptr<ICharger> charger,
                            std::shared_ptr<ICurrencyConverter> currencyConverter,
                            std::shared_ptr<IPurchaseProvider> purchaseProvider,
                            std::shared_ptr<Logging::IPlatformLogger> logger,
                            std::shared_ptr<Threading::IPlatformThreading> threading,
                            std::shared_ptr<IIdGenerator> idGenerator = nullptr);

    void BuyProduct(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                    Handlers::ErrorCallback failure) override;
    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    Handlers::ContentCallback success, Handlers::ErrorCallback failure) override;

    struct Parts {
        std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
        std::shared_ptr<IConversionConfirmationHook> conversionConfirmationHook;
        std::shared_ptr<ICallIapToAcquireCurrencyHook> callIapToAcquireCurrencyHook;
        std::shared_ptr<Cache::IStoreCache> cache;
        std::shared_ptr<ICharger> charger;
        std::shared_ptr<ICurrencyConverter> currencyConverter;
        std::shared_ptr<IPurchaseProvider> purchaseProvider;
        std::shared_ptr<Logging::IPlatformLogger> logger;
        std::shared_ptr<Threading::IPlatformThreading> threading;
        std::shared_ptr<IIdGenerator> idGenerator;
    };

private:
    // Attempts hold the parts, not the provider, so an attempt in flight outlives it safely.
    std::shared_ptr<const Parts> parts;
};

}  // namespace Orvane::Platform::Store::Providers
