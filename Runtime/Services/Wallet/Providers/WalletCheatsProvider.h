/*
 * Declares the add-funds operation as an interface and the class that carries it out over a wallet
 * cache, a backend handler and an encoder. Results come back through the callbacks, not a return
 * value.
 */
#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"
#include "Runtime/Services/Wallet/Handlers/WalletCheatsHandler.h"
#include "Runtime/Services/Wallet/IWallet.h"

namespace Orvane::Platform::Wallet::Providers {

// Lets callers depend on the operation without knowing about the cache or the backend.
class IWalletCheatsProvider {
public:
    virtual ~IWalletCheatsProvider() = default;
    // Under a policy other than `SyncCacheWithService` the callback runs before this returns.
    virtual void AddFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                          WalletFailureCallback failure, WalletUpdatePolicy policy) = 0;
};

// Adds funds locally and, under `SyncCacheWithService`, through the backend's add route; the local
// addition stands when the backend refuses. Sends no analytics. Made through std::make_shared.
class WalletCheatsProvider : public IWalletCheatsProvider, public std::enable_shared_from_this<WalletCheatsProvider> {
public:
    // Stores the pointers without calling through them.
    WalletCheatsProvider(std::shared_ptr<Cache::IWalletCache> cache, std::shared_ptr<Handlers::IWalletCheatsHandler> handler,
                         std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                         std::shared_ptr<Logging::IPlatformLogger> logger,
                         std::shared_ptr<Encoders::IWalletEncoder> encoder)
        : cache(std::move(cache)),
          handler(std::move(handler)),
          analyticsSender(std::move(analyticsSender)),
          logger(std::move(logger)),
          encoder(std::move(encoder)) {}

    // Without the backend, the balance holds only the transaction's currencies.
    void AddFunds(const TransactionParams& transaction, WalletBalanceCallback success, WalletFailureCallback failure,
                  WalletUpdatePolicy policy) override;

private:
    // Changed before the backend is asked, then overwritten with the balances of a successful
    // reply.
    std::shared_ptr<Cache::IWalletCache> cache;
    // Called under `SyncCacheWithService`, after the local credit has succeeded.
    std::shared_ptr<Handlers::IWalletCheatsHandler> handler;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    // Turns a backend reply into the balance entity whose currency map goes to the cache.
    std::shared_ptr<Encoders::IWalletEncoder> encoder;
};

}  // namespace Orvane::Platform::Wallet::Providers
