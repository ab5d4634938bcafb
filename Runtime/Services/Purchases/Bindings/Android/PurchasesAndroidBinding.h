#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Purchases/Bindings/Android/AndroidNativeBridge.h"
#include "Runtime/Services/Purchases/Bindings/Android/IBillingObserver.h"
#include "Runtime/Services/Purchases/Bindings/Android/PurchaseTimeout.h"
#include "Runtime/Services/Purchases/Bindings/IPurchasesNativeBinding.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Purchases {

// The Java billing wrapper's result codes.
enum class PurchaseResult : std::int32_t {
    SUCCESS = 0,
    SKU_INVALID = 1,
    FAILED = 2,
    PRODUCT_ALREADY_OWNED = 3,
    RECEIPT_INVALID = 4,
    USER_CANCELED = 5,
    PURCHASE_PENDING = 6,
};

// A result field: a result name in any case, or a number. None for anything else.
std::optional<PurchaseResult> ParsePurchaseResult(const std::string& text);

// The store on Android: calls the maker's Java billing wrapper and turns the wrapper's text
// messages (delivered on the main thread through "KMRBillingManagerBinding") into results.
//
// The wrapper itself never times out a buy, so a store that never answers would leave the buy
// open for good and every later buy ignored; a buy therefore ends with PaymentFailed when no
// answer has come within `buyTimeout`. A success that arrives later is reported as a pending
// purchase, so nothing bought is lost.
class PurchasesAndroidBinding : public IPurchasesNativeBinding, public IBillingObserver {
public:
    static constexpr std::chrono::seconds DefaultBuyTimeout{300};
    static constexpr const char* BuyTimeoutReason = "The store did not answer the purchase in time.";

    // Takes the billing listener over, reads the current activity and opens the Java class.
    // Without a scheduler, buys time out on the process-wide pool's timer.
    PurchasesAndroidBinding(std::shared_ptr<Logging::IPlatformLogger> logger,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<ITimeoutScheduler> timeoutScheduler = nullptr,
                            std::chrono::milliseconds buyTimeout = DefaultBuyTimeout);
    ~PurchasesAndroidBinding() override;
    PurchasesAndroidBinding(const PurchasesAndroidBinding&) = delete;
    PurchasesAndroidBinding& operator=(const PurchasesAndroidBinding&) = delete;

    // IPurchasesNativeBinding.
    engine::Subscription PendingPurchaseSucceeded(PurchaseListener listener) override;
    engine::Subscription PaymentOk(PurchaseListener listener) override;
    void Initialize(const std::vector<ProductConfiguration>& productsList,
                    const std::vector<std::string>& enabledServices, std::int32_t startPurchaseTimeout,
                    std::function<void()> onSuccess, PurchaseFailure onFailure) override;
    void SetPlayerId(const std::string& playerId) override;
    void SetStartPurchaseTimeout(std::int32_t timeoutInSeconds) override;
    void SetPayload(const std::map<std::string, std::string>& payload) override;
    void BuyProduct(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;
    void BuySubscription(const PurchaseParams& purchaseParams, const std::optional<std::string>& idToReplace,
                         PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;
    void RestorePurchases(std::function<void(const std::vector<RestoredPurchase>&)> onSuccess,
                          PurchaseFailure onFailure) override;
    std::optional<std::vector<ProductInfo>> GetProductsList() override;
    void SetRetryPopupContent(const RetryPopupConfig& config) override;

    // IBillingObserver: the wrapper's messages.
    void OnProductsUpdateFinished(const std::string& errorReason) override;
    void OnPurchasesRestoreFinished(const std::string& resultString) override;
    void OnPurchaseSuccess(const std::string& successString) override;
    void OnPaymentOk(const std::string& successString) override;
    void OnPurchaseError(const std::string& errorString) override;

    // The SKU of the buy this process started and that has not ended, or none.
    const std::optional<std::string>& CurrentPurchaseSku() const { return currentPurchaseSku; }

    engine::Event<const TransactionEventArgs&> PurchaseFinished;
    engine::Event<const RestoreEventArgs&> PurchasesRestored;
    engine::Event<const PurchaseEventArgs&> ProductsUpdated;

private:
    struct BuyFlow;

    void StartBuy(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess, PurchaseFailure onFailure);
    // A Java call that throws ends the buy at once: the store never saw it.
    void CallBuy(const char* method, const std::vector<platform::java::Value>& args);
    void EndBuy(const std::shared_ptr<BuyFlow>& flow, const TransactionEventArgs& args);
    // "sku;orderId"; none (and a warning) when the text has no ";".
    std::optional<Purchase> ParsePurchase(const std::string& text, const char* message);

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<ITimeoutScheduler> timeoutScheduler;
    std::chrono::milliseconds buyTimeout;
    platform::java::JavaObject activity;
    std::unique_ptr<Binding::IAndroidNativeBridge> bridge;
    std::optional<std::string> currentPurchaseSku;
    std::weak_ptr<BuyFlow> latestBuy;
    engine::Event<const Purchase&> pendingPurchaseSucceeded;
    engine::Event<const Purchase&> paymentOk;
};

}  // namespace Orvane::Platform::Purchases
