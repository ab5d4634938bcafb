/*
 * Declares the call that adds funds to the wallet, as an interface and its networked
 * implementation, so callers can be given another implementation.
 */
#pragma once

#include <memory>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Wallet/Entities/Currency.h"
#include "Runtime/Services/Wallet/Handlers/HandlerUtils.h"
#include "Runtime/Services/Wallet/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Wallet::Handlers {

class IWalletCheatsHandler {
public:
    virtual ~IWalletCheatsHandler() = default;
    // One request carries all currencies of the transaction, and success receives the balance from
    // the reply rather than the amounts added.
    virtual void AddFunds(const TransactionParams& transaction, BalanceCallback success, ErrorCallback failure) = 0;
};

// The backend's add route, answered as the wallet handler answers its calls.
class WalletCheatsHandler : public IWalletCheatsHandler {
public:
    // Without routes, the deployment's wallet backend.
    explicit WalletCheatsHandler(std::shared_ptr<IPlatformNetworking> networking,
                                 std::shared_ptr<const IServiceRouteProvider> routeProvider = nullptr);

    void AddFunds(const TransactionParams& transaction, BalanceCallback success, ErrorCallback failure) override;

private:
    // Must not be null: AddFunds uses it without a check.
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<const IServiceRouteProvider> routeProvider;
};

}  // namespace Orvane::Platform::Wallet::Handlers
