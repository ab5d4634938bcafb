#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Services/Purchases/PurchasesOptions.h"

namespace Orvane::Platform::Purchases {

// A product as the platform store prices it. The billing service keeps its product list as a
// JSON array of these in the key-value preferences.
class Product {
public:
    Product(std::string sku, std::string name, std::string price, float priceValue, std::string currencyCode,
            ProductType productType)
        : sku(std::move(sku)),
          name(std::move(name)),
          price(std::move(price)),
          priceValue(priceValue),
          currencyCode(std::move(currencyCode)),
          productType(productType) {}

    const std::string& Sku() const { return sku; }
    const std::string& Name() const { return name; }
    const std::string& Price() const { return price; }  // formatted for display
    float PriceValue() const { return priceValue; }
    const std::string& CurrencyCode() const { return currencyCode; }
    ProductType GetProductType() const { return productType; }

    friend bool operator==(const Product&, const Product&) = default;

private:
    std::string sku;
    std::string name;
    std::string price;
    float priceValue;
    std::string currencyCode;
    ProductType productType;
};

// Keys "Sku", "Name", "Price", "PriceValue", "CurrencyCode", "ProductType" (the number), in that order.
void to_json(nlohmann::ordered_json& j, const Product& product);
// Missing keys read as empty texts, 0 and `ConsumableInAppPurchase`; a key of the wrong kind or an
// undefined product type throws nlohmann's type error for the caller's parse step.
Product ProductFromJson(const nlohmann::ordered_json& j);

// A completed purchase.
class Purchase {
public:
    Purchase(std::string sku, std::string orderId) : sku(std::move(sku)), orderId(std::move(orderId)) {}

    const std::string& Sku() const { return sku; }
    const std::string& OrderId() const { return orderId; }

private:
    std::string sku;
    std::string orderId;
};

// A real-money purchase request. The SKU may be missing; a missing metadata map becomes a new
// empty one.
class PurchaseParams {
public:
    explicit PurchaseParams(std::optional<std::string> sku, std::string purchaseLocation = "unknown",
                            std::optional<std::map<std::string, std::string>> customMetadata = std::nullopt)
        : sku(std::move(sku)),
          purchaseLocation(std::move(purchaseLocation)),
          customMetadata(std::move(customMetadata).value_or(std::map<std::string, std::string>{})) {}

    const std::optional<std::string>& Sku() const { return sku; }
    const std::string& PurchaseLocation() const { return purchaseLocation; }
    const std::map<std::string, std::string>& CustomMetadata() const { return customMetadata; }

private:
    std::optional<std::string> sku;
    std::string purchaseLocation;
    std::map<std::string, std::string> customMetadata;
};

}  // namespace Orvane::Platform::Purchases
