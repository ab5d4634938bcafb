#include "Runtime/Services/Purchases/Purchases.h"

#include <exception>
#include <utility>

#include "Runtime/Services/Purchases/Bindings/Android/PurchasesAndroidBinding.h"
#include "Runtime/Services/Purchases/ProductsCache.h"

namespace Orvane::Platform::Purchases {

namespace {

constexpr const char* kNullSku = "Null SKU";

// Runs a caller's callback; what it throws is logged and goes no further.
template <class F, class... A>
void Invoke(Logging::IPlatformLogger& logger, const F& callback, const A&... args) {
    if (!callback) return;
    try {
        callback(args...);
    } catch (const std::exception& e) {
        logger.LogError("Purchases: a callback failed: {0}", e.what());
    } catch (...) {
        logger.LogError("Purchases: a callback failed.");
    }
}

}  // namespace

Purchases::Purchases(std::shared_ptr<IPlatformIdentification> identification,
                     std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Analytics::IAnalytics> analytics,
                     std::shared_ptr<IPurchasesNativeBinding> nativeBinding, std::shared_ptr<IIdGenerator> flowIds)
    : identification(std::move(identification)),
      logger(std::move(logger)),
      analyticsHelper(std::move(analytics), std::move(flowIds)),
      nativeBinding(nativeBinding ? std::move(nativeBinding)
                                  : std::make_shared<PurchasesAndroidBinding>(this->logger, this->identification)),
      pendingPurchases(this->logger, std::string(PendingPurchasesKey)),
      paymentOk(this->logger, std::nullopt) {
    bindingPending =
        this->nativeBinding->PendingPurchaseSucceeded([this](const Purchase& purchase) { pendingPurchases.Deliver(purchase); });
    bindingPaymentOk = this->nativeBinding->PaymentOk([this](const Purchase& purchase) { paymentOk.Deliver(purchase); });
}

void Purchases::LogError(const PurchaseError& error) {
    logger->LogError("A problem occured :{0} reason: {1}", ToString(error.Error()), error.Reason());
}

void Purchases::CallFailure(const PurchaseFailure& onFailure, const PurchaseError& error) {
    Invoke(*logger, onFailure, error);
}

void Purchases::Initialize(const PurchasesOptions& options, const std::vector<std::string>& enabledServices,
                           PurchaseDone onSuccess, PurchaseFailure onFailure) {
    if (isNativeInitialized) {
        const PurchaseError error(PurchaseErrorType::AlreadyInitialized,
                                  "Sdk was already initialized, please check if it was not initialized in other sdk");
        LogError(error);
        CallFailure(onFailure, error);
        Invoke(*logger, options.PurchasesInitialized(), std::optional<PurchaseError>(error));
        return;
    }
    analyticsHelper.SendInitializationStarted();
    productTypes.clear();
    // A SKU configured twice keeps its first type.
    for (const auto& product : options.ProductConfigs()) productTypes.emplace(product.Sku(), product.GetProductType());

    nativeBinding->Initialize(
        options.ProductConfigs(), enabledServices, options.StartPurchaseTimeoutInSeconds(),
        [this, options, onSuccess] { OnNativeInitialized(options, onSuccess); },
        [this, options, onFailure](const PurchaseError& error) { OnNativeFailed(options, onFailure, error); });
}

void Purchases::OnNativeInitialized(const PurchasesOptions& options, const PurchaseDone& onSuccess) {
    logger->LogDebug("Purchases native systems initialized successfully");
    isNativeInitialized = true;
    analyticsHelper.SendInitializationSucceeded();

    if (identification) {
        playerUpdated = identification->PlayerUpdated().Subscribe(
            [this](const std::shared_ptr<IPlatformPlayer>& player) { SetPlayerId(player); });
    }
    const auto player = identification ? identification->Player() : nullptr;
    if (!player || IsBlank(player->AccountId())) {
        logger->LogWarning(
            "Purchases: playerId is empty! please make sure you set this information. It is very important for "
            "analytics!");
    } else {
        nativeBinding->SetPlayerId(player->AccountId());
    }

    ProductsCache::SaveProducts(GetProductsList().value_or(std::vector<Product>{}));
    if (options.GetRetryPopupConfig()) nativeBinding->SetRetryPopupContent(*options.GetRetryPopupConfig());

    Invoke(*logger, onSuccess);
    Invoke(*logger, options.PurchasesInitialized(), std::optional<PurchaseError>());

    if (options.StartPurchaseTimeoutInSeconds() < 0) {
        logger->LogWarning(
            "Purchases: Timeout for starting purchases is negative! Please make sure you set this information to a "
            "greater or equal to zero value. It is very important for purchases started before products have been "
            "loaded!");
    } else {
        nativeBinding->SetStartPurchaseTimeout(options.StartPurchaseTimeoutInSeconds());
    }
}

void Purchases::OnNativeFailed(const PurchasesOptions& options, const PurchaseFailure& onFailure,
                               const PurchaseError& error) {
    analyticsHelper.SendInitializationFailed(error);
    Invoke(*logger, options.PurchasesInitialized(), std::optional<PurchaseError>(error));
    CallFailure(onFailure, error);
}

void Purchases::SetPlayerId(const std::shared_ptr<IPlatformPlayer>& player) {
    if (player) nativeBinding->SetPlayerId(player->AccountId());
}

void Purchases::Buy(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                    PurchaseSuccess onSuccess, PurchaseFailure onFailure) {
    const std::string key = purchaseParams.Sku().value_or(kNullSku);
    const auto type = productTypes.find(key);
    if (type == productTypes.end()) {
        const PurchaseError error(PurchaseErrorType::ProductNotLoaded, "The SKU '" + key + "' was not initialized.");
        LogError(error);
        CallFailure(onFailure, error);
        return;
    }
    if (isProcessingPurchase) {
        logger->LogWarning("There is already a purchase in progress, this call to the Buy method is going to be ignored.");
        return;
    }
    isProcessingPurchase = true;
    // Only the first answer of this buy counts, so a stray late one cannot end a newer buy.
    auto answered = std::make_shared<bool>(false);
    PurchaseSuccess succeeded = [this, answered, onSuccess = std::move(onSuccess)](const Purchase& purchase) {
        if (std::exchange(*answered, true)) return;
        isProcessingPurchase = false;
        Invoke(*logger, onSuccess, purchase);
    };
    PurchaseFailure failed = [this, answered, onFailure = std::move(onFailure)](const PurchaseError& error) {
        if (std::exchange(*answered, true)) return;
        isProcessingPurchase = false;
        CallFailure(onFailure, error);
    };

    nativeBinding->SetPayload(purchaseParams.CustomMetadata());
    if (type->second == ProductType::Subscription) {
        nativeBinding->BuySubscription(purchaseParams, replacedSku, std::move(succeeded), std::move(failed));
    } else {
        nativeBinding->BuyProduct(purchaseParams, std::move(succeeded), std::move(failed));
    }
}

void Purchases::Buy(const PurchaseParams& purchaseParams, PurchaseSuccess onSuccess, PurchaseFailure onFailure) {
    Buy(purchaseParams, std::nullopt, std::move(onSuccess), std::move(onFailure));
}

void Purchases::Buy(const PurchaseParams& purchaseParams, PurchaseDone onSuccess, PurchaseFailure onFailure) {
    BuyAndReplace(purchaseParams, std::nullopt, std::move(onSuccess), std::move(onFailure));
}

void Purchases::BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                              PurchaseSuccess onSuccess, PurchaseFailure onFailure) {
    Buy(purchaseParams, replacedSku, std::move(onSuccess), std::move(onFailure));
}

