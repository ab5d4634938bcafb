/*
 * Declares the conversions from backend models to store entities as an interface and the class
 * that implements it. The overloads share one name and are chosen by the model's type, with those
 * for whole lists and records building on those for single elements. Order conversion is split:
 * the virtual overload decides the kind, and the template in the interface copies the fields for
 * that kind.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/API/Models/Order.h"
#include "Runtime/Services/Store/API/Models/StoreContent.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::Encoders {

using Entities::ProductSkuMap;
using SubscriptionList = std::vector<Entities::Subscription>;
using OrderLists = std::pair<std::vector<Entities::IapOrder>, std::vector<Entities::MetagameOrder>>;

// Turns the backend's models into the store's entities. Keeps no state; every call makes new
// entities, so nothing the backend sent later changes what a caller already holds.
class IStoreEncoder {
public:
    virtual ~IStoreEncoder() = default;

    // Holds the same two lists as `ToEntities`, wrapped in one shared record.
    virtual std::shared_ptr<Entities::PendingOrders> ToEntity(const std::vector<API::Models::Order>& models) const = 0;
    virtual std::shared_ptr<Entities::StoreContent> ToEntity(const API::Models::StoreContent& model) const = 0;
    virtual std::shared_ptr<Entities::Section> ToEntity(const API::Models::Section& model) const = 0;
    // A product model names its SKU through its price alone, so the caller passes the SKU lists of
    // the same store content. They supply the fallback price and the subscription flag.
    virtual std::shared_ptr<Entities::Product> ToEntity(
        const API::Models::Product& model, const std::vector<API::Models::ProductSku>& productSkus,
        const std::vector<API::Models::SubscriptionSku>& subscriptionSkus) const = 0;
    // No list and an empty list both give an empty result; order and duplicates are kept.
    virtual SubscriptionList ToEntity(const std::optional<std::vector<API::Models::SubscriptionSku>>& models) const = 0;
    // The result points to a const entity, so the fields are filled before it is returned and
    // callers cannot change them through it.
    virtual std::shared_ptr<Entities::IReadOnlyRefundConversion> ToEntity(
        const API::Models::RefundConversion& model) const = 0;
    virtual std::shared_ptr<Entities::Content> ToEntity(const API::Models::Content& model) const = 0;
    virtual std::shared_ptr<Entities::Item> ToEntity(const API::Models::Item& model) const = 0;
    // Keyed by SKU, so the map can hold fewer entries than the list when a SKU repeats.
    virtual ProductSkuMap ToEntity(const std::vector<API::Models::ProductSku>& models) const = 0;
    virtual std::shared_ptr<Entities::ProductSku> ToEntity(const API::Models::ProductSku& model) const = 0;
    virtual std::shared_ptr<Entities::Price> ToEntity(const API::Models::Price& model) const = 0;
    // An `IapOrder` when the model carries a real-money part, else a `MetagameOrder` when it
    // carries a metagame part, else a plain `Order`.
    virtual std::shared_ptr<Entities::Order> ToEntity(const API::Models::Order& model) const = 0;
    // Real-money and metagame orders, each in the order received; plain orders are dropped.
    virtual OrderLists ToEntities(const std::vector<API::Models::Order>& models) const = 0;

    // The order as kind T: the common fields, and for a real-money order its transaction and SKU.
    template <class T>
        requires std::is_base_of_v<Entities::Order, T>
    T ToEntity(const API::Models::Order& model) const {
        // T appears in the return type but not in the parameters, so callers have to name it, and
        // it needs a default constructor.
        T order;
        order.Id = model.Id;
        order.ProductId = model.ProductId;
        order.IsClaimed = model.Claimed;
        // Decided at compile time because `TransactionId` and `Sku` do not exist in the other
        // kinds; an ordinary `if` would not compile for them. The match is exact, so a type
        // derived from `IapOrder` would not get these fields.
        if constexpr (std::is_same_v<T, Entities::IapOrder>) {
            // An `IapOrder` may be requested for a model without a real-money part; both fields
            // then stay empty.
            if (model.IapOrder) {
                order.TransactionId = model.IapOrder->TransactionId;
                order.Sku = model.IapOrder->Sku;
            }
        }
        return order;
    }
};

// The using-declaration is needed because the overrides below would otherwise hide the base's
// `ToEntity` template, which the order conversion calls by explicit type.
class StoreEncoder : public IStoreEncoder {
public:
    using IStoreEncoder::ToEntity;

    std::shared_ptr<Entities::PendingOrders> ToEntity(const std::vector<API::Models::Order>& models) const override;
    std::shared_ptr<Entities::StoreContent> ToEntity(const API::Models::StoreContent& model) const override;
    std::shared_ptr<Entities::Section> ToEntity(const API::Models::Section& model) const override;
    std::shared_ptr<Entities::Product> ToEntity(
        const API::Models::Product& model, const std::vector<API::Models::ProductSku>& productSkus,
        const std::vector<API::Models::SubscriptionSku>& subscriptionSkus) const override;
    SubscriptionList ToEntity(const std::optional<std::vector<API::Models::SubscriptionSku>>& models) const override;
    std::shared_ptr<Entities::IReadOnlyRefundConversion> ToEntity(
        const API::Models::RefundConversion& model) const override;
    std::shared_ptr<Entities::Content> ToEntity(const API::Models::Content& model) const override;
    std::shared_ptr<Entities::Item> ToEntity(const API::Models::Item& model) const override;
    ProductSkuMap ToEntity(const std::vector<API::Models::ProductSku>& models) const override;
    std::shared_ptr<Entities::ProductSku> ToEntity(const API::Models::ProductSku& model) const override;
    std::shared_ptr<Entities::Price> ToEntity(const API::Models::Price& model) const override;
    std::shared_ptr<Entities::Order> ToEntity(const API::Models::Order& model) const override;
    OrderLists ToEntities(const std::vector<API::Models::Order>& models) const override;
};

}  // namespace Orvane::Platform::Store::Encoders
