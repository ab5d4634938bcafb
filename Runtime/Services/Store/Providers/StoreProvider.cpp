/*
 * Turns backend answers into cached entities: store content is encoded, cached, reported to
 * analytics and given its localized prices before the caller's callback runs, and pending orders
 * are cached and handed on. Platform prices come in separately through SetLocalizedPrices, and a
 * later content answer picks them up again from the cache. Content has to be cached before the
 * prices arrive, because prices that come without it are not kept.
 */
#include "Runtime/Services/Store/Providers/StoreProvider.h"

#include <utility>
#include <vector>

namespace Orvane::Platform::Store::Providers {

StoreProvider::StoreProvider(std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                             std::shared_ptr<Logging::IPlatformLogger> logger,
                             std::shared_ptr<Cache::IStoreCache> cache,
                             std::shared_ptr<Handlers::IStoreHandler> storeHandler,
                             PurchaseProviders purchaseProviders, std::shared_ptr<Encoders::IStoreEncoder> encoder)
    : analyticsSender(std::move(analyticsSender)),
      logger(std::move(logger)),
      storeHandler(std::move(storeHandler)),
      cache(std::move(cache)),
      encoder(std::move(encoder)),
      providers(std::move(purchaseProviders)) {}

void StoreProvider::RequestStoreContent(std::function<void(std::shared_ptr<Entities::IReadOnlyStoreContent>)> success,
                                        ErrorCallback failure) {
    // Captures copies of the shared pointers and not `this`, so the cache, encoder and logger stay
    // alive until the answer comes.
    auto received = [analyticsSender = analyticsSender, logger = logger, cache = cache, encoder = encoder,
                     success = std::move(success)](const API::Models::StoreContent& model) {
        std::shared_ptr<Entities::IReadOnlyStoreContent> content = encoder->ToEntity(model);
        // Cached before the merge below, which reads the content back from the cache.
        cache->SetStoreContent(content);
        analyticsSender->StoreContentUpdated(*content);
        if (!cache->LocalizedPrices().empty()) {
            // The merge replaces the cached prices, so it reads from a map of its own.
            const Cache::LocalizedPriceMap prices = cache->LocalizedPrices();
            SetLocalizedPrices(logger.get(), *cache, prices);
        }
        if (success) success(content);
    };
    storeHandler->RequestStoreContent(std::move(received), std::move(failure));
}

void StoreProvider::RequestPendingOrders(
    std::function<void(std::shared_ptr<Entities::IReadOnlyPendingOrders>)> success, ErrorCallback failure) {
    if (logger) logger->LogDebug("Requesting PendingOrders from server.");
    auto received = [cache = cache, success = std::move(success)](std::shared_ptr<Entities::PendingOrders> orders) {
        // Cached first, so a callback that calls GetPendingOrders already sees these orders.
        cache->SetPendingOrders(orders);
        if (success) success(std::move(orders));
    };
    storeHandler->RequestPendingOrders(std::move(received), std::move(failure));
}

void StoreProvider::SetLocalizedPrices(const Cache::LocalizedPriceMap& localizedPrices) {
    SetLocalizedPrices(logger.get(), *cache, localizedPrices);
}

void StoreProvider::SetLocalizedPrices(Logging::IPlatformLogger* logger, Cache::IStoreCache& cache,
                                       const Cache::LocalizedPriceMap& localizedPrices) {
    // An empty map leaves the cached prices and content as they were.
    if (localizedPrices.empty()) {
        if (logger) logger->LogWarning("Missing localized prices for products.");
        return;
    }
    // The store made the cached content and its products itself; it alone changes them.
    const auto content = std::const_pointer_cast<Entities::StoreContent>(cache.StoreContent());
    if (!content) {
        if (logger) logger->LogError("Store content could not be read internally");
        return;
    }
    std::vector<std::shared_ptr<Entities::IReadOnlyProduct>> products;
    products.reserve(content->Products.size());
    Cache::LocalizedPriceMap used;
    for (const auto& entry : content->Products) {
        // Added before any check, so a product skipped below stays in the catalogue, in its old
        // place.
        products.push_back(entry);
        const auto product = std::const_pointer_cast<Entities::Product>(entry);
        if (!product) {
            if (logger) logger->LogError("Store content product could not be read internally");
            continue;
        }
        if (!product->IsIap()) continue;  // a currency product has no platform price
        // Relies on an IAP product having both a price and a SKU.
        const std::string& sku = *product->Price->Sku;
        if (logger) {
            logger->LogInfo("Loading localized prices for product " + product->Id + " with " + sku + " price SKU.");
        }
        const auto price = localizedPrices.find(sku);
        if (price == localizedPrices.end()) {
            if (logger) logger->LogWarning("Store content product " + sku + " does not have localized price");
            continue;
        }
        // Written into the shared product object, so whoever already holds the product sees the
        // new price too.
        product->LocalizedPrice = price->second;
        // Given prices for SKUs "a" and "b" and two products that both use "a", the result holds
        // "a" once and drops "b".
        used[sku] = price->second;
    }
    content->Products = std::move(products);
    // Replaces the whole cached map. When no product matched it becomes empty, and the next
    // content answer then skips the merge.
    cache.SetLocalizedPrices(std::move(used));
    cache.SetStoreContent(content);
}

}  // namespace Orvane::Platform::Store::Providers
