#include "Runtime/Services/Store/API/Models/Order.h"

#include "Runtime/Services/Store/API/Models/ModelReading.h"

namespace Orvane::Platform::Store::API::Models {

using namespace Reading;

void from_json(const Json& j, IapOrder& model) {
    Text(j, "transactionId", model.TransactionId);
    Text(j, "sku", model.Sku);
    Float32(j, "price", model.Price);
    NumberMap(j, "refundValue", model.RefundValue);
    Flag(j, "refunded", model.Refunded);
}

void from_json(const Json& j, MetagameOrder& model) { NumberMap(j, "price", model.Price); }

void from_json(const Json& j, Order& model) {
    Text(j, "id", model.Id);
    Text(j, "accountId", model.AccountId);
    Text(j, "productId", model.ProductId);
    Flag(j, "claimed", model.Claimed);
    if (const Json* content = Member(j, "content")) model.Content = content->get<Models::Content>();
    Text(j, "createdAt", model.CreatedAt);
    if (const Json* metagame = Member(j, "metagameOrder")) model.MetagameOrder = metagame->get<Models::MetagameOrder>();
    if (const Json* iap = Member(j, "iapOrder")) model.IapOrder = iap->get<Models::IapOrder>();
}

void from_json(const Json& j, GetPendingOrdersResponse& model) {
    Required(j, "orders");  // an answer without its list is no answer
    model.Orders.emplace();
    List(j, "orders", *model.Orders);
}

}  // namespace Orvane::Platform::Store::API::Models
