#pragma once

#include <functional>
#include <memory>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Wallet/IWallet.h"
#include "Runtime/Services/Wallet/WalletOptions.h"

namespace Orvane::Platform::Wallet {

namespace Cache {
class IReadOnlyWalletCache;
}
namespace Providers {
class IWalletProvider;
class IWalletCheatsProvider;
}  // namespace Providers

// SDK-internal: how the builder starts the wallet, and the adapters the store borrows from it.
class IWalletInternal {
public:
    virtual ~IWalletInternal() = default;
    virtual void Initialize(const WalletOptions& walletOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networkClient) = 0;
    virtual std::shared_ptr<Store::ICharger> CurrencyCharger() const = 0;
    virtual std::shared_ptr<Store::ICurrencyConverter> CurrencyConverter() const = 0;
};

namespace Client::Internal {

// The wallet facade. `Initialize` builds the cache, the backend client and the providers and asks
// the backend for the balances and the conversion chart; until that reply has been applied every
// operation fails with `NotInitialized`. Callbacks of the game run guarded: what they throw is
// logged, and a failure without a failure callback is logged instead. Main thread only; made
// through std::make_shared (a reply reaches only a facade that still exists).
class Wallet : public IWallet, public IWalletInternal, public std::enable_shared_from_this<Wallet> {
public:
    Wallet(std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger);
    ~Wallet() override;

    void GetWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure,
                          bool useCacheIfAvailable) override;
    void GetConversionRates(ConversionChartCallback success, WalletFailureCallback failure,
                            bool useCacheIfAvailable) override;
    WalletBalanceResult AddFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                                 WalletFailureCallback failure) override;
    void DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success, WalletFailureCallback failure,
                     WalletUpdatePolicy policy) override;
    ConversionCostsResult GetConversionCosts(const std::string& destinationType, std::int64_t destinationAmount) override;
    void ConvertFunds(const std::string& sourceType, const std::string& destinationType, std::int64_t destinationAmount,
                      const std::string& reason, WalletBalanceCallback success, WalletFailureCallback failure,
                      WalletUpdatePolicy policy) override;

    // Once per facade: a call while a start-up is in flight or after one succeeded is logged and
    // ignored; after a failed start-up it starts over. The identification service is not used.
    void Initialize(const WalletOptions& walletOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                    std::shared_ptr<IPlatformIdentification> identification,
                    std::shared_ptr<IPlatformNetworking> networking) override;
    std::shared_ptr<Store::ICharger> CurrencyCharger() const override { return currencyCharger; }
    std::shared_ptr<Store::ICurrencyConverter> CurrencyConverter() const override { return currencyConverter; }

    // True once the start-up reply has been applied.
    bool IsInitialized() const { return isInitialized; }

private:
    // The game's callback wrapped so that what it throws is logged.
    template <class... A>
    std::function<void(A...)> Guard(std::function<void(A...)> callback) const;
    // The same for a failure callback; without one the error itself is logged.
    WalletFailureCallback GuardFailure(WalletFailureCallback failure) const;
    // Reports `NotInitialized` with the operation's reason through the failure callback.
    WalletError NotInitialized(const WalletFailureCallback& failure, const char* reason) const;

    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Cache::IReadOnlyWalletCache> walletCache;
    std::shared_ptr<Providers::IWalletProvider> walletProvider;
    std::shared_ptr<Providers::IWalletCheatsProvider> walletCheatsProvider;
    std::shared_ptr<Store::ICharger> currencyCharger;
    std::shared_ptr<Store::ICurrencyConverter> currencyConverter;
    bool isInitialized = false;
    bool initializing = false;
};

}  // namespace Client::Internal
}  // namespace Orvane::Platform::Wallet
