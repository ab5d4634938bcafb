/*
 * Works out what a purchase lacks, what that costs in the source currency, and carries the
 * conversions out. Shortfalls come from the cached balances and prices from a calculator built on
 * the same cache, while the conversions themselves go through the wallet provider. Those may
 * answer later and in any order, so their callbacks share one progress record that lets the
 * completion run once.
 */
#include "Runtime/Services/Wallet/Adapters/CurrencyConverter.h"

#include "Runtime/Services/Store/AnalyticsPlacement.h"
#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Wallet/ConversionCalculator.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"

namespace Orvane::Platform::Wallet::Adapters {

using Store::Entities::CurrencyAmounts;

bool CurrencyConverter::ExistsConversionsTo(const std::vector<std::string>& currencyTypes) {
    if (currencyConversionSource.empty()) return false;
    const ConversionCalculator calculator(cache);
    bool all = true;
    // The call stands left of `&&`, so a type that cannot be converted does not cut the
    // examination of the later ones short.
    for (const auto& type : currencyTypes) all = calculator.CanConvertCurrency(currencyConversionSource, type) && all;
    return all;
}

CurrencyAmounts CurrencyConverter::MissingCurrencies(const CurrencyAmounts& expected) {
    CurrencyAmounts missing;
    for (const auto& [type, amount] : expected) {
        const std::int64_t balance = cache->Currency(type);
        // Expecting 100 with a balance of 30 gives 70; a balance of -20 gives 120, so a debt is
        // made up too. Covered types get no entry.
        if (balance < amount) missing[type] = amount - balance;
    }
    return missing;
}

CurrencyAmounts CurrencyConverter::GetConversionCosts(const CurrencyAmounts& amounts) {
    if (amounts.empty()) return {};
    const ConversionCalculator calculator(cache);
    std::int64_t total = 0;
    for (const auto& [type, amount] : amounts) {
        const std::int64_t price = calculator.GetPriceForAmount(currencyConversionSource, type, amount);
        // Each price is rounded up before it is added, which keeps the total equal to the sum over
        // GetConversionPairs: two amounts of 3 at ratio 2 cost 2 + 2 = 4, not 3. The checked
        // addition raises instead of overflowing a signed integer.
        if (__builtin_add_overflow(total, price, &total)) throw OverflowException();
    }
    return {{currencyConversionSource, total}};
}

Store::ConversionPairs CurrencyConverter::GetConversionPairs(const CurrencyAmounts& amounts) {
    const ConversionCalculator calculator(cache);
    Store::ConversionPairs pairs;
    pairs.reserve(amounts.size());
    for (const auto& [type, amount] : amounts) {
        const std::int64_t price = calculator.GetPriceForAmount(currencyConversionSource, type, amount);
        pairs.push_back({std::make_shared<IReadOnlyCurrency>(price, currencyConversionSource),
                         std::make_shared<IReadOnlyCurrency>(amount, type)});
    }
    return pairs;
}

void CurrencyConverter::ConvertCurrencies(const Store::ConversionPairs& pairs, Store::ConversionCompletion completion) {
    struct Progress {
        std::size_t converted = 0;
        bool ended = false;
    };
    if (pairs.empty()) {
        if (completion) completion(std::nullopt);
        return;
    }
    // Held by shared pointer because the callbacks can outlive this call; for the same reason they
    // capture the count and the completion by value, not the pairs.
    auto progress = std::make_shared<Progress>();
    const auto refused = [progress, completion](const std::string& reason) {
        if (progress->ended) return;
        progress->ended = true;
        if (completion) {
            completion(Store::Errors::CurrencyConversionFailed.WithMetadata(
                Utilities::ErrorMetadata{{"WalletError", reason}}));
        }
    };
    const std::size_t count = pairs.size();
    for (const auto& pair : pairs) {
        // A callback may run inside ConvertFunds, so a refusal can already have ended the run
        // before the next pair is sent.
        if (progress->ended) return;
        if (!pair.Source || !pair.Target) return refused("a conversion pair lacks a currency");
        walletProvider->ConvertFunds(
            pair.Source->Type, pair.Target->Type, pair.Target->Amount,
            Store::AnalyticsPlacement::AdapterCurrencyConversion->Value(),
            [progress, count, completion](const std::shared_ptr<IWalletBalance>&) {
                // With three pairs the first two successes stop here at 1 and 2, and the third
                // goes on to complete. Testing `ended` first keeps a success that arrives after a
                // refusal from completing again.
                if (progress->ended || ++progress->converted < count) return;
                progress->ended = true;
                if (completion) completion(std::nullopt);
            },
            [refused](const WalletError& error) { refused(error.ToString()); },
            WalletUpdatePolicy::SyncCacheWithService);
    }
}

}  // namespace Orvane::Platform::Wallet::Adapters
