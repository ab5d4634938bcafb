#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Purchases/PurchaseError.h"

namespace Orvane::Platform::Purchases {

enum class ProductType : std::int32_t {
    ConsumableInAppPurchase = 0,
    NonConsumableInAppPurchase = 1,
    Subscription = 2,
};

// One product the game sells with real money, as the billing service must load it.
class ProductConfiguration {
public:
    ProductConfiguration(std::string sku, ProductType productType) : sku(std::move(sku)), productType(productType) {}

    const std::string& Sku() const { return sku; }
    ProductType GetProductType() const { return productType; }

private:
    std::string sku;
    ProductType productType;
};

// The texts of a purchase-retry dialog, handed to the billing bridge once billing has started.
class RetryPopupConfig {
public:
    std::string Title = "Retry purchase";
    std::string Message = "Purchase was not completed due to an internal error. Please try again.";
    std::string RetryButtonTitle = "Try again";
    std::string CancelButtonTitle = "Cancel";

    std::string ToString() const {
        return "Title: " + Title + "; Message: " + Message + "; Retry Button Title: " + RetryButtonTitle +
               "; Cancel Button Title: " + CancelButtonTitle;
    }
};

// Switches real-money purchases on. The callback gets no error on success.
class PurchasesOptions {
public:
    using InitializedCallback = std::function<void(const std::optional<PurchaseError>&)>;

    explicit PurchasesOptions(std::vector<ProductConfiguration> productConfigs,
                              InitializedCallback initializationCallback = nullptr,
                              std::int32_t startPurchaseTimeoutInSeconds = 8)
        : PurchasesOptions(std::move(productConfigs), std::make_shared<RetryPopupConfig>(),
                           std::move(initializationCallback), startPurchaseTimeoutInSeconds) {}
    PurchasesOptions(std::vector<ProductConfiguration> productConfigs, std::shared_ptr<RetryPopupConfig> retryPopupConfig,
                     InitializedCallback initializationCallback = nullptr, std::int32_t startPurchaseTimeoutInSeconds = 8)
        : productConfigs(std::move(productConfigs)),
          purchasesInitialized(std::move(initializationCallback)),
          retryPopupConfig(std::move(retryPopupConfig)),
          startPurchaseTimeoutInSeconds(startPurchaseTimeoutInSeconds) {}

    const std::vector<ProductConfiguration>& ProductConfigs() const { return productConfigs; }
    const InitializedCallback& PurchasesInitialized() const { return purchasesInitialized; }
    const std::shared_ptr<RetryPopupConfig>& GetRetryPopupConfig() const { return retryPopupConfig; }
    std::int32_t StartPurchaseTimeoutInSeconds() const { return startPurchaseTimeoutInSeconds; }

private:
    std::vector<ProductConfiguration> productConfigs;
    InitializedCallback purchasesInitialized;
    std::shared_ptr<RetryPopupConfig> retryPopupConfig;
    std::int32_t startPurchaseTimeoutInSeconds;
};

}  // namespace Orvane::Platform::Purchases
