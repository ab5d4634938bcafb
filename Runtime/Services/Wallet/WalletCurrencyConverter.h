#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/ConversionCalculator.h"

namespace Orvane::Platform::Wallet {

// Converts one currency into another inside the local cache. Each answers false, with nothing
// changed, when the player has too little of the source; the calculator's and the cache's failures
// reach the caller. A conversion notifies the cache's observers twice (the spend, then the earn).
class IWalletCurrencyConverter {
public:
    virtual ~IWalletCurrencyConverter() = default;
    // Obtains exactly the destination amount and pays its price.
    virtual bool ConvertTo(std::int64_t destinationAmount, const std::string& source,
                           const std::string& destination) = 0;
    // Spends exactly the source amount and receives its result.
    virtual bool ConvertFrom(std::int64_t sourceAmount, const std::string& source, const std::string& destination) = 0;
};

// Prices (`ConvertTo`) or results (`ConvertFrom`) are computed, and both types and the room left in
// the destination's balance checked, before the source is spent: a conversion that fails never
// takes the source and gives nothing back.
class WalletCurrencyConverter : public IWalletCurrencyConverter {
public:
    WalletCurrencyConverter(std::shared_ptr<Cache::IWalletCache> walletCache,
                            std::shared_ptr<IConversionCalculator> conversionCalculator)
        : walletCache(std::move(walletCache)), conversionCalculator(std::move(conversionCalculator)) {}

    bool ConvertTo(std::int64_t destinationAmount, const std::string& source, const std::string& destination) override;
    bool ConvertFrom(std::int64_t sourceAmount, const std::string& source, const std::string& destination) override;

private:
    // Raises the conversion failure when there is no usable rate.
    void CheckRate(const std::string& source, const std::string& destination) const;
    // Raises `NonExistingCurrencyException` for a type the cache lacks (the source first), and
    // `OverflowException` when the received amount would take the destination past 64 bits.
    void CheckCanExchange(const std::string& source, const std::string& destination, std::int64_t received) const;

    std::shared_ptr<Cache::IWalletCache> walletCache;
    std::shared_ptr<IConversionCalculator> conversionCalculator;
};

}  // namespace Orvane::Platform::Wallet
