#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/Metagame/Observable.h"

namespace Orvane::Platform::Wallet::Cache {

// The wallet's in-memory copy of the player's balances and of the conversion chart, shared by the
// provider, the converter and the store's adapters. It keeps the entities it is given and hands
// out the same objects. Observers hear of every change it makes (the map or chart replaced, a
// spend, an earn), but not of `SetCurrencies`, a refused spend or a failure. Main thread only.
class WalletCache : public Metagame::Observable<IWalletCache>, public IWalletCache {
public:
    WalletCache();
    explicit WalletCache(std::shared_ptr<CurrencyMap> currencies);
    // The chart is built from the rates as configured (each rate both ways).
    WalletCache(std::shared_ptr<CurrencyMap> currencies, std::set<std::string> currencyTypes,
                const ConversionRateList& rates);

    const std::shared_ptr<CurrencyMap>& Currencies() const override { return currencies; }
    void Currencies(std::shared_ptr<CurrencyMap> value) override;
    std::shared_ptr<const ICurrencyConversionChart> Conversions() const override { return conversions; }
    void Conversions(std::shared_ptr<const ICurrencyConversionChart> value) override;
    void SetCurrencies(const std::vector<std::shared_ptr<IWalletCurrency>>& announced) override;
    bool SpendCurrency(const std::string& type, std::int64_t amount) override;
    void EarnCurrency(const std::string& type, std::int64_t amount) override;

    std::int64_t Currency(const std::string& type) const override;
    bool CanSpendCurrency(const std::string& type, std::int64_t amount) const override;
    bool IsInDebt(const std::string& type) const override { return Currency(type) < 0; }
    const std::set<std::string>& GetCurrencyTypes() const override { return currencyTypes; }

private:
    // The entity under the type; `NonExistingCurrencyException` when there is none.
    IWalletCurrency& Entry(const std::string& type) const;

    std::shared_ptr<CurrencyMap> currencies;
    std::set<std::string> currencyTypes;
    std::shared_ptr<const ICurrencyConversionChart> conversions;
};

}  // namespace Orvane::Platform::Wallet::Cache
