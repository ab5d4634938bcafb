/*
 * Holds the balances, the announced currency types and the conversion chart, and notifies
 * observers after a change to the balances or chart. Reads and changes of a single balance go
 * through Entry, which turns an unknown type into an exception. Changes are validated before the
 * entity is touched and announced after it is updated, so observers see the new state and a failed
 * or refused call leaves the old one.
 */
#include "Runtime/Services/Wallet/Cache/WalletCache.h"

#include <limits>
#include <utility>

#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"

namespace Orvane::Platform::Wallet::Cache {

namespace {

// A missing map or chart reads as an empty one, so no query meets a null.
std::shared_ptr<CurrencyMap> OrEmpty(std::shared_ptr<CurrencyMap> map) {
    return map ? std::move(map) : std::make_shared<CurrencyMap>();
}

std::shared_ptr<const ICurrencyConversionChart> OrEmpty(std::shared_ptr<const ICurrencyConversionChart> chart) {
    return chart ? std::move(chart) : std::make_shared<Entities::CurrencyConversionChart>();
}

}  // namespace

WalletCache::WalletCache() : WalletCache(std::make_shared<CurrencyMap>()) {}

WalletCache::WalletCache(std::shared_ptr<CurrencyMap> currencies) : WalletCache(std::move(currencies), {}, {}) {}

WalletCache::WalletCache(std::shared_ptr<CurrencyMap> currencies, std::set<std::string> currencyTypes,
                         const ConversionRateList& rates)
    : currencies(OrEmpty(std::move(currencies))),
      currencyTypes(std::move(currencyTypes)),
      conversions(std::make_shared<Entities::CurrencyConversionChart>(rates)) {}

// Only the map is replaced; the announced types stay as they were. Entities of the old map are no
// longer reached through the cache.
void WalletCache::Currencies(std::shared_ptr<CurrencyMap> value) {
    currencies = OrEmpty(std::move(value));
    Notify();
}

void WalletCache::Conversions(std::shared_ptr<const ICurrencyConversionChart> value) {
    conversions = OrEmpty(std::move(value));
    Notify();
}

void WalletCache::SetCurrencies(const std::vector<std::shared_ptr<IWalletCurrency>>& announced) {
    // The list of types is rebuilt from scratch, but the map only grows: a type no longer
    // announced keeps its entry, and its balance can still be read and spent.
    currencyTypes.clear();
    for (const auto& currency : announced) {
        if (!currency) continue;
        currencyTypes.insert(currency->Type());
        currencies->emplace(currency->Type(), std::shared_ptr<IWalletCurrency>(currency));  // keeps a held entry
    }
}

IWalletCurrency& WalletCache::Entry(const std::string& type) const {
    const auto it = currencies->find(type);
    // An entry holding a null entity counts as missing, so the dereference below is valid.
    if (it == currencies->end() || !it->second) throw NonExistingCurrencyException(type);
    return *it->second;
}

std::int64_t WalletCache::Currency(const std::string& type) const { return Entry(type).Amount(); }

bool WalletCache::CanSpendCurrency(const std::string& type, std::int64_t amount) const {
    // Here the sign is checked before the type, while SpendCurrency and EarnCurrency look the type
    // up first; a negative amount of an unknown type therefore fails differently.
    if (amount < 0) throw InvalidCurrencyAmountException(amount);
    return Currency(type) >= amount;
}

bool WalletCache::SpendCurrency(const std::string& type, std::int64_t amount) {
    IWalletCurrency& entry = Entry(type);
    if (amount < 0) throw SystemException("Cannot spend negative amount of currency");
    // Spending the exact balance is allowed and leaves 0. A balance in debt refuses even an amount
    // of 0, since -5 is below 0.
    if (entry.Amount() < amount) return false;
    entry.SetAmount(entry.Amount() - amount);
    Notify();
    return true;
}

void WalletCache::EarnCurrency(const std::string& type, std::int64_t amount) {
    IWalletCurrency& entry = Entry(type);
    // Must come before the range test, whose subtraction from the maximum would itself overflow
    // for a negative amount. Earning 50 on a debt of -20 leaves 30.
    if (amount < 0) throw SystemException("Cannot earn negative amount of currency");
    // A sum past the 64-bit range would wrap into a wrong balance; it fails with nothing changed.
    if (entry.Amount() > std::numeric_limits<std::int64_t>::max() - amount) throw OverflowException();
    entry.SetAmount(entry.Amount() + amount);
    Notify();
}

}  // namespace Orvane::Platform::Wallet::Cache
