#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Store::Entities {

// The store's catalogue records. Each is filled field by field by the store service; the game
// reads them through the const views `IReadOnly…`. Free data from the catalogue is JSON.
using ObjectMap = std::map<std::string, nlohmann::ordered_json>;
using CurrencyAmounts = std::map<std::string, std::int64_t>;

// An instant with the UTC offset it was given in.
struct DateTimeOffset {
    std::chrono::system_clock::time_point UtcTime{};
    std::chrono::minutes Offset{0};
    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
};

struct Item {
    std::string ItemInfoId;
    ObjectMap CustomFields;
};
using IReadOnlyItem = const Item;

// What a purchase grants; both parts stay missing until the store sets them.
struct Content {
    std::optional<CurrencyAmounts> Currencies;
    std::optional<std::vector<std::shared_ptr<IReadOnlyItem>>> Items;
};
using IReadOnlyContent = const Content;

// Game currencies for a product paid in game currencies, or the SKU of a real-money product.
struct Price {
    CurrencyAmounts Currencies;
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

struct StoreContent {
    std::map<std::string, std::shared_ptr<IReadOnlyProductSku>> ProductSkus;
    std::vector<std::shared_ptr<IReadOnlySection>> Sections;
    std::vector<std::shared_ptr<IReadOnlyProduct>> Products;
    std::shared_ptr<IReadOnlyRefundConversion> RefundConversion = std::make_shared<Entities::RefundConversion>();
};
using IReadOnlyStoreContent = const StoreContent;

}  // namespace Orvane::Platform::Store::Entities
