#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Store::API::Models {

// The product and SKU the player means to buy with real money. A text not set is written as null.
struct PurchaseIntention {
    std::optional<std::string> ProductId;
    std::optional<std::string> Sku;
};

void to_json(nlohmann::ordered_json& j, const PurchaseIntention& model);

}  // namespace Orvane::Platform::Store::API::Models
