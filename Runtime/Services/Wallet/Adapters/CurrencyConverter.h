#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/Providers/WalletProvider.h"

namespace Orvane::Platform::Wallet::Adapters {

// Lets the store make up missing currencies from one source currency, which pays for every
// conversion, through the wallet provider and its backend. Without a source currency there are
// no conversions. Prices come from the cache's chart at each call; only direct rates count.
class CurrencyConverter : public Store::ICurrencyConverter {
public:
    CurrencyConverter(std::shared_ptr<Cache::IWalletCache> cache, std::shared_ptr<Providers::IWalletProvider> walletProvider,
                      std::string currencyConversionSource)
        : cache(std::move(cache)),
          walletProvider(std::move(walletProvider)),
          currencyConversionSource(std::move(currencyConversionSource)) {}

    // True when the source converts into every type (every type is examined); an empty list is true.
    bool ExistsConversionsTo(const std::vector<std::string>& currencyTypes) override;
    // The shortfall of each type against the cached balance; raises for a type the cache lacks.
    Store::Entities::CurrencyAmounts MissingCurrencies(const Store::Entities::CurrencyAmounts& expected) override;
    // One pair per amount, in order: its price in the source currency for the amount itself.
    Store::ConversionPairs GetConversionPairs(const Store::Entities::CurrencyAmounts& amounts) override;
    // What obtaining the amounts spends: {source: the summed prices}, empty for no amounts. Raises
    // the conversion failure for a type the source cannot be converted into directly.
    Store::Entities::CurrencyAmounts GetConversionCosts(const Store::Entities::CurrencyAmounts& amounts) override;
    // Sends every pair's conversion at once. The completion runs once: when the last pair has
    // succeeded, at once for no pairs, or with `CurrencyConversionFailed` at the first pair the
    // wallet refuses, after which no further pair is sent.
    void ConvertCurrencies(const Store::ConversionPairs& pairs, Store::ConversionCompletion completion) override;

private:
    std::shared_ptr<Cache::IWalletCache> cache;
    std::shared_ptr<Providers::IWalletProvider> walletProvider;
    std::string currencyConversionSource;
};

}  // namespace Orvane::Platform::Wallet::Adapters
