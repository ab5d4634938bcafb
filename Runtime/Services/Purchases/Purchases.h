#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Purchases/PurchaseListeners.h"
#include "Runtime/Services/Purchases/PurchasesAnalyticsHelper.h"

namespace Orvane::Platform::Purchases {

// The SDK's purchases service over the store's native binding (the Android billing bridge unless
// one is given). Purchases completed outside a buy call wait, kept in the preferences, until a
// listener takes them, since the store has already closed them.
class Purchases : public IPurchasesInternal {
public:
    static constexpr const char* PendingPurchasesKey = "com.platform.purchases.cache.pending";

    Purchases(std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger,
              std::shared_ptr<Analytics::IAnalytics> analytics,
              std::shared_ptr<IPurchasesNativeBinding> nativeBinding = nullptr,
              std::shared_ptr<IIdGenerator> flowIds = std::make_shared<GuidGenerator>());

    // IPurchasesInternal.
    void Initialize(const PurchasesOptions& options, const std::vector<std::string>& enabledServices,
                    PurchaseDone onSuccess, PurchaseFailure onFailure) override;
    void Buy(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
             PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;

    // IPurchases.
    engine::Subscription PendingPurchaseSucceeded(PurchaseListener listener) override;
    engine::Subscription PaymentSucceeded(PurchaseListener listener) override;
    void Buy(const PurchaseParams& purchaseParams, PurchaseDone onSuccess, PurchaseFailure onFailure) override;
    void Buy(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;
    void BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                       PurchaseDone onSuccess, PurchaseFailure onFailure) override;
    void BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                       PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;
    void RestorePurchases(RestoreSuccess onSuccess, PurchaseFailure onFailure) override;
    std::optional<std::vector<Product>> GetProductsList() override;

    // IPlatformService.
    PlatformLogLevel LogLevel() const override { return logLevel; }
    void SetLogLevel(PlatformLogLevel value) override { logLevel = value; }
    bool IsInitialized() const override { return isNativeInitialized; }

    // Purchases that no listener has taken yet, in arrival order.
    const std::vector<Purchase>& UnprocessedPendingPurchases() const { return pendingPurchases.Waiting(); }
    const std::vector<Purchase>& UnprocessedPaymentOk() const { return paymentOk.Waiting(); }

private:
    void LogError(const PurchaseError& error);
    void OnNativeInitialized(const PurchasesOptions& options, const PurchaseDone& onSuccess);
    void OnNativeFailed(const PurchasesOptions& options, const PurchaseFailure& onFailure, const PurchaseError& error);
    void SetPlayerId(const std::shared_ptr<IPlatformPlayer>& player);
    void CallFailure(const PurchaseFailure& onFailure, const PurchaseError& error);

    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    PurchasesAnalyticsHelper analyticsHelper;
    std::shared_ptr<IPurchasesNativeBinding> nativeBinding;
    bool isNativeInitialized = false;
    bool isProcessingPurchase = false;
    std::map<std::string, ProductType> productTypes;
    PurchaseListeners pendingPurchases;
    PurchaseListeners paymentOk;
    PlatformLogLevel logLevel = PlatformLogLevel::Error;
    engine::Subscription bindingPending;
    engine::Subscription bindingPaymentOk;
    engine::Subscription playerUpdated;
};

}  // namespace Orvane::Platform::Purchases
