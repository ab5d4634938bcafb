#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

// Declares to the store backend that the player is about to buy a product with real money.
class IPurchaseIapHandler {
public:
    virtual ~IPurchaseIapHandler() = default;

    // An offer declares the offer intention instead. The answer's body is not read.
    virtual void IntentToBuy(const Entities::IReadOnlyProduct& product, const std::string& sku,
                             std::function<void()> success, ErrorCallback failure) = 0;
};

// One request per call with the SDK's default time-out and retries; the answer arrives on the main
// thread. Keeps no state between requests. A callback that is not given is skipped.
class PurchaseIapHandler : public IPurchaseIapHandler {
public:
    // Without a route provider, the default store host and port.
    explicit PurchaseIapHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                                std::shared_ptr<IServiceRouteProvider> storeServiceRouter = nullptr)
        : networkClient(std::move(networkClient)),
          storeServiceRouter(ServiceRouteProvider::OrDefault(std::move(storeServiceRouter))) {}

    void IntentToBuy(const Entities::IReadOnlyProduct& product, const std::string& sku, std::function<void()> success,
                     ErrorCallback failure) override;
    void IntentToBuyOffer(const Entities::IReadOnlyProduct& product, const std::string& sku,
                          std::function<void()> success, ErrorCallback failure);

private:
    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<IServiceRouteProvider> storeServiceRouter;
};

}  // namespace Orvane::Platform::Store::Handlers
