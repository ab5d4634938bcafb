#pragma once

#include <functional>
#include <string>

#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/PurchaseParams.h"

namespace Orvane::Platform::Store::Webhooks {

// Tells the store backend's purchase webhook about a new real-money purchase before its order is
// claimed.
class IWebhookNotifier {
public:
    virtual ~IWebhookNotifier() = default;

    virtual void SendNewPurchase(const std::string& transactionId, const std::string& sku, const std::string& productId,
                                 const PurchaseParams::Metadata& customData, std::function<void()> success,
                                 Handlers::ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Webhooks
