#pragma once

#include <string>

namespace Orvane::Platform::Purchases {

// The five answers of the Java billing wrapper, each a text message.
class IBillingObserver {
public:
    virtual ~IBillingObserver() = default;
    virtual void OnProductsUpdateFinished(const std::string& errorReason) = 0;
    virtual void OnPurchasesRestoreFinished(const std::string& resultString) = 0;
    virtual void OnPurchaseSuccess(const std::string& successString) = 0;
    virtual void OnPaymentOk(const std::string& successString) = 0;
    virtual void OnPurchaseError(const std::string& errorString) = 0;
};

}  // namespace Orvane::Platform::Purchases