void Purchases::BuyAndReplace(const PurchaseParams& purchaseParams, const std::optional<std::string>& replacedSku,
                              PurchaseDone onSuccess, PurchaseFailure onFailure) {
    PurchaseSuccess dropPurchase = [onSuccess = std::move(onSuccess)](const Purchase&) {
        if (onSuccess) onSuccess();
    };
    Buy(purchaseParams, replacedSku, std::move(dropPurchase), std::move(onFailure));
}

void Purchases::RestorePurchases(RestoreSuccess onSuccess, PurchaseFailure onFailure) {
    if (!isNativeInitialized) {
        analyticsHelper.SendNotInitialized("RestorePurchases");
        const PurchaseError error(PurchaseErrorType::NotInitialized, "The sdk was not initialized");
        LogError(error);
        CallFailure(onFailure, error);
        return;
    }
    nativeBinding->RestorePurchases(
        [this, onSuccess = std::move(onSuccess)](const std::vector<RestoredPurchase>& restored) {
            std::vector<Purchase> purchases;
            purchases.reserve(restored.size());
            for (const auto& r : restored) purchases.emplace_back(r.Sku, r.OrderId);
            Invoke(*logger, onSuccess, purchases);
        },
        [this, onFailure = std::move(onFailure)](const PurchaseError& error) { CallFailure(onFailure, error); });
}

std::optional<std::vector<Product>> Purchases::GetProductsList() {
    if (!isNativeInitialized) return ProductsCache::GetProducts();
    std::vector<Product> products;
    for (const auto& info : nativeBinding->GetProductsList().value_or(std::vector<ProductInfo>{})) {
        // The store answers for the configured SKUs only; anything else has no type to sell as.
        const auto type = productTypes.find(info.Sku);
        if (type == productTypes.end()) continue;
        products.emplace_back(info.Sku, info.Name, info.Price, info.PriceValue, info.CurrencyCode, type->second);
    }
    return products;
}

engine::Subscription Purchases::PendingPurchaseSucceeded(PurchaseListener listener) {
    return pendingPurchases.Add(std::move(listener));
}

engine::Subscription Purchases::PaymentSucceeded(PurchaseListener listener) { return paymentOk.Add(std::move(listener)); }

}  // namespace Orvane::Platform::Purchases
