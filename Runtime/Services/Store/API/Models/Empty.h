#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Store::API::Models {

// The answer of the purchase-intention routes and of the webhook; the body is not read.
struct Empty {};

inline void from_json(const nlohmann::ordered_json&, Empty&) {}

// A subscription record as the backend writes it ("transactionId", "accountId", "sku",
// "active").
struct Subscription {
    std::string TransactionId;
    std::string AccountId;
    std::string Sku;
    bool Active = false;
};

}  // namespace Orvane::Platform::Store::API::Models
