#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Wallet/API/Models/WalletModels.h"
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/ConversionCalculator.h"
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"
#include "Runtime/Services/Wallet/Handlers/WalletHandler.h"
#include "Runtime/Services/Wallet/IWallet.h"
#include "Runtime/Services/Wallet/WalletCurrencyConverter.h"

namespace Orvane::Platform::Wallet::Providers {

using ConversionRatesCallback = std::function<void(const ConversionRateList&)>;

// The wallet's flows: each request is checked against the local cache, sent to the backend
// where the policy says so, and the backend's balance replaces the cache's. Every operation ends
// in exactly one callback, or in the pair it returns; none raises.
class IWalletProvider {
public:
    virtual ~IWalletProvider() = default;
    virtual void Initialize(WalletBalanceCallback success, WalletFailureCallback failure) = 0;
    virtual WalletBalanceResult GetWalletBalance() = 0;
    virtual void ConvertFunds(const std::string& sourceType, const std::string& destinationType,
                              std::int64_t destinationAmount, const std::string& reason, WalletBalanceCallback success,
                              WalletFailureCallback failure, WalletUpdatePolicy policy) = 0;
    virtual const std::set<std::string>& GetCurrencyTypes() const = 0;
    virtual std::shared_ptr<const ICurrencyConversionChart> GetConversionRates() const = 0;
    virtual ConversionCostsResult GetConversionCosts(const std::string& destinationType,
                                                     std::int64_t destinationAmount) = 0;
    virtual void RequestCurrencyRates(ConversionRatesCallback success, WalletFailureCallback failure) = 0;
    virtual void RequestWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure) = 0;
    virtual WalletBalanceResult AddFunds(const TransactionParams& transaction) = 0;
    virtual void DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                             WalletFailureCallback failure, WalletUpdatePolicy policy) = 0;
};

// Main thread only. Requests are not serialised: overlapping replies each replace the cache's
// balances, in reply order. Made through std::make_shared (replies keep it alive).
class WalletProvider : public IWalletProvider, public std::enable_shared_from_this<WalletProvider> {
public:
    // A null cache raises `SystemException` "Wallet provider constructor does not accept null wallet cache".
    WalletProvider(std::shared_ptr<Handlers::IWalletHandler> handler, std::shared_ptr<Cache::IWalletCache> cache,
                   std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                   std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Encoders::IWalletEncoder> encoder,
                   std::shared_ptr<IConversionCalculator> conversionCalculator,
                   std::shared_ptr<IWalletCurrencyConverter> currencyConverter);

    // Fills the cache's balances and chart from the start-up reply.
    void Initialize(WalletBalanceCallback success, WalletFailureCallback failure) override;
    // A balance over the cache's own map: later local changes show in it.
    WalletBalanceResult GetWalletBalance() override;
    void ConvertFunds(const std::string& sourceType, const std::string& destinationType, std::int64_t destinationAmount,
                      const std::string& reason, WalletBalanceCallback success, WalletFailureCallback failure,
                      WalletUpdatePolicy policy) override;
    const std::set<std::string>& GetCurrencyTypes() const override { return cache->GetCurrencyTypes(); }
    std::shared_ptr<const ICurrencyConversionChart> GetConversionRates() const override { return cache->Conversions(); }
    // From the cache alone: the price in each currency with a direct rate into the destination.
    ConversionCostsResult GetConversionCosts(const std::string& destinationType, std::int64_t destinationAmount) override;
    void RequestCurrencyRates(ConversionRatesCallback success, WalletFailureCallback failure) override;
    void RequestWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure) override;
    // The local cache only; no backend call, no analytics.
    WalletBalanceResult AddFunds(const TransactionParams& transaction) override;
    // Every currency is checked before any is spent; the local spend stands even when the
    // backend then refuses.
    void DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                     WalletFailureCallback failure, WalletUpdatePolicy policy) override;

    // The configuration of the last successful start-up.
    const std::optional<API::Models::WalletConfig>& WalletConfig() const { return walletConfig; }

private:
    std::shared_ptr<IWalletBalance> CacheBalance() const;
    void ConvertOnService(const std::string& sourceType, const std::string& destinationType,
                          std::int64_t destinationAmount, std::int64_t price, const std::string& reason,
                          WalletBalanceCallback success, WalletFailureCallback failure);
    void ConvertInCache(const std::string& sourceType, const std::string& destinationType,
                        std::int64_t destinationAmount, WalletBalanceCallback success, WalletFailureCallback failure);
    void DeductOnService(const TransactionParams& transaction, WalletBalanceCallback success,
                         WalletFailureCallback failure);

    std::shared_ptr<Handlers::IWalletHandler> handler;
    std::shared_ptr<Cache::IWalletCache> cache;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Encoders::IWalletEncoder> encoder;
    std::shared_ptr<IConversionCalculator> conversionCalculator;
    std::shared_ptr<IWalletCurrencyConverter> currencyConverter;
    std::optional<API::Models::WalletConfig> walletConfig;
};

}  // namespace Orvane::Platform::Wallet::Providers
