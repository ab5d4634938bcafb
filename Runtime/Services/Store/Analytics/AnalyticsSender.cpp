/*
 * Turns store and purchase steps into typed protobuf messages and passes them to the analytics
 * service. Each public method fills its message from the arguments on the calling thread, directly
 * or through the ClaimMessage and SkuMessage helpers that set the fields several events share, and
 * then calls Send. Send dispatches the finished message to the main thread. The sender holds no
 * state about a purchase, so events are tied together only by the ids the caller passes in.
 */
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"

#include <google/protobuf/message.h>

#include "catalog/modules/store/buy_product_attempted.pb.h"
#include "catalog/modules/store/buy_product_failed.pb.h"
#include "catalog/modules/store/buy_product_started.pb.h"
#include "catalog/modules/store/buy_product_succeeded.pb.h"
#include "catalog/modules/store/claim_product_order_failed.pb.h"
#include "catalog/modules/store/claim_product_order_started.pb.h"
#include "catalog/modules/store/claim_product_order_succeeded.pb.h"
#include "catalog/modules/store/concurrent_iap_not_allowed.pb.h"
#include "catalog/modules/store/create_intention_to_buy_failed.pb.h"
#include "catalog/modules/store/create_intention_to_buy_succeeded.pb.h"
#include "catalog/modules/store/iap_initialization_failed.pb.h"
#include "catalog/modules/store/iap_initialization_succeeded.pb.h"
#include "catalog/modules/store/iap_started.pb.h"
#include "catalog/modules/store/iap_store_failed.pb.h"
#include "catalog/modules/store/iap_succeeded.pb.h"
#include "catalog/modules/store/initialize_iap.pb.h"
#include "catalog/modules/store/purchase_info.pb.h"
#include "catalog/modules/store/store_content_updated.pb.h"

