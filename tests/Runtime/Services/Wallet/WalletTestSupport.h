/*
 * Turns plain lists of type and amount pairs, and of rates, into what wallet tests need. The same
 * lists go two ways: into live objects (currency map, rate list, chart, cache) and into the JSON
 * text a backend would send, so a test can compare a parsed reply with a cache built directly.
 * Amounts leads back from a balance to such a list. The helpers keep no state between calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Wallet/Cache/WalletCache.h"
#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/Entities/WalletCurrency.h"

namespace WalletTest {

namespace W = Orvane::Platform::Wallet;

// Counts the cache's notifications and keeps what each one showed of a chosen currency.
class CountingObserver : public W::Metagame::IObserver<W::Cache::IWalletCache> {
public:
    // With no watched currency, calls still counts but seen stays empty.
    explicit CountingObserver(std::string watched = {}) : watched(std::move(watched)) {}
    void Update(W::Cache::IWalletCache& subject) override {
        ++calls;
        // The amount is read during the notification, so seen holds the value at that moment and
        // not the final one.
        if (!watched.empty()) seen.push_back(subject.Currency(watched));
    }
    int calls = 0;
    std::vector<std::int64_t> seen;

private:
    std::string watched;
};

inline std::shared_ptr<W::CurrencyMap> Balances(const std::vector<std::pair<std::string, std::int64_t>>& amounts) {
    auto map = std::make_shared<W::CurrencyMap>();
    for (const auto& [type, amount] : amounts) {
        // Every call makes new currency objects, so two maps built from one list share no amounts.
        map->emplace(type, std::make_shared<W::Entities::WalletCurrency>(type, amount));
    }
    return map;
}

// InitializeReply writes source and destination under the keys "from" and "to".
struct Rate {
    std::string source;
    std::string destination;
    float ratio;
};

inline W::ConversionRateList Rates(const std::vector<Rate>& rates) {
    W::ConversionRateList list;
    for (const Rate& r : rates) {
        list.push_back(std::make_shared<W::Entities::CurrencyConversionRate>(r.source, r.destination, r.ratio));
    }
    return list;
}

inline std::shared_ptr<const W::ICurrencyConversionChart> Chart(const std::vector<Rate>& rates) {
    return std::make_shared<W::Entities::CurrencyConversionChart>(Rates(rates));
}

// A reply of the backend holding the balances: {"walletBalance":{"currencies":{...}}}.
inline nlohmann::ordered_json BalanceJson(const std::vector<std::pair<std::string, std::int64_t>>& amounts) {
    // Starting from an object makes an empty list give {} and not null.
    nlohmann::ordered_json currencies = nlohmann::ordered_json::object();
    for (const auto& [type, amount] : amounts) {
        // Assigning by key lets a repeated type keep its first place but take its last amount: a 5
        // then a 7 for one type leave 7.
        currencies[type] = {{"type", type}, {"amount", amount}, {"metadata", nlohmann::ordered_json::object()}};
    }
    return {{"walletBalance", {{"currencies", currencies}}}};
}

inline std::string BalanceReply(const std::vector<std::pair<std::string, std::int64_t>>& amounts) {
    return BalanceJson(amounts).dump();
}

// A start-up reply: the balances, and the rates in the configuration text.
inline std::string InitializeReply(const std::vector<std::pair<std::string, std::int64_t>>& amounts,
                                   const std::vector<Rate>& rates) {
    nlohmann::ordered_json definitions = nlohmann::ordered_json::array();
    // The float widens to double in the JSON, so 0.5 stays 0.5 but 0.1f is written as
    // 0.10000000149011612; narrowing it back to float gives the same ratio.
    for (const Rate& r : rates) definitions.push_back({{"from", r.source}, {"to", r.destination}, {"ratio", r.ratio}});
    const nlohmann::ordered_json config = {{"currencyTypes", nlohmann::ordered_json::object()},
                                           {"conversionRates", definitions}};
    // The configuration goes in as a string of dumped JSON, not as a nested object, so a reader
    // has to parse twice.
    nlohmann::ordered_json reply = {{"walletConfigJson", config.dump()}};
    reply.update(BalanceJson(amounts));
    return reply.dump();
}

// The amounts of a balance, in its order.
inline std::vector<std::pair<std::string, std::int64_t>> Amounts(const W::IWalletBalance& balance) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& [type, currency] : balance.Currencies()) out.emplace_back(type, currency->Amount());
    return out;
}

// A cache holding the balances, with a chart built from the configured rates.
inline std::shared_ptr<W::Cache::WalletCache> MakeCache(
    const std::vector<std::pair<std::string, std::int64_t>>& amounts, const std::vector<Rate>& rates = {}) {
    return std::make_shared<W::Cache::WalletCache>(Balances(amounts), std::set<std::string>{}, Rates(rates));
}

}  // namespace WalletTest
