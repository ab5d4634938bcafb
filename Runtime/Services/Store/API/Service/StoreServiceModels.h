#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Store/API/Models/PurchaseIntention.h"
#include "Runtime/Services/Store/API/Models/StoreContent.h"

namespace Orvane::Platform::Store::API::Service {

// Bodies of the store backend's purchase, claim and subscription routes, written member by member
// in the order below; a text not set is written as null.
using TextMap = std::map<std::string, std::string>;

struct CreatePurchaseIntention {
    Models::PurchaseIntention PurchaseIntention;
};

struct CreateOfferPurchaseIntention {
    Models::PurchaseIntention PurchaseIntention;
    std::optional<std::string> OfferId;
    std::optional<std::string> Source;
};

struct BuyProductRequest {
    std::optional<std::string> ProductId;
    TextMap CustomMetadata;
};

struct BuyOfferProductRequest {
    std::optional<std::string> ProductId;
    std::optional<std::string> OfferId;
    std::optional<std::string> Source;
    TextMap CustomMetadata;
};

struct ClaimIapOrderRequest {
    std::optional<std::string> TransactionId;
    std::optional<std::string> ProductId;
};

struct CreateSubscriptionRequest {
    std::optional<std::string> Sku;
};

struct RenewSubscriptionRequest {
    std::optional<std::string> TransactionId;
};

struct EndSubscriptionRequest {
    std::optional<std::string> TransactionId;
};

struct RestoreSubscriptionRequest {
    std::optional<std::string> TransactionId;
};

// The answers of the currency-purchase and claim routes, read by the catalogue models' rules.
// `Content` is absent only when the body could not be read (or there was none): an answer
// without "content" is a decoding failure.
struct BuyProductResponse {
    std::optional<Models::Content> Content;
};

struct ClaimIapOrderResponse {
    std::optional<Models::Content> Content;
};

void to_json(nlohmann::ordered_json& j, const CreatePurchaseIntention& model);
void to_json(nlohmann::ordered_json& j, const CreateOfferPurchaseIntention& model);
void to_json(nlohmann::ordered_json& j, const BuyProductRequest& model);
void to_json(nlohmann::ordered_json& j, const BuyOfferProductRequest& model);
void to_json(nlohmann::ordered_json& j, const ClaimIapOrderRequest& model);
void to_json(nlohmann::ordered_json& j, const CreateSubscriptionRequest& model);
void to_json(nlohmann::ordered_json& j, const RenewSubscriptionRequest& model);
void to_json(nlohmann::ordered_json& j, const EndSubscriptionRequest& model);
void to_json(nlohmann::ordered_json& j, const RestoreSubscriptionRequest& model);
void from_json(const nlohmann::ordered_json& j, BuyProductResponse& model);
void from_json(const nlohmann::ordered_json& j, ClaimIapOrderResponse& model);

}  // namespace Orvane::Platform::Store::API::Service
