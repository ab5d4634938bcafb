#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"

namespace Orvane::Platform::Purchases {

// How a product record writes its price value.
enum class ProductInfoFormat : std::int32_t {
    Micros = 0,   // a whole number of millionths of the currency unit
    Decimal = 1,  // a decimal number
};

// One product as the store's native side describes it. The empty record has empty texts and a
// price value of 0.
struct ProductInfo {
    std::string Name;
    std::string Sku;
    std::string Price;  // the store's formatted price
    float PriceValue = 0.0f;
    std::string CurrencyCode;
    std::string ProductType;  // as the native side sends it; nothing reads it

    // True when the SKU is not blank.
    bool IsValid() const;

    // Reads "name;sku;price;currencyCode;priceValue;productType". A missing text or a record of
    // fewer than six fields is logged as a warning and gives the empty record; a price value
    // that does not parse stays 0.
    static ProductInfo DeserializeProductInfo(const std::optional<std::string>& text,
                                              Logging::IPlatformLogger& logger,
                                              ProductInfoFormat format = ProductInfoFormat::Micros);
};

// True when the text is empty or only white space.
bool IsBlank(const std::string& text);
// Every field between the separators, empty ones included; nothing is escaped.
std::vector<std::string> SplitFields(const std::string& text, char separator);

}  // namespace Orvane::Platform::Purchases
