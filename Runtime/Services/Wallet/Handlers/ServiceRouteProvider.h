/*
 * Maps each wallet operation to the HTTP method and URL that the handlers send it with. The
 * handlers ask through the interface, so a provider for another host can be passed in. The
 * implementation holds only a host and a port, and each route method joins them with its own fixed
 * path on every call.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Networking/HTTPMethod.h"

namespace Orvane::Platform::Wallet::Handlers {

// One call of the wallet backend: its method and full URL.
struct ServiceRoute {
    Networking::HTTPMethod Method;
    std::string Path;

    // Equality is by exact text, so the same address with and without its port counts as two
    // routes.
    friend bool operator==(const ServiceRoute&, const ServiceRoute&) = default;
};

class IServiceRouteProvider {
public:
    virtual ~IServiceRouteProvider() = default;
    virtual const std::string& Host() const = 0;
    virtual const std::string& Port() const = 0;
    virtual ServiceRoute GetWalletRoute() const = 0;
    virtual ServiceRoute GetConversionRatesRoute() const = 0;
    virtual ServiceRoute DeductFundsRoute() const = 0;
    virtual ServiceRoute ConvertFundsRoute() const = 0;
    virtual ServiceRoute InitializeRoute() const = 0;
    virtual ServiceRoute AddFundsRoute() const = 0;
};

// The routes under `Host` + ":" + `Port`; the port is always written, 443 included.
class ServiceRouteProvider : public IServiceRouteProvider {
public:
    static constexpr const char* DefaultPort = "443";

    ServiceRouteProvider(std::string host, std::string port) : host(std::move(host)), port(std::move(port)) {}
    // The deployment's wallet backend: "https://" and its wallet host, on port 443.
    static std::shared_ptr<const ServiceRouteProvider> Production();

    // Host and Port refer into the provider's own strings and last only as long as it does, while
    // a route owns its text.
    const std::string& Host() const override { return host; }
    const std::string& Port() const override { return port; }
    ServiceRoute GetWalletRoute() const override { return Route(Networking::HTTPMethod::Get, "/v1/wallet"); }
    ServiceRoute GetConversionRatesRoute() const override {
        return Route(Networking::HTTPMethod::Get, "/v1/wallet/conversions");
    }
    ServiceRoute DeductFundsRoute() const override { return Route(Networking::HTTPMethod::Post, "/v1/wallet/deduct"); }
    ServiceRoute ConvertFundsRoute() const override { return Route(Networking::HTTPMethod::Post, "/v1/wallet/convert"); }
    ServiceRoute InitializeRoute() const override { return Route(Networking::HTTPMethod::Get, "/v1/wallet/init"); }
    ServiceRoute AddFundsRoute() const override { return Route(Networking::HTTPMethod::Post, "/v1/wallet/add"); }

private:
    ServiceRoute Route(Networking::HTTPMethod method, const char* path) const {
        // Nothing but the colon is added: host "h" and port "8080" give "h:8080/v1/wallet", so the
        // host must bring its scheme and no trailing slash.
        return {method, host + ":" + port + path};
    }

    std::string host;
    std::string port;
};

}  // namespace Orvane::Platform::Wallet::Handlers
