#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Networking/HTTPMethod.h"

namespace Orvane::Platform::Store::Handlers {

// One route of the store backend: the method and the complete URL.
struct ServiceRoute {
    Networking::HTTPMethod Method = Networking::HTTPMethod::Unknown;
    std::string Path;

    friend bool operator==(const ServiceRoute&, const ServiceRoute&) = default;
};

// The store backend's route table.
class IServiceRouteProvider {
public:
    virtual ~IServiceRouteProvider() = default;

    virtual const std::string& Host() const = 0;
    virtual const std::string& Port() const = 0;

    virtual ServiceRoute CreateIntentToBuyRoute() const = 0;
    virtual ServiceRoute CreateIntentToBuyOfferRoute() const = 0;
    virtual ServiceRoute GetStoreContentRoute() const = 0;
    virtual ServiceRoute BuyProductRoute() const = 0;
    virtual ServiceRoute BuyOfferProductRoute() const = 0;
    virtual ServiceRoute ClaimProductOrderRoute() const = 0;
    virtual ServiceRoute GetPendingOrdersRoute() const = 0;
    virtual ServiceRoute SubscribeRoute() const = 0;
    virtual ServiceRoute RenewRoute() const = 0;
    virtual ServiceRoute CancelRoute() const = 0;
    virtual ServiceRoute RestoreRoute() const = 0;
};

// Every route is `Host` + ":" + `Port` + its path. The port is always written out, also the
// scheme's own 443. Immutable after construction.
class ServiceRouteProvider : public IServiceRouteProvider {
public:
    // "https://" and the store host of the deployment configuration.
    static std::string DefaultHost();
    static constexpr const char* DefaultPort = "443";

    ServiceRouteProvider(std::string host, std::string port) : host(std::move(host)), port(std::move(port)) {}
    // `routes` when given, else a new provider over the default host and port.
    static std::shared_ptr<IServiceRouteProvider> OrDefault(std::shared_ptr<IServiceRouteProvider> routes);

    const std::string& Host() const override { return host; }
    const std::string& Port() const override { return port; }
    std::string GetRoutePrefix() const { return host + ":" + port; }

    ServiceRoute CreateIntentToBuyRoute() const override;
    ServiceRoute CreateIntentToBuyOfferRoute() const override;
    ServiceRoute GetStoreContentRoute() const override;
    ServiceRoute BuyProductRoute() const override;
    ServiceRoute BuyOfferProductRoute() const override;
    ServiceRoute ClaimProductOrderRoute() const override;
    ServiceRoute GetPendingOrdersRoute() const override;
    ServiceRoute SubscribeRoute() const override;
    ServiceRoute RenewRoute() const override;
    ServiceRoute CancelRoute() const override;
    ServiceRoute RestoreRoute() const override;

private:
    ServiceRoute Route(Networking::HTTPMethod method, const char* path) const { return {method, GetRoutePrefix() + path}; }

    std::string host;
    std::string port;
};

}  // namespace Orvane::Platform::Store::Handlers
