#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::Cache {

// Localized prices of the platform's store, keyed by SKU.
using LocalizedPriceMap = std::map<std::string, std::shared_ptr<Entities::IReadOnlyLocalizedPrice>>;

class IReadOnlyStoreCache {
public:
    virtual ~IReadOnlyStoreCache() = default;

    virtual std::shared_ptr<Entities::IReadOnlyStoreContent> StoreContent() const = 0;
    virtual std::shared_ptr<Entities::IReadOnlyPendingOrders> PendingOrders() const = 0;
    virtual const LocalizedPriceMap& LocalizedPrices() const = 0;
    // The first cached product with exactly this id; throws `Exceptions::ProductNotFound` when none.
    virtual std::shared_ptr<Entities::IReadOnlyProduct> GetProduct(const std::string& productId) const = 0;
    // A new list of the cached products, in content order.
    virtual std::vector<std::shared_ptr<Entities::IReadOnlyProduct>> GetAllProducts() const = 0;
};

class IStoreCache : public IReadOnlyStoreCache {
public:
    virtual void SetStoreContent(std::shared_ptr<Entities::IReadOnlyStoreContent> content) = 0;
    virtual void SetPendingOrders(std::shared_ptr<Entities::IReadOnlyPendingOrders> orders) = 0;
    virtual void SetLocalizedPrices(LocalizedPriceMap prices) = 0;
    // Lowers the product's supply by one in the cached product itself, with no lower bound; throws
    // `Exceptions::ProductNotFound` when there is no such product.
    virtual void DecreaseProductSupply(const std::string& productId) = 0;
};

// The store's content, pending orders and localized prices, in memory only. Products are shared
// with every holder of the content, so a supply decrease or a localized price set here shows
// through every reference. The store made every cached product itself and hands the game const
// views only; the cache is the one place that changes them. No locks: the store uses it on the
// main thread.
class StoreCache : public IStoreCache {
public:
    std::shared_ptr<Entities::IReadOnlyStoreContent> StoreContent() const override { return content; }
    std::shared_ptr<Entities::IReadOnlyPendingOrders> PendingOrders() const override { return pendingOrders; }
    const LocalizedPriceMap& LocalizedPrices() const override { return localizedPrices; }
    std::shared_ptr<Entities::IReadOnlyProduct> GetProduct(const std::string& productId) const override;
    std::vector<std::shared_ptr<Entities::IReadOnlyProduct>> GetAllProducts() const override;

    void SetStoreContent(std::shared_ptr<Entities::IReadOnlyStoreContent> value) override { content = std::move(value); }
    void SetPendingOrders(std::shared_ptr<Entities::IReadOnlyPendingOrders> value) override {
        pendingOrders = std::move(value);
    }
    void SetLocalizedPrices(LocalizedPriceMap value) override { localizedPrices = std::move(value); }
    void DecreaseProductSupply(const std::string& productId) override;

    // The cached localized price of the SKU; none when there is none.
    std::shared_ptr<Entities::IReadOnlyLocalizedPrice> GetProductLocalizedPrice(const std::string& productSku) const;

private:
    std::shared_ptr<Entities::IReadOnlyStoreContent> content = std::make_shared<Entities::StoreContent>();
    std::shared_ptr<Entities::IReadOnlyPendingOrders> pendingOrders = std::make_shared<Entities::PendingOrders>();
    LocalizedPriceMap localizedPrices;
};

}  // namespace Orvane::Platform::Store::Cache