namespace Orvane::Platform::Store::Analytics {

namespace events = catalog::modules::store;

namespace {

// Returns a reference, so no text is copied here: either to the placement's own value or, for a
// null placement, to a static empty string. The placement must stay alive while the reference is
// used; the callers pass it straight to a setter, which copies it.
const std::string& TextOf(const Placement& placement) {
    static const std::string none;
    return placement ? placement->Value() : none;
}

// Follows the same rule for an optional text. Pass an actual optional: a plain string would be
// converted to a temporary, and the returned reference would be valid only until the end of that
// full expression.
const std::string& TextOf(const std::optional<std::string>& text) {
    static const std::string none;
    return text ? *text : none;
}

// Appends to the list without clearing it, one entry per currency, zero amounts included.
void AddCurrencies(const Entities::CurrencyAmounts& amounts,
                   google::protobuf::RepeatedPtrField<catalog::modules::wallet::WalletCurrency>& out) {
    for (const auto& [type, amount] : amounts) {
        auto* currency = out.Add();
        currency->set_currency_type(type);
        currency->set_amount(amount);
    }
}

// Currencies in the map's order, then one record of amount 1 per item with its custom fields as
// compact JSON (null when it has none).
void EncodeContent(const Entities::IReadOnlyContent* content, catalog::modules::shared::Content& out) {
    // With null content the output message stays as the caller passed it.
    if (content == nullptr) return;
    if (content->Currencies) AddCurrencies(*content->Currencies, *out.mutable_currencies());
    if (content->Items) {
        for (const auto& item : *content->Items) {
            auto* encoded = out.add_items();
            encoded->set_amount(1);
            // A null item keeps its place as a record with amount 1 and no item id, so the number
            // of records still equals the number of items.
            if (!item) {
                encoded->set_custom_fields("null");
                continue;
            }
            encoded->set_item_id(item->ItemInfoId);
            // A nullptr becomes JSON null, which dumps to the same text a null item gets above.
            // Both branches build an ordered_json because the conditional needs one common type.
            const nlohmann::ordered_json fields =
                item->CustomFields ? nlohmann::ordered_json(*item->CustomFields) : nlohmann::ordered_json(nullptr);
            // The indent of -1 gives a single line, and false leaves non-ASCII characters as UTF-8
            // instead of escaping them. The replace handler puts U+FFFD where bytes are not valid
            // UTF-8; the default handler would throw, and the event would not be sent.
            encoded->set_custom_fields(fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        }
    }
}

}  // namespace

void AnalyticsSender::Send(std::shared_ptr<const google::protobuf::Message> message) {
    // The closure holds its own references to the service and the message, not to this sender, so
    // both stay alive until it has run even if the sender is destroyed first. SendEvent gets a raw
    // pointer, which the closure keeps valid during the call.
    auto handOver = [analytics = analytics, message = std::move(message)] { analytics->SendEvent(message.get(), false); };
    threading->Dispatch(std::move(handOver), Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

void AnalyticsSender::BuyProductAttempted(const std::string& productId, const std::string& purchaseId,
                                          const Placement& placement) {
    auto message = std::make_shared<events::BuyProductAttempted>();
    message->set_purchase_id(purchaseId);
    message->set_product_id(productId);
    message->set_placement(TextOf(placement));
    Send(std::move(message));
}

void AnalyticsSender::BuyProductSucceeded(bool convertedCurrencies, const std::string& productId,
                                          const std::string& purchaseId, const Placement& placement,
                                          const std::optional<std::string>& supplementaryIapProductId) {
    auto message = std::make_shared<events::BuyProductSucceeded>();
    message->set_purchase_id(purchaseId);
    message->set_product_id(productId);
    message->set_order_id("not_implemented");
    message->set_placement(TextOf(placement));
    message->set_converted_currencies(convertedCurrencies);
    // The setter's name, spelling included, belongs to the generated message, so changing it here
    // alone would not compile.
    message->set_suplimentary_iap_product_id(TextOf(supplementaryIapProductId));
    Send(std::move(message));
}

void AnalyticsSender::BuyProductFailed(const std::string& productId, const std::string& purchaseId,
                                       const Placement& placement, const std::optional<std::string>& reason) {
    auto message = std::make_shared<events::BuyProductFailed>();
    message->set_purchase_id(purchaseId);
    message->set_product_id(productId);
    message->set_placement(TextOf(placement));
    message->set_reason(TextOf(reason));
    Send(std::move(message));
}

void AnalyticsSender::StoreContentUpdated(const Entities::IReadOnlyStoreContent& storeContent) {
    auto message = std::make_shared<events::StoreContentUpdated>();
    // A null product adds an empty id, so the list keeps one entry per product in content order:
    // products A, null and B give A, an empty text and B.
    for (const auto& product : storeContent.Products) message->add_product_ids(product ? product->Id : std::string());
    Send(std::move(message));
}

void AnalyticsSender::PurchaseInfo(const std::string& productId, const std::string& purchaseId,
                                   const std::optional<std::string>& sku, const std::string& transactionId,
                                   const std::shared_ptr<Entities::IReadOnlyContent>& content,
                                   const std::optional<Entities::CurrencyAmounts>& currencyCost,
                                   double skuReferencePrice) {
    auto message = std::make_shared<events::PurchaseInfo>();
    message->set_product_id(productId);
    message->set_purchase_id(purchaseId);
    message->set_sku(TextOf(sku));
    message->set_transaction_id(transactionId);
    // mutable_content creates the sub-message before EncodeContent looks at the pointer, so a
    // purchase with null content is sent with an empty content rather than without one.
    EncodeContent(content.get(), *message->mutable_content());
    // The event has a single cost field, filled from the map's first entry. The emptiness check
    // must come before begin is dereferenced; with no cost or an empty one, mutable_currency_cost
    // is not called and the field stays unset.
    if (currencyCost && !currencyCost->empty()) {
        const auto& [type, amount] = *currencyCost->begin();
        message->mutable_currency_cost()->set_currency_type(type);
        message->mutable_currency_cost()->set_amount(amount);
    }
    message->set_sku_reference_price(skuReferencePrice);
    Send(std::move(message));
}

namespace {

// Returns the concrete message type rather than the base, so a caller can still set further
// fields, as ClaimProductOrderFailed does with the error. M must have the four setters used here,
// or the instantiation does not compile.
template <class M>
std::shared_ptr<M> ClaimMessage(const std::string& orderId, const std::string& sku, const std::string& productId,
                                const std::string& transactionId) {
    auto message = std::make_shared<M>();
    message->set_order_id(orderId);
    message->set_sku(sku);
    message->set_product_id(productId);
    message->set_transaction_id(transactionId);
    return message;
}

// The counterpart for events built around a SKU and a product. Both are strings, so swapped
// arguments compile and end up in each other's field.
template <class M>
std::shared_ptr<M> SkuMessage(const std::string& sku, const std::string& productId) {
    auto message = std::make_shared<M>();
    message->set_sku(sku);
    message->set_product_id(productId);
    return message;
}

}  // namespace

// The three claim events get their ids from the same helper, so a started event and its outcome
// can be matched on them if the caller passes the same values to both.
void AnalyticsSender::ClaimProductOrderStarted(const std::string& orderId, const std::string& sku,
                                               const std::string& productId, const std::string& transactionId) {
    Send(ClaimMessage<events::ClaimProductOrderStarted>(orderId, sku, productId, transactionId));
}

void AnalyticsSender::ClaimProductOrderSucceeded(const std::string& orderId, const std::string& sku,
                                                 const std::string& productId, const std::string& transactionId) {
    Send(ClaimMessage<events::ClaimProductOrderSucceeded>(orderId, sku, productId, transactionId));
}

void AnalyticsSender::ClaimProductOrderFailed(const std::string& orderId, const std::string& sku,
                                              const std::string& productId, const std::string& transactionId,
                                              const std::string& errorCode, const std::string& errorReason) {
    auto message = ClaimMessage<events::ClaimProductOrderFailed>(orderId, sku, productId, transactionId);
    message->set_error_code(errorCode);
    message->set_error_reason(errorReason);
    Send(std::move(message));
}

void AnalyticsSender::BuyProductStarted(const std::string& sku, const Placement& placement,
                                        const std::string& productId) {
    auto message = SkuMessage<events::BuyProductStarted>(sku, productId);
    message->set_placement(TextOf(placement));
    Send(std::move(message));
}

void AnalyticsSender::ConcurrentIapNotAllowed(const std::string& sku, const std::string& productId) {
    Send(SkuMessage<events::ConcurrentIAPNotAllowed>(sku, productId));
}

void AnalyticsSender::CreateIntentionToBuySucceeded(const std::string& sku, const std::string& productId) {
    Send(SkuMessage<events::CreateIntentionToBuySucceeded>(sku, productId));
}

void AnalyticsSender::CreateIntentionToBuyFailed(const std::string& sku, const std::string& productId,
                                                 const std::string& errorCode, const std::string& errorReason) {
    auto message = SkuMessage<events::CreateIntentionToBuyFailed>(sku, productId);
    message->set_error_code(errorCode);
    message->set_error_reason(errorReason);
    Send(std::move(message));
}

void AnalyticsSender::IapStarted(const std::string& sku, const std::string& productId, const Placement& placement) {
    auto message = SkuMessage<events::IAPStarted>(sku, productId);
    message->set_placement(TextOf(placement));
    Send(std::move(message));
}

void AnalyticsSender::IapSucceeded(const std::string& sku, const std::string& productId,
                                   const std::string& transactionId) {
    auto message = SkuMessage<events::IAPSucceeded>(sku, productId);
    message->set_transaction_id(transactionId);
    Send(std::move(message));
}

// Sent as IAPStoreFailed, the one event here whose message name differs from the method's by more
// than letter case.
void AnalyticsSender::IapFailed(const std::string& sku, const std::string& productId, const std::string& transactionId,
                                const std::string& errorCode, const std::string& errorReason) {
    auto message = SkuMessage<events::IAPStoreFailed>(sku, productId);
    message->set_transaction_id(transactionId);
    message->set_error_code(errorCode);
    message->set_error_reason(errorReason);
    Send(std::move(message));
}

void AnalyticsSender::InitializeIap(const std::vector<std::string>& skus) {
    auto message = std::make_shared<events::InitializeIAP>();
    // SKUs go in the caller's order with duplicates kept; an empty list still sends the event,
    // with no SKUs in it.
    for (const auto& sku : skus) message->add_skus(sku);
    Send(std::move(message));
}

// The message type alone carries the meaning, so no field is set.
void AnalyticsSender::IapInitializationSucceeded() { Send(std::make_shared<events::IAPInitializationSucceeded>()); }

void AnalyticsSender::IapInitializationFailed(const std::string& errorCode, const std::string& errorReason) {
    auto message = std::make_shared<events::IAPInitializationFailed>();
    message->set_error_code(errorCode);
    message->set_error_reason(errorReason);
    Send(std::move(message));
}

}  // namespace Orvane::Platform::Store::Analytics
