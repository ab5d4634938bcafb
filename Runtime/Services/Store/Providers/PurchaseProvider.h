#pragma once

#include <memory>
#include <optional>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Providers/IClaimProductOrderProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseIapProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseUsingCurrencyProvider.h"
#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Store/Webhooks/IWebhookNotifier.h"

namespace Orvane::Platform::Store::Providers {

// Routes a purchase. A real-money product (a SKU in its price) is bought on the platform, then
// its content is given, its supply lowered and its order claimed, on the main thread. Any other
// product is paid in game currencies: charged and delivered at once, before the backend confirms,
// then reported to the backend, whose answer decides the outcome. Nothing is retried or rolled
// back. A supply decrease that fails is logged and does not end the purchase.
class PurchaseProvider : public IPurchaseProvider {
public:
    static constexpr const char* PurchaseWithVirtualCurrencyFailedToDeliverContent =
        "PurchaseWithVirtualCurrencyFailedToDeliverContent";
    // The content giver threw after a real-money purchase; the order is left unclaimed.
    static constexpr const char* PurchaseWithRealMoneyFailedToDeliverContent =
        "PurchaseWithRealMoneyFailedToDeliverContent";

    // Without a webhook notifier the order is claimed at once.
    PurchaseProvider(std::shared_ptr<ICharger> currencyCharger,
                     std::shared_ptr<IClaimProductOrderProvider> claimProductOrderProvider,
                     std::shared_ptr<IContentGiver> contentGiver,
                     std::shared_ptr<IPurchaseIapProvider> purchaseIapProvider,
                     std::shared_ptr<IPurchaseUsingCurrencyProvider> purchaseUsingCurrencyProvider,
                     std::shared_ptr<Cache::IStoreCache> cache,
                     std::shared_ptr<Threading::IPlatformThreading> threading,
                     std::shared_ptr<Webhooks::IWebhookNotifier> webhookNotifier = nullptr,
                     std::shared_ptr<Logging::IPlatformLogger> logger = nullptr);

    void Buy(const PurchaseParams& purchaseParams, ContentCallback success, ErrorCallback failure) override;
    void Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
             ContentCallback success, ErrorCallback failure) override;

private:
    struct Parts {
        std::shared_ptr<ICharger> currencyCharger;
        std::shared_ptr<IClaimProductOrderProvider> claimProductOrderProvider;
        std::shared_ptr<IContentGiver> contentGiver;
        std::shared_ptr<IPurchaseIapProvider> purchaseIapProvider;
        std::shared_ptr<IPurchaseUsingCurrencyProvider> purchaseUsingCurrencyProvider;
        std::shared_ptr<Cache::IStoreCache> cache;
        std::shared_ptr<Threading::IPlatformThreading> threading;
        std::shared_ptr<Webhooks::IWebhookNotifier> webhookNotifier;
        std::shared_ptr<Logging::IPlatformLogger> logger;
    };

    void BuyWithCurrencies(const std::shared_ptr<Entities::IReadOnlyProduct>& product, const PurchaseParams& params,
                           ContentCallback success, ErrorCallback failure) const;
    void BuyWithRealMoney(const std::shared_ptr<Entities::IReadOnlyProduct>& product, const PurchaseParams& params,
                          ContentCallback success, ErrorCallback failure) const;
    // What the purchase gets once the platform has sold it: delivery, supply and claim.
    static void Fulfil(const Parts& parts, const Entities::IReadOnlyProduct& product, const PurchaseParams& params,
                       const Entities::IapOrder& order, ContentCallback success, ErrorCallback failure);
    static std::optional<Utilities::Error> ChargeAndDeliver(const Parts& parts,
                                                            const Entities::IReadOnlyProduct& product,
                                                            const PurchaseParams& params);
    // Lowers the cached supply. A product without a source that the cache no longer lists cannot
    // be lowered; that is logged and the purchase goes on.
    static void DecreaseSupply(const Parts& parts, const Entities::IReadOnlyProduct& product);

    std::shared_ptr<const Parts> parts;
};

}  // namespace Orvane::Platform::Store::Providers
