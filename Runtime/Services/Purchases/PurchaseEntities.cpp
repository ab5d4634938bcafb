#include "Runtime/Services/Purchases/PurchaseEntities.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

namespace Orvane::Platform::Purchases {

void to_json(nlohmann::ordered_json& j, const Product& product) {
    j = nlohmann::ordered_json::object();
    j["Sku"] = product.Sku();
    j["Name"] = product.Name();
    j["Price"] = product.Price();
    j["PriceValue"] = product.PriceValue();
    j["CurrencyCode"] = product.CurrencyCode();
    j["ProductType"] = static_cast<std::int32_t>(product.GetProductType());
}

Product ProductFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "product is not an object", &j);
    const auto text = [&j](const char* key) {
        const auto it = j.find(key);
        return it == j.end() || it->is_null() ? std::string() : it->get<std::string>();
    };
    float priceValue = 0.0f;
    if (const auto it = j.find("PriceValue"); it != j.end() && !it->is_null()) priceValue = it->get<float>();
    std::optional<std::int32_t> type = 0;
    if (const auto it = j.find("ProductType"); it != j.end() && !it->is_null()) {
        type = engine::JsonIntegerChecked<std::int32_t>(*it);
    }
    if (!type || *type < 0 || *type > static_cast<std::int32_t>(ProductType::Subscription)) {
        throw nlohmann::ordered_json::type_error::create(302, "undefined product type", &j);
    }
    return Product(text("Sku"), text("Name"), text("Price"), priceValue, text("CurrencyCode"),
                   static_cast<ProductType>(*type));
}

}  // namespace Orvane::Platform::Purchases
