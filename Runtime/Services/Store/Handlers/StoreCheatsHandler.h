#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

// Subscription changes made straight at the store backend, without a platform purchase; the
// store's cheats, their provider and their backend requests all offer these four.
class ISubscriptionCheats {
public:
    virtual ~ISubscriptionCheats() = default;

    virtual void Subscribe(const std::string& sku, std::function<void()> success, ErrorCallback failure) = 0;
    virtual void RenewSubscription(const std::string& transactionId, std::function<void()> success,
                                   ErrorCallback failure) = 0;
    virtual void EndSubscription(const std::string& transactionId, std::function<void()> success,
                                 ErrorCallback failure) = 0;
    virtual void RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                                     ErrorCallback failure) = 0;
};

class IStoreCheatsHandler : public ISubscriptionCheats {};

// One request per call with the networking's default options; the answer's body is not read.
class StoreCheatsHandler : public IStoreCheatsHandler {
public:
    // Without a route provider, the default store host and port.
    explicit StoreCheatsHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                                std::shared_ptr<IServiceRouteProvider> storeServiceRouter = nullptr)
        : networkClient(std::move(networkClient)),
          storeServiceRouter(ServiceRouteProvider::OrDefault(std::move(storeServiceRouter))) {}

    void Subscribe(const std::string& sku, std::function<void()> success, ErrorCallback failure) override;
    void RenewSubscription(const std::string& transactionId, std::function<void()> success,
                           ErrorCallback failure) override;
    void EndSubscription(const std::string& transactionId, std::function<void()> success,
                         ErrorCallback failure) override;
    void RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                             ErrorCallback failure) override;

private:
    template <class Body>
    void Send(const ServiceRoute& route, const Body& body, std::function<void()> success, ErrorCallback failure);

    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<IServiceRouteProvider> storeServiceRouter;
};

}  // namespace Orvane::Platform::Store::Handlers
