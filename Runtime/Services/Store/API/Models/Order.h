#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Store/API/Models/StoreContent.h"

namespace Orvane::Platform::Store::API::Models {

// The store backend's pending orders, read by the rules of the catalogue models. The store reads
// only the ids, the claim flag and the real-money part's transaction id and SKU; the rest travels
// on the wire.
struct IapOrder {
    std::string TransactionId;
    std::string Sku;
    float Price = 0.0f;
    std::optional<Int32Map> RefundValue;
    bool Refunded = false;
};

struct MetagameOrder {
    std::optional<Int32Map> Price;
};

struct Order {
    std::string Id;
    std::string AccountId;
    std::string ProductId;
    bool Claimed = false;
    std::optional<Models::Content> Content;
    std::string CreatedAt;
    // Present for an order paid with game currencies.
    std::optional<Models::MetagameOrder> MetagameOrder;
    // Present for a real-money order.
    std::optional<Models::IapOrder> IapOrder;
};

// The answer of GET "/v1/orders/pending". `Orders` is absent only when the body could not be read
// at all (or there was none): an answer without "orders" is a decoding failure.
struct GetPendingOrdersResponse {
    std::optional<std::vector<Order>> Orders;
};

void from_json(const nlohmann::ordered_json& j, IapOrder& model);
void from_json(const nlohmann::ordered_json& j, MetagameOrder& model);
void from_json(const nlohmann::ordered_json& j, Order& model);
void from_json(const nlohmann::ordered_json& j, GetPendingOrdersResponse& model);

}  // namespace Orvane::Platform::Store::API::Models
