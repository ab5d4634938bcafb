/*
 * Sends one add-funds request and lets the shared balance reply turn the answer into a success or
 * failure call.
 */
#include "Runtime/Services/Wallet/Handlers/WalletCheatsHandler.h"

#include <utility>

#include "Runtime/Services/Wallet/API/Service/WalletServiceModels.h"

namespace Orvane::Platform::Wallet::Handlers {

// The fallback is resolved here, once, so the route provider is not null in later calls.
WalletCheatsHandler::WalletCheatsHandler(std::shared_ptr<IPlatformNetworking> networking,
                                         std::shared_ptr<const IServiceRouteProvider> routeProvider)
    : networking(std::move(networking)),
      routeProvider(routeProvider ? std::move(routeProvider) : ServiceRouteProvider::Production()) {}

void WalletCheatsHandler::AddFunds(const TransactionParams& transaction, BalanceCallback success,
                                   ErrorCallback failure) {
    using Response = API::Service::AddFundsResponse;
    const ServiceRoute route = routeProvider->AddFundsRoute();
    // Currencies come first and the location second, the reverse of the TransactionParams
    // constructor.
    const API::Service::AddFundsRequest body{{transaction.Currencies(), transaction.TransactionLocation()}};
    // The reply callback holds only the two functions, not this handler, so it does not need the
    // handler alive.
    networking->SendRequest<Response>(route.Method, route.Path, std::nullopt, body, std::nullopt, std::nullopt,
                                      HandlerUtils::ReplyWithBalance<Response>(std::move(success), std::move(failure)));
}

}  // namespace Orvane::Platform::Wallet::Handlers
