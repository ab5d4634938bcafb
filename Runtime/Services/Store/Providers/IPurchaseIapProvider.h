#pragma once

#include <functional>
#include <memory>

#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/PurchaseParams.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Store::Providers {

using OrderCallback = std::function<void(const Entities::IapOrder&)>;

// Buys a real-money product through the platform's store, one purchase at a time.
class IPurchaseIapProvider {
public:
    virtual ~IPurchaseIapProvider() = default;

    // Raised on the main thread with the new value whenever the in-progress flag changes.
    virtual engine::Subscription OnIapPendingInSessionChanged(std::function<void(bool)> handler) = 0;
    virtual bool IsIapPendingInSession() const = 0;
    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            OrderCallback success, Handlers::ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Providers
