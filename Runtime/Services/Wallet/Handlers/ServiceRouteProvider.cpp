/*
 * Builds a provider from the wallet host current at the time of the call; the copied address does
 * not follow later host changes.
 */
#include "Runtime/Services/Wallet/Handlers/ServiceRouteProvider.h"

#include "Runtime/Core/Networking/PlatformServices.h"

namespace Orvane::Platform::Wallet::Handlers {

std::shared_ptr<const ServiceRouteProvider> ServiceRouteProvider::Production() {
    return std::make_shared<const ServiceRouteProvider>(
        "https://" + Networking::PlatformServices::CurrentHosts().WalletHost, DefaultPort);
}

}  // namespace Orvane::Platform::Wallet::Handlers
