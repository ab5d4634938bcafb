/*
 * Copies the backend's models field by field into new store entities. A catalogue enters through
 * the `StoreContent` overload, which converts the SKU list, the sections and the refund conversion
 * and hands each product the raw SKU lists for its lookups; a product in turn converts its price
 * and content, and the content its items. Orders take a separate path: `ToEntities` converts each
 * one to its kind and then sorts by the resulting dynamic type.
 */
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"

#include <algorithm>

#include "engine/text/Format.h"

namespace Orvane::Platform::Store::Encoders {

namespace Models = API::Models;
using Entities::DateTimeOffset;

namespace {

// A SKU only a real-money price has; an empty one names nothing.
const std::string* SkuOf(const Models::Price& price) {
    // The pointer leads into `price` itself, so it must not outlive that model.
    return price.Sku && !price.Sku->empty() ? &*price.Sku : nullptr;
}

// Missing and malformed text both give the default value, 1970-01-01T00:00 at offset zero, so one
// bad date does not stop the catalogue from being encoded.
DateTimeOffset TimeOf(const std::optional<std::string>& text) {
    if (!text) return {};
    return DateTimeOffset::Parse(*text).value_or(DateTimeOffset{});
}

}  // namespace

std::shared_ptr<Entities::PendingOrders> StoreEncoder::ToEntity(const std::vector<Models::Order>& models) const {
    // Bound by value and not const, so the moves below take over the vectors instead of copying
    // every order.
    auto [iapOrders, metagameOrders] = ToEntities(models);
    auto pending = std::make_shared<Entities::PendingOrders>();
    pending->IapOrders = std::move(iapOrders);
    pending->MetagameOrders = std::move(metagameOrders);
    return pending;
}

std::shared_ptr<Entities::StoreContent> StoreEncoder::ToEntity(const Models::StoreContent& model) const {
    // A named empty list lets both branches below be const lvalues of one type, so the reference
    // binds to the model's own list without a copy.
    static const std::vector<Models::SubscriptionSku> none;
    const auto& subscriptions = model.SubscriptionSkus ? *model.SubscriptionSkus : none;
    auto content = std::make_shared<Entities::StoreContent>();
    content->ProductSkus = ToEntity(model.ProductSkus);
    content->Sections.reserve(model.Sections.size());
    for (const auto& section : model.Sections) content->Sections.push_back(ToEntity(section));
    content->Products.reserve(model.Products.size());
    for (const auto& product : model.Products) {
        // Each product searches these lists from the front, so the cost grows with products times
        // SKUs.
        content->Products.push_back(ToEntity(product, model.ProductSkus, subscriptions));
    }
    content->RefundConversion = ToEntity(model.RefundConversion);
    return content;
}

std::shared_ptr<Entities::Section> StoreEncoder::ToEntity(const Models::Section& model) const {
    auto section = std::make_shared<Entities::Section>();
    section->Id = model.Id;
    // Missing metadata becomes an empty map; readers of the entity cannot tell the two apart.
    section->Metadata = model.Metadata.value_or(Entities::ObjectMap{});
    return section;
}

// `OfferId`, `Source` and `LocalizedPrice` are not set here and keep their defaults, so a freshly
// encoded product is no offer to `HandlerUtils::IsOffer` and has a null localized price.
std::shared_ptr<Entities::Product> StoreEncoder::ToEntity(
    const Models::Product& model, const std::vector<Models::ProductSku>& productSkus,
    const std::vector<Models::SubscriptionSku>& subscriptionSkus) const {
    auto product = std::make_shared<Entities::Product>();
    product->Id = model.Id;
    product->SectionIds = model.SectionIds;
    product->Type = model.Type;
    product->Metadata = model.Metadata.value_or(Entities::ObjectMap{});
    product->IsSupplyLimited = model.IsSupplyLimited;
    product->InitialSupply = model.InitialSupply;
    product->Supply = model.Supply;
    product->IsTimeLimited = model.IsTimeLimited;
    product->Price = ToEntity(model.Price);
    product->Content = ToEntity(model.Content);
    // The dates are filled whether or not `IsTimeLimited` is set, so the flag has to be read
    // before a default date is taken for a real limit.
    product->AvailabilityStart = TimeOf(model.AvailabilityStartTime);
    product->AvailabilityEnd = TimeOf(model.AvailabilityEndTime);
    // Without a SKU the product stays a non-subscription with an empty fallback price. Whether it
    // is a subscription depends on the SKU being listed, not on `Type`.
    if (const std::string* sku = SkuOf(model.Price)) {
        product->IsSubscription = std::any_of(subscriptionSkus.begin(), subscriptionSkus.end(),
                                              [&](const Models::SubscriptionSku& s) { return s.Sku == *sku; });
        // The first entry of a SKU gives the fallback, while the SKU map keeps the last.
        const auto first = std::find_if(productSkus.begin(), productSkus.end(),
                                        [&](const Models::ProductSku& s) { return s.Sku == *sku; });
        // With entries ("a", "1.99") and ("a", "2.99"), the product gets "1.99" while the SKU
        // map's "a" holds "2.99". A SKU with no entry leaves the price empty.
        if (first != productSkus.end()) product->FallbackPrice = first->FallbackPrice;
    }
    return product;
}

SubscriptionList StoreEncoder::ToEntity(const std::optional<std::vector<Models::SubscriptionSku>>& models) const {
    SubscriptionList subscriptions;
    if (!models) return subscriptions;
    subscriptions.reserve(models->size());
    for (const auto& model : *models) subscriptions.push_back(Entities::Subscription{model.Sku});
    return subscriptions;
}

std::shared_ptr<Entities::IReadOnlyRefundConversion> StoreEncoder::ToEntity(
    const Models::RefundConversion& model) const {
    auto conversion = std::make_shared<Entities::RefundConversion>();
    conversion->CurrencyType = model.Currency;
    conversion->RealMoneyValue = static_cast<double>(model.RealMoneyValue);
    return conversion;
}

std::shared_ptr<Entities::Content> StoreEncoder::ToEntity(const Models::Content& model) const {
    auto content = std::make_shared<Entities::Content>();
    content->Currencies = model.Currencies;
    std::vector<std::shared_ptr<Entities::IReadOnlyItem>> items;
    if (model.Items) {
        items.reserve(model.Items->size());
        for (const auto& item : *model.Items) items.push_back(ToEntity(item));
    }
    // Set even when the model has no items, so `Items` is then an empty list, not a missing one.
    content->Items = std::move(items);
    return content;
}

std::shared_ptr<Entities::Item> StoreEncoder::ToEntity(const Models::Item& model) const {
    auto item = std::make_shared<Entities::Item>();
    item->ItemInfoId = model.ItemInfoId;
    item->CustomFields = model.CustomFields;
    return item;
}

ProductSkuMap StoreEncoder::ToEntity(const std::vector<Models::ProductSku>& models) const {
    ProductSkuMap skus;
    // A later entry of one SKU replaces the value and keeps the SKU's first place.
    for (const auto& model : models) skus[model.Sku] = ToEntity(model);
    return skus;
}

std::shared_ptr<Entities::ProductSku> StoreEncoder::ToEntity(const Models::ProductSku& model) const {
    auto sku = std::make_shared<Entities::ProductSku>();
    // The general form of a single-precision number, in the invariant culture.
    sku->Price = engine::Format("{0:G7}", model.ReferencePrice);
    sku->Fallback = model.FallbackPrice;
    // Widening keeps the single-precision value exactly: 0.99 becomes about 0.9900000095 here,
    // while the text in `Price` reads "0.99".
    sku->ReferencePrice = static_cast<double>(model.ReferencePrice);
    sku->IsNonConsumable = model.NonConsumable;
    return sku;
}

std::shared_ptr<Entities::Price> StoreEncoder::ToEntity(const Models::Price& model) const {
    auto price = std::make_shared<Entities::Price>();
    price->Sku = model.Sku;
    // Replaces the empty map that a new `Price` starts with, so missing currencies stay missing.
    price->Currencies = model.Currencies;
    return price;
}

std::shared_ptr<Entities::Order> StoreEncoder::ToEntity(const Models::Order& model) const {
    // The explicit template argument selects the field-copying template of the base; a plain
    // `ToEntity(model)` would call this same overload again without end.
    if (model.IapOrder) return std::make_shared<Entities::IapOrder>(ToEntity<Entities::IapOrder>(model));
    if (model.MetagameOrder) return std::make_shared<Entities::MetagameOrder>(ToEntity<Entities::MetagameOrder>(model));
    return std::make_shared<Entities::Order>(ToEntity<Entities::Order>(model));
}

OrderLists StoreEncoder::ToEntities(const std::vector<Models::Order>& models) const {
    OrderLists lists;
    for (const auto& model : models) {
        const auto order = ToEntity(model);
        // The two kinds are siblings, so an order matches at most one cast. Orders iap 1, plain 2,
        // metagame 3, iap 4 give the lists [1, 4] and [3].
        if (const auto* iap = dynamic_cast<const Entities::IapOrder*>(order.get())) {
            lists.first.push_back(*iap);
        } else if (const auto* metagame = dynamic_cast<const Entities::MetagameOrder*>(order.get())) {
            lists.second.push_back(*metagame);
        }
    }
    return lists;
}

}  // namespace Orvane::Platform::Store::Encoders
