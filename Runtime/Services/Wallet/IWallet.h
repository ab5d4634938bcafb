#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Services/Wallet/Entities/Currency.h"
#include "Runtime/Services/Wallet/ICurrencyConversionChart.h"
#include "Runtime/Services/Wallet/IWalletBalance.h"
#include "Runtime/Services/Wallet/WalletError.h"
#include "Runtime/Services/Wallet/WalletUpdatePolicy.h"

namespace Orvane::Platform::Wallet {

using WalletFailureCallback = std::function<void(const WalletError&)>;
using WalletBalanceCallback = std::function<void(const std::shared_ptr<IWalletBalance>&)>;
using ConversionChartCallback = std::function<void(const std::shared_ptr<const ICurrencyConversionChart>&)>;
// A balance or the error, as the synchronous operations return them.
using WalletBalanceResult = std::pair<std::shared_ptr<IWalletBalance>, std::optional<WalletError>>;
// Price per source currency type, or the error.
using ConversionCostsResult = std::pair<std::optional<CurrencyAmounts>, std::optional<WalletError>>;

// The player's virtual-currency wallet. Every operation ends in exactly one of its callbacks (an
// absent one is skipped); before the wallet has started up each fails with `NotInitialized`.
class IWallet {
public:
    virtual ~IWallet() = default;
    // With `useCacheIfAvailable` the local balance at once, else the backend's.
    virtual void GetWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure,
                                  bool useCacheIfAvailable) = 0;
    virtual void GetConversionRates(ConversionChartCallback success, WalletFailureCallback failure,
                                    bool useCacheIfAvailable) = 0;
    // Adds to the local cache only.
    virtual WalletBalanceResult AddFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                                         WalletFailureCallback failure) = 0;
    virtual void DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                             WalletFailureCallback failure, WalletUpdatePolicy policy) = 0;
    // What the destination amount costs in every currency that converts directly into it.
    virtual ConversionCostsResult GetConversionCosts(const std::string& destinationType,
                                                     std::int64_t destinationAmount) = 0;
    virtual void ConvertFunds(const std::string& sourceType, const std::string& destinationType,
                              std::int64_t destinationAmount, const std::string& reason,
                              WalletBalanceCallback success, WalletFailureCallback failure,
                              WalletUpdatePolicy policy) = 0;
};

}  // namespace Orvane::Platform::Wallet
