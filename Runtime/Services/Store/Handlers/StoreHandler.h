#pragma once

#include <functional>
#include <memory>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/API/Models/StoreContent.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

// The content side of the store backend: the catalogue and the player's pending orders. Each call
// is one request with the SDK's default time-out and retries and nothing of the store's own;
// the answer arrives on the main thread. A callback that is not given is skipped.
class IStoreHandler {
public:
    virtual ~IStoreHandler() = default;

    virtual void RequestPendingOrders(std::function<void(std::shared_ptr<Entities::PendingOrders>)> success,
                                      ErrorCallback failure) = 0;
    // Success receives the catalogue as the backend wrote it, not yet encoded.
    virtual void RequestStoreContent(std::function<void(const API::Models::StoreContent&)> success,
                                     ErrorCallback failure) = 0;
};

class StoreHandler : public IStoreHandler {
public:
    StoreHandler(std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<Encoders::IStoreEncoder> encoder,
                 std::shared_ptr<IServiceRouteProvider> routeProvider)
        : networking(std::move(networking)), encoder(std::move(encoder)), routeProvider(std::move(routeProvider)) {}

    void RequestPendingOrders(std::function<void(std::shared_ptr<Entities::PendingOrders>)> success,
                              ErrorCallback failure) override;
    void RequestStoreContent(std::function<void(const API::Models::StoreContent&)> success,
                             ErrorCallback failure) override;

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Encoders::IStoreEncoder> encoder;
    std::shared_ptr<IServiceRouteProvider> routeProvider;
};

}  // namespace Orvane::Platform::Store::Handlers
