#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Services/Wallet/Cache/IWalletCache.h"

namespace Orvane::Platform::Wallet {

// Prices and results of direct conversions between two currency types. Failures are raised: a
// `SystemException` "Cannot convert from currency 'a' to currency 'b'" when no usable rate
// exists, an `OverflowException` when an amount does not fit 64 bits.
class IConversionCalculator {
public:
    virtual ~IConversionCalculator() = default;
    // How much of the destination the source amount yields.
    virtual std::int64_t GetConversionResult(const std::string& source, const std::string& destination,
                                             std::int64_t sourceAmount) const = 0;
    virtual bool CanConvertCurrency(const std::string& source, const std::string& destination) const = 0;
    // How much of the source the destination amount costs.
    virtual std::int64_t GetPriceForAmount(const std::string& source, const std::string& destination,
                                           std::int64_t destinationAmount) const = 0;
};

// Reads the cache's chart at every call, so it always prices on the latest rates. Only direct
// rates count, the first usable one of the source's list; amounts are divided by it and rounded
// up. A result uses the rate of the way back, normally the chart's float inverse, so it can come
// out above the exact product (1 unit at ratio 100 yields 101).
class ConversionCalculator : public IConversionCalculator {
public:
    explicit ConversionCalculator(std::shared_ptr<Cache::IWalletCache> walletCache)
        : walletCache(std::move(walletCache)) {}

    std::int64_t GetConversionResult(const std::string& source, const std::string& destination,
                                     std::int64_t sourceAmount) const override;
    bool CanConvertCurrency(const std::string& source, const std::string& destination) const override;
    std::int64_t GetPriceForAmount(const std::string& source, const std::string& destination,
                                   std::int64_t destinationAmount) const override;

private:
    // The first usable rate from source to destination, as a double; raises the conversion failure.
    double UsableRate(const std::string& source, const std::string& destination) const;

    std::shared_ptr<Cache::IWalletCache> walletCache;
};

}  // namespace Orvane::Platform::Wallet
