/*
 * Runs purchases through static calls into the Java billing class and turns its text answers into
 * events and callbacks. A buy opens a BuyFlow that waits on PurchaseFinished; an answer, the
 * timeout or a Java call that throws all lead to EndBuy, where the first to arrive wins.
 * Initialize and RestorePurchases wait for one answer on their own events, without a timeout.
 * currentPurchaseSku ties the two directions together: it decides whether a reported success
 * belongs to the open buy or goes out as a pending purchase.
 */
#include "Runtime/Services/Purchases/Bindings/Android/PurchasesAndroidBinding.h"

#include <cctype>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Purchases/Bindings/Android/BillingListener.h"
#include "engine/text/Format.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/BridgeServices.h"

namespace Orvane::Platform::Purchases {

using platform::java::Value;

namespace {

// The position in this table is the numeric value of PurchaseResult, so both must keep the same
// order: USER_CANCELED is at index 5 and has the value 5.
constexpr const char* kResultNames[] = {"SUCCESS",       "SKU_INVALID",     "FAILED",          "PRODUCT_ALREADY_OWNED",
                                        "RECEIPT_INVALID", "USER_CANCELED", "PURCHASE_PENDING"};

// Both texts must end at the same position, so a mere prefix does not match. The casts to unsigned
// char are needed because tolower is undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// Only three codes keep a meaning of their own. An unreadable result, the other named codes and
// numbers outside the enum all become PaymentFailed.
PurchaseErrorType Map(std::optional<PurchaseResult> result) {
    if (!result) return PurchaseErrorType::PaymentFailed;
    switch (*result) {
        case PurchaseResult::PRODUCT_ALREADY_OWNED: return PurchaseErrorType::ProductAlreadyOwned;
        case PurchaseResult::PURCHASE_PENDING: return PurchaseErrorType::PurchasePending;
        case PurchaseResult::USER_CANCELED: return PurchaseErrorType::UserCanceled;
        default: return PurchaseErrorType::PaymentFailed;
    }
}

// A missing key or a value that is not a string gives an empty text, where a direct get would
// throw on the wrong type.
std::string TextAt(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The restore answer; missing keys keep their defaults, text that is no JSON object fails.
std::optional<RestoreEventArgs> ParseRestore(const std::string& text) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next line tests.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RestoreEventArgs args;
    // A value of the wrong type is treated like a missing key, here and for the two keys below.
    if (const auto it = j.find("Success"); it != j.end() && it->is_boolean()) args.Success = it->get<bool>();
    if (const auto it = j.find("ErrorMessage"); it != j.end() && it->is_string())
        args.ErrorMessage = it->get<std::string>();
    if (const auto it = j.find("RestoredPurchases"); it != j.end() && it->is_array()) {
        for (const auto& p : *it) {
            // Entries that are not objects are skipped, but an object without a Sku or OrderId is
            // kept with that text empty.
            if (p.is_object()) args.RestoredPurchases.push_back({TextAt(p, "Sku"), TextAt(p, "OrderId")});
        }
    }
    return args;
}

Value SkuValue(const PurchaseParams& params) { return params.Sku() ? Value(*params.Sku()) : Value(); }

}  // namespace

// Names are tried first, then a whole decimal number. "user_canceled" and " +5 " both give
// USER_CANCELED, while "5x" gives none. The number is not checked against the enum, so "42" gives
// a value without a name, which Map handles in its default case.
std::optional<PurchaseResult> ParsePurchaseResult(const std::string& text) {
    for (size_t i = 0; i < std::size(kResultNames); ++i)
        if (EqualsIgnoreCase(text, kResultNames[i])) return static_cast<PurchaseResult>(i);
    // from_chars accepts neither leading spaces nor a plus sign, so both are stripped first.
    std::string_view digits = text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Comparing end with the end of the text rejects trailing characters; a number too large for
    // 32 bits is rejected through error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<PurchaseResult>(number);
}

// One open buy. The PurchaseFinished handler holds it strongly, while the timeout action and
// latestBuy hold it weakly, so it is the handler that keeps it alive until EndBuy unsubscribes.
struct PurchasesAndroidBinding::BuyFlow {
    PurchaseSuccess onSuccess;
    PurchaseFailure onFailure;
    engine::Subscription finished;
    engine::Subscription timeout;
    // Set by the first ending; later ones see it and do nothing.
    bool done = false;
};

PurchasesAndroidBinding::PurchasesAndroidBinding(std::shared_ptr<Logging::IPlatformLogger> logger,
                                                 std::shared_ptr<IPlatformIdentification> identification,
                                                 std::shared_ptr<ITimeoutScheduler> timeoutScheduler,
                                                 std::chrono::milliseconds buyTimeout)
    : logger(std::move(logger)),
      identification(std::move(identification)),
      timeoutScheduler(timeoutScheduler ? std::move(timeoutScheduler) : std::make_shared<PoolTimeoutScheduler>()),
      buyTimeout(buyTimeout),
      activity(AndroidActivityAccessor::Instance().Context()),
      bridge(std::make_unique<Binding::AndroidNativeBridge>(platform::java::classes::BillingWrapper)) {
    // Last, so a binding that failed to open its class never receives messages.
    BillingListener::CreateWithObserver(this);
}

PurchasesAndroidBinding::~PurchasesAndroidBinding() { BillingListener::ReleaseObserver(this); }

engine::Subscription PurchasesAndroidBinding::PendingPurchaseSucceeded(PurchaseListener listener) {
    return pendingPurchaseSucceeded.Subscribe(std::move(listener));
}

engine::Subscription PurchasesAndroidBinding::PaymentOk(PurchaseListener listener) {
    return paymentOk.Subscribe(std::move(listener));
}

// Subscribes to the products answer before calling Java, so that an answer finds the callbacks
// already in place. The answer arrives through OnProductsUpdateFinished.
void PurchasesAndroidBinding::Initialize(const std::vector<ProductConfiguration>& productsList,
                                         const std::vector<std::string>& enabledServices,
                                         std::int32_t /*startPurchaseTimeout*/, std::function<void()> onSuccess,
                                         PurchaseFailure onFailure) {
    // The handler shares ownership of its own subscription so that it can end it on the first
    // answer. Later product updates raise the same event but no longer reach these callbacks.
    auto once = std::make_shared<engine::Subscription>();
    *once = ProductsUpdated.Subscribe([once, onSuccess = std::move(onSuccess),
                                       onFailure = std::move(onFailure)](const PurchaseEventArgs& args) {
        once->Unsubscribe();
        if (args.Success) {
            if (onSuccess) onSuccess();
        } else if (onFailure) {
            onFailure(PurchaseError(PurchaseErrorType::ProductsRetrievalFailed, args.ErrorMessage.value_or("")));
        }
    });

    platform::java::StringArray skus;
    platform::java::StringArray consumables;
    for (const auto& product : productsList) {
        skus.push_back(product.Sku());
        // Consumables go into both lists: with a consumable A and a subscription B, skus is [A, B]
        // and consumables is [A].
        if (product.GetProductType() == ProductType::ConsumableInAppPurchase) consumables.push_back(product.Sku());
    }
    bridge->CallStatic("init", {Value(activity.Ptr()), Value(skus), Value(consumables),
                                Value(platform::java::StringArray(enabledServices)), Value(false),
                                Value(identification ? identification->DeviceId() : std::string())});
    logger->LogDebug("Purchases Android initialized");
}

void PurchasesAndroidBinding::SetPlayerId(const std::string& playerId) {
    // A blank id makes no call at all, so it cannot be used to clear an id set earlier.
    if (IsBlank(playerId)) return;
    bridge->CallStatic("setCustomPlayerId", {Value(playerId)});
}

void PurchasesAndroidBinding::SetStartPurchaseTimeout(std::int32_t /*timeoutInSeconds*/) {
    logger->LogDebug("Start purchase timeout set, but it was not implemented on Android yet.");
}

// Copies the payload into a Java HashMap, one put per entry. Entries with an empty key or value
// are left out, and the map is sent even when nothing remains in it.
void PurchasesAndroidBinding::SetPayload(const std::map<std::string, std::string>& payload) {
    const auto map = platform::java::JavaObject::New(platform::java::classes::HashMap);
    for (const auto& [key, value] : payload) {
        if (key.empty() || value.empty()) continue;
        map.Call<Value>("put", key, value);
    }
    bridge->CallStatic("setCustomPayload", {Value(map.Ptr())});
}

// StartBuy has to come before CallBuy: an answer is matched against the SKU it stores, and a call
// that throws is ended through the latestBuy it sets.
void PurchasesAndroidBinding::BuyProduct(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess,
                                         PurchaseFailure onFailure) {
    StartBuy(purchaseParams, std::move(onSuccess), std::move(onFailure));
    CallBuy("buyProduct", {Value(activity.Ptr()), SkuValue(purchaseParams), Value(purchaseParams.PurchaseLocation())});
}

// Takes the same path as BuyProduct. Without an idToReplace an empty Value fills the last
// argument, so the argument count stays the same.
void PurchasesAndroidBinding::BuySubscription(const PurchaseParams& purchaseParams,
                                              const std::optional<std::string>& idToReplace, PurchaseSuccess onSuccess,
                                              PurchaseFailure onFailure) {
    StartBuy(purchaseParams, std::move(onSuccess), std::move(onFailure));
    CallBuy("buySubscription", {Value(activity.Ptr()), SkuValue(purchaseParams),
                                Value(purchaseParams.PurchaseLocation()), idToReplace ? Value(*idToReplace) : Value()});
}

// Opens the flow, starts its timeout and records the SKU; the Java call itself is left to CallBuy.
void PurchasesAndroidBinding::StartBuy(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess,
                                       PurchaseFailure onFailure) {
    auto flow = std::make_shared<BuyFlow>();
    flow->onSuccess = std::move(onSuccess);
    flow->onFailure = std::move(onFailure);
    flow->finished = PurchaseFinished.Subscribe([this, flow](const TransactionEventArgs& args) { EndBuy(flow, args); });
    // The weak pointer keeps a waiting timer from prolonging the life of a flow that has already
    // ended.
    flow->timeout = timeoutScheduler->Schedule(buyTimeout, [this, weak = std::weak_ptr<BuyFlow>(flow)] {
        const auto timedOut = weak.lock();
        if (!timedOut || timedOut->done) return;
        logger->LogWarning("Purchases: the store did not answer the purchase of {0} in time; it ends as failed.",
                           currentPurchaseSku.value_or(""));
        TransactionEventArgs args;
        args.Error = PurchaseErrorType::PaymentFailed;
        args.ErrorMessage = BuyTimeoutReason;
        // Ends this flow directly instead of raising PurchaseFinished, so other subscribers of
        // that event hear nothing of a timeout.
        EndBuy(timedOut, args);
    });
    latestBuy = flow;
    currentPurchaseSku = purchaseParams.Sku();
}

// The exception stops here: the caller of a buy learns of it through onFailure, with the
// exception's text as the message, and not by a throw.
void PurchasesAndroidBinding::CallBuy(const char* method, const std::vector<Value>& args) {
    try {
        bridge->CallStatic(method, args);
    } catch (const std::exception& e) {
        // The store never saw this buy, so no answer will come for it.
        logger->LogError("Purchases: {0} failed: {1}", method, e.what());
        // Empty when the flow has already ended and been released; there is nothing left to report
        // then.
        if (auto flow = latestBuy.lock()) {
            TransactionEventArgs failed;
            failed.Error = PurchaseErrorType::PaymentFailed;
            failed.ErrorMessage = e.what();
            EndBuy(flow, failed);
        }
    }
}

// The single exit of a buy. It marks the flow done and detaches it from both sources before
// running a callback, so at most one of onSuccess and onFailure runs, and only once.
void PurchasesAndroidBinding::EndBuy(const std::shared_ptr<BuyFlow>& flow, const TransactionEventArgs& args) {
    if (flow->done) return;
    flow->done = true;
    // Dropping the handler also breaks the ownership loop between the flow and the subscription it
    // stores. The next line cancels the timer if it is still waiting.
    flow->finished.Unsubscribe();
    flow->timeout.Unsubscribe();
    // Cleared before the callbacks, so a buy that a callback starts keeps its own SKU.
    currentPurchaseSku.reset();
    if (args.Success) {
        if (flow->onSuccess) flow->onSuccess(Purchase(args.Sku, args.OrderId));
    } else if (flow->onFailure) {
        flow->onFailure(
            PurchaseError(args.Error.value_or(PurchaseErrorType::PaymentFailed), args.ErrorMessage.value_or("")));
    }
}

// Waits for one restore answer in the same way as Initialize, subscribing before the Java call.
void PurchasesAndroidBinding::RestorePurchases(std::function<void(const std::vector<RestoredPurchase>&)> onSuccess,
                                               PurchaseFailure onFailure) {
    auto once = std::make_shared<engine::Subscription>();
    *once = PurchasesRestored.Subscribe([once, onSuccess = std::move(onSuccess),
                                         onFailure = std::move(onFailure)](const RestoreEventArgs& args) {
        once->Unsubscribe();
        if (args.Success) {
            if (onSuccess) onSuccess(args.RestoredPurchases);
        } else if (onFailure) {
            // The callback gets this fixed text; the reason carried in args.ErrorMessage reaches
            // only direct subscribers of PurchasesRestored.
            onFailure(PurchaseError(PurchaseErrorType::PurchaseRestoreFailed, "Failed to restore purchases"));
        }
    });
    bridge->CallStatic("restorePurchases", {});
}

// None means that the wrapper gave no text or a blank one. An empty list means that there was text
// but no valid record in it, so callers can tell the two apart.
std::optional<std::vector<ProductInfo>> PurchasesAndroidBinding::GetProductsList() {
    const std::optional<std::string> text = bridge->CallStaticText("getProductsList", {});
    if (!text || IsBlank(*text)) {
        logger->LogError("Purchases: products list not found.");
        return std::nullopt;
    }
    std::vector<ProductInfo> products;
    for (const auto& record : SplitFields(*text, '|')) {
        ProductInfo info = ProductInfo::DeserializeProductInfo(record, *logger, ProductInfoFormat::Micros);
        // An invalid record is left out without affecting the others: three records with a bad
        // second one give two products.
        if (info.IsValid()) products.push_back(std::move(info));
    }
    return products;
}

void PurchasesAndroidBinding::SetRetryPopupContent(const RetryPopupConfig& /*config*/) {
    logger->LogDebug("Retry config set, but it was not implemented on Android yet.");
}

void PurchasesAndroidBinding::OnProductsUpdateFinished(const std::string& errorReason) {
    // The wrapper sends one text for both outcomes, and an empty reason stands for success.
    const bool success = errorReason.empty();
    logger->LogDebug(engine::Format("Purchases onProductsUpdateFinished success = {0} errorReason = ", success) +
                     errorReason);
    if (ProductsUpdated.Count() == 0) return;
    PurchaseEventArgs args;
    args.Success = success;
    args.ErrorMessage = errorReason;
    ProductsUpdated.Raise(args);
}

// Only the first two fields are used: "coins;A1" gives SKU "coins" and order id "A1", and anything
// after a second semicolon is ignored.
std::optional<Purchase> PurchasesAndroidBinding::ParsePurchase(const std::string& text, const char* message) {
    const auto fields = SplitFields(text, ';');
    if (fields.size() < 2) {
        logger->LogWarning("Purchases: {0} without an order id was dropped: {1}", message, text);
        return std::nullopt;
    }
    return Purchase(fields[0], fields[1]);
}

void PurchasesAndroidBinding::OnPurchaseSuccess(const std::string& successString) {
    const auto purchase = ParsePurchase(successString, "onPurchaseSuccess");
    if (!purchase) return;
    // While a buy of "coins" is open, "coins;A1" ends it through PurchaseFinished. With another
    // SKU, or after the buy timed out and EndBuy cleared the current SKU, the same text goes to
    // the pending purchase listeners.
    if (currentPurchaseSku && *currentPurchaseSku == purchase->Sku()) {
        TransactionEventArgs args;
        args.Success = true;
        args.Sku = purchase->Sku();
        args.OrderId = purchase->OrderId();
        PurchaseFinished.Raise(args);
    } else {
        pendingPurchaseSucceeded.Raise(*purchase);
    }
    // Runs for both branches. It takes the SKU from the parsed message because EndBuy, run by the
    // event above, has already cleared currentPurchaseSku.
    bridge->CallStatic("finishTransaction", {Value(purchase->Sku()), Value(false)});
}

void PurchasesAndroidBinding::OnPaymentOk(const std::string& successString) {
    // Without listeners the text is not even parsed, so a malformed one gives no warning either.
    if (paymentOk.Count() == 0) return;
    if (const auto purchase = ParsePurchase(successString, "OnPaymentOk")) paymentOk.Raise(*purchase);
}

// Expects "result;message": "5;closed" becomes UserCanceled with the message "closed". The text
// names no SKU, so the error is not matched against currentPurchaseSku as a success is.
void PurchasesAndroidBinding::OnPurchaseError(const std::string& errorString) {
    logger->LogDebug("Purchases onPurchaseFinished " + errorString);
    const auto fields = SplitFields(errorString, ';');
    if (fields.size() < 2) {
        logger->LogWarning("Purchases: onPurchaseError without a message was dropped: {0}", errorString);
        return;
    }
    const auto result = ParsePurchaseResult(fields[0]);
    // An unknown result still goes on as a failure, so the waiting buy ends now instead of at its
    // timeout.
    if (!result) logger->LogWarning("Purchases: unknown purchase result {0}, taken as a failed payment.", fields[0]);
    TransactionEventArgs args;
    args.Success = false;
    args.Error = Map(result);
    args.ErrorMessage = fields[1];
    PurchaseFinished.Raise(args);
}

void PurchasesAndroidBinding::OnPurchasesRestoreFinished(const std::string& resultString) {
    logger->LogDebug("Purchases OnPurchasesRestoreFinished " + resultString);
    std::optional<RestoreEventArgs> args = ParseRestore(resultString);
    if (!args) {
        logger->LogWarning("Purchases: the restore answer is not a JSON object: {0}", resultString);
        // An unreadable answer is replaced by default arguments plus a message, so that a waiting
        // RestorePurchases still gets its answer.
        args.emplace();
        args->ErrorMessage = "invalid restore answer";
    }
    if (PurchasesRestored.Count() > 0) PurchasesRestored.Raise(*args);
    // Each restored purchase is finished after the listeners have been told, even if there were
    // none. The flag is true here and false for a purchase reported through OnPurchaseSuccess.
    for (const auto& restored : args->RestoredPurchases)
        bridge->CallStatic("finishTransaction", {Value(restored.Sku), Value(true)});
}

}  // namespace Orvane::Platform::Purchases
