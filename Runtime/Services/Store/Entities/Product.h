#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/OrderedMap.h"

namespace Orvane::Platform::Store::Entities {

// The store's catalogue records. Each is filled field by field by the store service; the game
// reads them through the const views `IReadOnly…`. Free data from the catalogue is JSON. Maps keep
// the order the backend listed their entries in: the first currency of a price is the one that
// analytics reports, and the SKUs go to the platform's store in catalogue order.
using ObjectMap = Utilities::OrderedMap<std::string, nlohmann::ordered_json>;
using CurrencyAmounts = Utilities::OrderedMap<std::string, std::int64_t>;

// An instant with the UTC offset it was given in. Held in 100 ns ticks, so that every date from
// year 1 to 9999 fits (a far "available until" date included).
struct DateTimeOffset {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    std::chrono::sys_time<Ticks> UtcTime{};
    std::chrono::minutes Offset{0};

    // ISO 8601 date and time ("2024-03-01T12:30:05", up to seven fraction digits) with "Z" or an
    // offset "+hh:mm" / "-hh:mm"; a text without a zone is the device's local time at that date.
    // None when malformed.
    static std::optional<DateTimeOffset> Parse(std::string_view text);

    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
};

struct Item {
    std::string ItemInfoId;
    std::optional<ObjectMap> CustomFields;
};
using IReadOnlyItem = const Item;

// What a purchase grants; both parts stay missing until the store sets them.
struct Content {
    std::optional<CurrencyAmounts> Currencies;
    std::optional<std::vector<std::shared_ptr<IReadOnlyItem>>> Items;
};
using IReadOnlyContent = const Content;

// Game currencies for a product paid in game currencies, or the SKU of a real-money product.
// A price read from the catalogue without currencies has none at all.
struct Price {
    std::optional<CurrencyAmounts> Currencies = CurrencyAmounts{};
    std::optional<std::string> Sku;
};
using IReadOnlyPrice = const Price;

struct LocalizedPrice {
    std::string Sku;
    std::string FormattedPrice;
    float PriceValue = 0.0f;
    std::string CurrencyCode;
};
using IReadOnlyLocalizedPrice = const LocalizedPrice;

struct ProductSku {
    std::string Price;
    std::string Fallback;
    double ReferencePrice = 0.0;
    bool IsNonConsumable = false;
};
using IReadOnlyProductSku = const ProductSku;

struct Section {
    std::string Id;
    ObjectMap Metadata;
};
using IReadOnlySection = const Section;

// The real-money value of one unit of a currency.
struct RefundConversion {
    std::string CurrencyType;
    double RealMoneyValue = 0.0;
};
using IReadOnlyRefundConversion = const RefundConversion;

struct Subscription {
    std::string Sku;
};
using IReadOnlySubscription = const Subscription;

struct Product {
    std::string Id;
    std::string OfferId;
    std::string Source;
    std::optional<std::vector<std::string>> SectionIds;
    std::string Type;
    std::shared_ptr<IReadOnlyPrice> Price;
    std::shared_ptr<IReadOnlyLocalizedPrice> LocalizedPrice;
    std::string FallbackPrice;
    std::shared_ptr<IReadOnlyContent> Content;
    ObjectMap Metadata;
    bool IsSubscription = false;
    bool IsSupplyLimited = false;
    bool IsTimeLimited = false;
    std::int32_t InitialSupply = 0;
    std::int32_t Supply = 0;  // the store refuses a supply-limited product below 1
    DateTimeOffset AvailabilityStart;
    DateTimeOffset AvailabilityEnd;

    // The first section id; none without sections.
    [[deprecated("Please, use SectionIds instead")]] std::optional<std::string> SectionId() const {
        if (!SectionIds || SectionIds->empty()) return std::nullopt;
        return SectionIds->front();
    }
    // A real-money product: its price names a non-empty SKU.
    bool IsIap() const { return Price != nullptr && Price->Sku.has_value() && !Price->Sku->empty(); }
};
using IReadOnlyProduct = const Product;

using ProductSkuMap = Utilities::OrderedMap<std::string, std::shared_ptr<IReadOnlyProductSku>>;

struct StoreContent {
    ProductSkuMap ProductSkus;
    std::vector<std::shared_ptr<IReadOnlySection>> Sections;
    std::vector<std::shared_ptr<IReadOnlyProduct>> Products;
    std::shared_ptr<IReadOnlyRefundConversion> RefundConversion = std::make_shared<Entities::RefundConversion>();
};
using IReadOnlyStoreContent = const StoreContent;

}  // namespace Orvane::Platform::Store::Entities
