#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/OrderedMap.h"

namespace Orvane::Platform::Store::API::Models {

// The store backend's catalogue answer, field by field as the backend writes it. Reading keeps
// missing members at their defaults (an absent list is empty, an absent refund conversion prices
// nothing), ignores unknown ones and throws on anything the store could not use: a wrong type, a
// number out of its range, an unreadable time, a product without a price or a content, and an
// answer without "storeContent". The HTTP client turns the throw into the answer's decoding
// failure.
using AnyMap = Utilities::OrderedMap<std::string, nlohmann::ordered_json>;
using Int64Map = Utilities::OrderedMap<std::string, std::int64_t>;
using Int32Map = Utilities::OrderedMap<std::string, std::int32_t>;

// One platform SKU.
struct ProductSku {
    std::string Sku;
    float ReferencePrice = 0.0f;
    std::string FallbackPrice;
    bool NonConsumable = false;
};

struct Section {
    std::string Id;
    std::optional<AnyMap> Metadata;
};

// A currency product carries currencies, a real-money product a SKU.
struct Price {
    std::optional<std::string> Sku;
    std::optional<Int64Map> Currencies;
};

struct Item {
    std::string ItemInfoId;
    std::optional<AnyMap> CustomFields;
};

// What a product or an order gives.
struct Content {
    std::optional<Int64Map> Currencies;
    std::optional<std::vector<Item>> Items;
};

struct Product {
    std::string Id;
    std::string Type;
    Models::Price Price;
    Models::Content Content;
    std::optional<AnyMap> Metadata;
    bool IsSupplyLimited = false;
    std::int32_t InitialSupply = 0;
    std::int32_t Supply = 0;
    bool IsTimeLimited = false;
    // Date, time and UTC offset, checked readable when the answer is read.
    std::optional<std::string> AvailabilityStartTime;
    std::optional<std::string> AvailabilityEndTime;
    std::optional<std::vector<std::string>> SectionIds;
};

struct SubscriptionSku {
    std::string Sku;
    std::string TransactionId;
};

// Prices real money in one game currency.
struct RefundConversion {
    std::string Currency;
    float RealMoneyValue = 0.0f;
};

struct StoreContent {
    std::vector<ProductSku> ProductSkus;
    std::vector<Section> Sections;
    std::vector<Product> Products;
    std::optional<std::vector<SubscriptionSku>> SubscriptionSkus;
    Models::RefundConversion RefundConversion;
};

// The answer of GET "/v1/store-content". `StoreContent` is absent only when the body could not be
// read at all (or there was none).
struct GetStoreContentResponse {
    std::optional<Models::StoreContent> StoreContent;
};

void from_json(const nlohmann::ordered_json& j, ProductSku& model);
void from_json(const nlohmann::ordered_json& j, Section& model);
void from_json(const nlohmann::ordered_json& j, Price& model);
void from_json(const nlohmann::ordered_json& j, Item& model);
void from_json(const nlohmann::ordered_json& j, Content& model);
void from_json(const nlohmann::ordered_json& j, Product& model);
void from_json(const nlohmann::ordered_json& j, SubscriptionSku& model);
void from_json(const nlohmann::ordered_json& j, RefundConversion& model);
void from_json(const nlohmann::ordered_json& j, StoreContent& model);
void from_json(const nlohmann::ordered_json& j, GetStoreContentResponse& model);

}  // namespace Orvane::Platform::Store::API::Models
