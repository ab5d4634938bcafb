#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"

#include "Runtime/Services/Store/API/Models/ModelReading.h"

namespace Orvane::Platform::Store::API {

using Json = nlohmann::ordered_json;

namespace {

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

namespace Models {

void to_json(Json& j, const PurchaseIntention& model) {
    j = {{"productId", TextOrNull(model.ProductId)}, {"sku", TextOrNull(model.Sku)}};
}

}  // namespace Models

namespace Service {

namespace {

// The answer's content; an answer without it throws, for the HTTP client to report as unreadable.
void ReadContent(const Json& j, std::optional<Models::Content>& content) {
    content = Models::Reading::Required(j, "content").get<Models::Content>();
}

}  // namespace

void to_json(Json& j, const CreatePurchaseIntention& model) { j = {{"purchaseIntention", model.PurchaseIntention}}; }

void to_json(Json& j, const CreateOfferPurchaseIntention& model) {
    j = {{"purchaseIntention", model.PurchaseIntention},
         {"offerId", TextOrNull(model.OfferId)},
         {"source", TextOrNull(model.Source)}};
}

void to_json(Json& j, const BuyProductRequest& model) {
    j = {{"productId", TextOrNull(model.ProductId)}, {"customMetadata", model.CustomMetadata}};
}

void to_json(Json& j, const BuyOfferProductRequest& model) {
    j = {{"productId", TextOrNull(model.ProductId)},
         {"offerId", TextOrNull(model.OfferId)},
         {"source", TextOrNull(model.Source)},
         {"customMetadata", model.CustomMetadata}};
}

void to_json(Json& j, const ClaimIapOrderRequest& model) {
    j = {{"transactionId", TextOrNull(model.TransactionId)}, {"productId", TextOrNull(model.ProductId)}};
}

void to_json(Json& j, const CreateSubscriptionRequest& model) { j = {{"sku", TextOrNull(model.Sku)}}; }
void to_json(Json& j, const RenewSubscriptionRequest& model) {
    j = {{"transactionId", TextOrNull(model.TransactionId)}};
}
void to_json(Json& j, const EndSubscriptionRequest& model) { j = {{"transactionId", TextOrNull(model.TransactionId)}}; }
void to_json(Json& j, const RestoreSubscriptionRequest& model) {
    j = {{"transactionId", TextOrNull(model.TransactionId)}};
}

void from_json(const Json& j, BuyProductResponse& model) { ReadContent(j, model.Content); }
void from_json(const Json& j, ClaimIapOrderResponse& model) { ReadContent(j, model.Content); }

}  // namespace Service

}  // namespace Orvane::Platform::Store::API
