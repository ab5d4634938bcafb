#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Services/Wallet/ICurrencyConversionChart.h"
#include "Runtime/Services/Wallet/IWalletBalance.h"

namespace Orvane::Platform::Wallet::Cache {

// What the wallet reads of its local balances and chart. Balance queries for a type the cache
// does not hold raise `NonExistingCurrencyException`.
class IReadOnlyWalletCache {
public:
    virtual ~IReadOnlyWalletCache() = default;
    virtual std::shared_ptr<const ICurrencyConversionChart> Conversions() const = 0;
    virtual std::int64_t Currency(const std::string& type) const = 0;
    // A negative amount raises `InvalidCurrencyAmountException` before the type is looked at.
    virtual bool CanSpendCurrency(const std::string& type, std::int64_t amount) const = 0;
    virtual bool IsInDebt(const std::string& type) const = 0;
    virtual const std::set<std::string>& GetCurrencyTypes() const = 0;
};

// The read-write face. The setters are overloads of the getters' names (`Currencies(map)`), as
// `SetCurrencies` is the operation that announces currency types.
class IWalletCache : public IReadOnlyWalletCache {
public:
    // The current map itself, not a copy.
    virtual const std::shared_ptr<CurrencyMap>& Currencies() const = 0;
    // Replaces the map object, then notifies.
    virtual void Currencies(std::shared_ptr<CurrencyMap> value) = 0;
    using IReadOnlyWalletCache::Conversions;
    // Replaces the chart, then notifies.
    virtual void Conversions(std::shared_ptr<const ICurrencyConversionChart> value) = 0;
    // Announces the currency types; a type the map lacks is stored with the given entity, a type
    // it holds keeps its entity. Notifies nobody.
    virtual void SetCurrencies(const std::vector<std::shared_ptr<IWalletCurrency>>& currencies) = 0;
    // False, with nothing changed, when the balance is below the amount.
    virtual bool SpendCurrency(const std::string& type, std::int64_t amount) = 0;
    virtual void EarnCurrency(const std::string& type, std::int64_t amount) = 0;
};

}  // namespace Orvane::Platform::Wallet::Cache
