#include "Runtime/Services/Store/API/Models/StoreContent.h"

#include <stdexcept>

#include "Runtime/Services/Store/API/Models/ModelReading.h"
#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::API::Models {

using namespace Reading;

namespace {

// A time text must read as a date-time; the encoder relies on it.
void TimeText(const Json& j, const char* key, std::optional<std::string>& out) {
    Text(j, key, out);
    if (out && !Entities::DateTimeOffset::Parse(*out)) {
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a date and time: " + *out);
    }
}

}  // namespace

void from_json(const Json& j, ProductSku& model) {
    Text(j, "sku", model.Sku);
    Float32(j, "referencePrice", model.ReferencePrice);
    Text(j, "fallbackPrice", model.FallbackPrice);
    Flag(j, "nonConsumable", model.NonConsumable);
}

void from_json(const Json& j, Section& model) {
    Text(j, "id", model.Id);
    AnyValues(j, "metadata", model.Metadata);
}

void from_json(const Json& j, Price& model) {
    Text(j, "sku", model.Sku);
    NumberMap(j, "currencies", model.Currencies);
}

void from_json(const Json& j, Item& model) {
    Text(j, "itemInfoId", model.ItemInfoId);
    AnyValues(j, "customFields", model.CustomFields);
}

void from_json(const Json& j, Content& model) {
    NumberMap(j, "currencies", model.Currencies);
    List(j, "items", model.Items);
}

void from_json(const Json& j, Product& model) {
    Text(j, "id", model.Id);
    Text(j, "type", model.Type);
    // A product the store could neither price nor deliver is no product.
    model.Price = Required(j, "price").get<Models::Price>();
    model.Content = Required(j, "content").get<Models::Content>();
    AnyValues(j, "metadata", model.Metadata);
    Flag(j, "isSupplyLimited", model.IsSupplyLimited);
    Int32(j, "initialSupply", model.InitialSupply);
    Int32(j, "supply", model.Supply);
    Flag(j, "isTimeLimited", model.IsTimeLimited);
    TimeText(j, "availabilityStartTime", model.AvailabilityStartTime);
    TimeText(j, "availabilityEndTime", model.AvailabilityEndTime);
    List(j, "sectionIds", model.SectionIds);
}

void from_json(const Json& j, SubscriptionSku& model) {
    Text(j, "sku", model.Sku);
    Text(j, "transactionId", model.TransactionId);
}

void from_json(const Json& j, RefundConversion& model) {
    Text(j, "currency", model.Currency);
    Float32(j, "realMoneyValue", model.RealMoneyValue);
}

void from_json(const Json& j, StoreContent& model) {
    List(j, "productSkus", model.ProductSkus);
    List(j, "sections", model.Sections);
    List(j, "products", model.Products);
    List(j, "subscriptionSkus", model.SubscriptionSkus);
    if (const Json* refund = Member(j, "refundConversion")) model.RefundConversion = refund->get<RefundConversion>();
}

void from_json(const Json& j, GetStoreContentResponse& model) {
    model.StoreContent = Required(j, "storeContent").get<Models::StoreContent>();
}

}  // namespace Orvane::Platform::Store::API::Models
