#include "Runtime/Services/Purchases/ProductsCache.h"

#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Purchases {

void ProductsCache::SaveProducts(const std::vector<Product>& products) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& product : products) list.push_back(product);
    engine::Prefs::SetString(Key, list.dump());
    engine::Prefs::Save();
}

std::optional<std::vector<Product>> ProductsCache::GetProducts() {
    const std::string text = engine::Prefs::GetString(Key);
    if (text.empty()) return std::nullopt;
    try {
        const auto list = nlohmann::ordered_json::parse(text);
        if (!list.is_array()) throw nlohmann::ordered_json::type_error::create(302, "not an array", &list);
        std::vector<Product> products;
        for (const auto& item : list) products.push_back(ProductFromJson(item));
        return products;
    } catch (const nlohmann::ordered_json::exception& e) {
        engine::Log::Warning("Purchases: the cached product list is invalid and was dropped: {0}", e.what());
        engine::Prefs::DeleteKey(Key);
        return std::nullopt;
    }
}

}  // namespace Orvane::Platform::Purchases
