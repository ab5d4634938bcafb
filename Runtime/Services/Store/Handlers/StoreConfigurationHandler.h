#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

using StoreContentCallback = std::function<void(std::shared_ptr<Entities::IReadOnlyStoreContent>)>;

// Reads the store content straight from the backend, past the store cache.
class IStoreConfigurationHandler {
public:
    virtual ~IStoreConfigurationHandler() = default;

    virtual void RequestStoreContent(StoreContentCallback success, ErrorCallback failure) = 0;
};

// Each call asks the backend for the whole store content and hands over the part it names,
// encoded as store entities. No body, no options of its own; the answer arrives on the main thread.
class StoreConfigurationHandler : public IStoreConfigurationHandler {
public:
    // Without a route provider, the default store host and port.
    StoreConfigurationHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                              std::shared_ptr<Encoders::IStoreEncoder> encoder,
                              std::shared_ptr<Logging::IPlatformLogger> logger,
                              std::shared_ptr<IServiceRouteProvider> storeServiceRouter = nullptr)
        : networkClient(std::move(networkClient)),
          encoder(std::move(encoder)),
          logger(std::move(logger)),
          storeServiceRouter(ServiceRouteProvider::OrDefault(std::move(storeServiceRouter))) {}

    void RequestStoreContent(StoreContentCallback success, ErrorCallback failure) override;
    // The content's subscription SKUs; an empty list when it has none.
    void RequestStoreSubscriptions(std::function<void(const std::vector<Entities::Subscription>&)> success,
                                   ErrorCallback failure);
    // One section per content section, in order.
    void RequestStoreSections(
        std::function<void(const std::vector<std::shared_ptr<Entities::IReadOnlySection>>&)> success,
        ErrorCallback failure);
    void RequestStoreRefundConversion(std::function<void(std::shared_ptr<Entities::IReadOnlyRefundConversion>)> success,
                                      ErrorCallback failure);

private:
    // Fetches the content and hands the backend's model to `deliver`.
    void Fetch(std::function<void(const API::Models::StoreContent&)> deliver, ErrorCallback failure);

    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<Encoders::IStoreEncoder> encoder;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IServiceRouteProvider> storeServiceRouter;
};

}  // namespace Orvane::Platform::Store::Handlers
