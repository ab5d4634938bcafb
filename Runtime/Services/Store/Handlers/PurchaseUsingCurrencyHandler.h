#pragma once

#include <memory>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"
#include "Runtime/Services/Store/PurchaseParams.h"

namespace Orvane::Platform::Store::Handlers {

// Reports to the store backend a purchase the player paid in game currencies.
class IPurchaseUsingCurrencyHandler {
public:
    virtual ~IPurchaseUsingCurrencyHandler() = default;

    // An offer reports the offer purchase instead. Success receives the backend's content as a
    // store entity.
    virtual void BuyProduct(const Entities::IReadOnlyProduct& product, const PurchaseParams& purchaseParams,
                            ContentCallback success, ErrorCallback failure) = 0;
};

// One request per call with the SDK's default time-out and retries; the answer arrives on the main
// thread. Keeps no state between requests. A callback that is not given is skipped.
class PurchaseUsingCurrencyHandler : public IPurchaseUsingCurrencyHandler {
public:
    static constexpr const char* CustomPayloadKeyProductId = "__orvane_platform_productid";

    // Without a route provider, the default store host and port.
    PurchaseUsingCurrencyHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                                 std::shared_ptr<Encoders::IStoreEncoder> encoder,
                                 std::shared_ptr<IServiceRouteProvider> storeServiceRouter = nullptr)
        : networkClient(std::move(networkClient)),
          storeServiceRouter(ServiceRouteProvider::OrDefault(std::move(storeServiceRouter))),
          encoder(std::move(encoder)) {}

    void BuyProduct(const Entities::IReadOnlyProduct& product, const PurchaseParams& purchaseParams,
                    ContentCallback success, ErrorCallback failure) override;
    // The game's metadata as it gave it; the offer route carries no platform product id.
    void BuyOfferProduct(const Entities::IReadOnlyProduct& product, const PurchaseParams& purchaseParams,
                         ContentCallback success, ErrorCallback failure);
    // A copy of the game's metadata whose product-id entry is the product's own id, whatever the
    // game put there.
    static PurchaseParams::Metadata GeneratePurchaseCustomMetadata(const Entities::IReadOnlyProduct& product,
                                                                   const PurchaseParams& purchaseParams);

private:
    template <class Body>
    void Send(const ServiceRoute& route, const Body& body, ContentCallback success, ErrorCallback failure);

    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<IServiceRouteProvider> storeServiceRouter;
    std::shared_ptr<Encoders::IStoreEncoder> encoder;
};

}  // namespace Orvane::Platform::Store::Handlers
