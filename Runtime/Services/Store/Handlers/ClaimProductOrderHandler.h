#pragma once

#include <functional>
#include <memory>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/API/Models/StoreContent.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

// Claims a real-money order at the store backend, which marks it claimed and answers with its
// content.
class IClaimProductOrderHandler {
public:
    virtual ~IClaimProductOrderHandler() = default;

    // Sends the order's transaction id and product id. Success receives the content as the backend
    // wrote it, not yet encoded.
    virtual void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order,
                                   std::function<void(const API::Models::Content&)> success, ErrorCallback failure) = 0;
};

// One request per call with the SDK's default time-out and retries; the answer arrives on the main
// thread. Keeps no state between requests. A callback that is not given is skipped.
class ClaimProductOrderHandler : public IClaimProductOrderHandler {
public:
    // Without a route provider, the default store host and port.
    explicit ClaimProductOrderHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                                      std::shared_ptr<IServiceRouteProvider> storeServiceRouter = nullptr)
        : networkClient(std::move(networkClient)),
          storeServiceRouter(ServiceRouteProvider::OrDefault(std::move(storeServiceRouter))) {}

    void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order,
                           std::function<void(const API::Models::Content&)> success, ErrorCallback failure) override;

private:
    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<IServiceRouteProvider> storeServiceRouter;
};

}  // namespace Orvane::Platform::Store::Handlers
