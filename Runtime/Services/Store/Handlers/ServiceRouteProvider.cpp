/*
 * Builds the store backend's routes by joining host, port and a fixed path, each with its HTTP
 * method. With host "h" and port "443", the pending orders route is a GET on
 * "h:443/v1/orders/pending". A handler created without a provider gets one over the default host
 * and port.
 */
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

#include "Runtime/Core/Networking/PlatformServices.h"

namespace Orvane::Platform::Store::Handlers {

using Networking::HTTPMethod;

// The host is looked up on each call, but a provider keeps the string it was built with.
std::string ServiceRouteProvider::DefaultHost() {
    return "https://" + Networking::PlatformServices::CurrentHosts().StoreHost;
}

// A given provider is shared as it is; each null argument creates a separate new one, so the
// result is never null.
std::shared_ptr<IServiceRouteProvider> ServiceRouteProvider::OrDefault(std::shared_ptr<IServiceRouteProvider> routes) {
    if (routes) return routes;
    return std::make_shared<ServiceRouteProvider>(DefaultHost(), DefaultPort);
}

// Paths must start with a slash, because the prefix ends in the port and nothing is put between
// them: "443" and "v1" would otherwise run together.
ServiceRoute ServiceRouteProvider::CreateIntentToBuyRoute() const {
    return Route(HTTPMethod::Post, "/v1/purchase-intentions");
}
ServiceRoute ServiceRouteProvider::CreateIntentToBuyOfferRoute() const {
    return Route(HTTPMethod::Post, "/v1/offers/purchase-intentions");
}
ServiceRoute ServiceRouteProvider::GetStoreContentRoute() const { return Route(HTTPMethod::Get, "/v1/store-content"); }
ServiceRoute ServiceRouteProvider::BuyProductRoute() const { return Route(HTTPMethod::Post, "/v1/products/buy"); }
ServiceRoute ServiceRouteProvider::BuyOfferProductRoute() const {
    return Route(HTTPMethod::Post, "/v1/offers/products/buy");
}
ServiceRoute ServiceRouteProvider::ClaimProductOrderRoute() const {
    return Route(HTTPMethod::Put, "/v1/orders/iap/claim");
}
ServiceRoute ServiceRouteProvider::GetPendingOrdersRoute() const { return Route(HTTPMethod::Get, "/v1/orders/pending"); }
ServiceRoute ServiceRouteProvider::SubscribeRoute() const { return Route(HTTPMethod::Post, "/v1/subscriptions"); }
ServiceRoute ServiceRouteProvider::RenewRoute() const { return Route(HTTPMethod::Post, "/v1/subscriptions/renew"); }
// Ending a subscription uses this route, whose path says "end".
ServiceRoute ServiceRouteProvider::CancelRoute() const { return Route(HTTPMethod::Put, "/v1/subscriptions/end"); }
ServiceRoute ServiceRouteProvider::RestoreRoute() const { return Route(HTTPMethod::Put, "/v1/subscriptions/restore"); }

}  // namespace Orvane::Platform::Store::Handlers
