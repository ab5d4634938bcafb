#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Wallet/Adapters/CurrencyCharger.h"
#include "Runtime/Services/Wallet/Adapters/CurrencyConverter.h"
#include "Runtime/Services/Wallet/Adapters/CurrencyGiver.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"
#include "tests/Runtime/Services/Wallet/WalletTestSupport.h"

namespace {

namespace W = Orvane::Platform::Wallet;
namespace Store = Orvane::Platform::Store;
using Amounts = Store::Entities::CurrencyAmounts;
using Orvane::Platform::Shared::Economy::ConversionPair;

// The wallet's balance reports, one line each: "spend gold 100 100 reason".
class RecordingWalletSender : public W::Analytics::IAnalyticsSender {
public:
    void EarnCurrency(const std::string& c, std::int64_t amount, std::int64_t balance, const std::string& reason) override {
        lines.push_back("earn " + c + " " + std::to_string(amount) + " " + std::to_string(balance) + " " + reason);
    }
    void SpendCurrency(const std::string& c, std::int64_t amount, std::int64_t balance, const std::string& reason) override {
        lines.push_back("spend " + c + " " + std::to_string(amount) + " " + std::to_string(balance) + " " + reason);
    }
    void ConvertCurrency(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                         const std::string&) override {}
    void CurrenciesBalance(const std::optional<W::CurrencyAmounts>&) override {}
    std::vector<std::string> lines;
};

// A wallet provider that keeps each conversion's request and callbacks; the rest is unused.
class ConvertingProvider : public W::Providers::IWalletProvider {
public:
    struct Conversion {
        std::string source, destination;
        std::int64_t amount;
        std::string reason;
        W::WalletUpdatePolicy policy;
        W::WalletBalanceCallback success;
        W::WalletFailureCallback failure;
    };
    void ConvertFunds(const std::string& source, const std::string& destination, std::int64_t amount,
                      const std::string& reason, W::WalletBalanceCallback success, W::WalletFailureCallback failure,
                      W::WalletUpdatePolicy policy) override {
        conversions.push_back({source, destination, amount, reason, policy, std::move(success), std::move(failure)});
    }
    void Initialize(W::WalletBalanceCallback, W::WalletFailureCallback) override {}
    W::WalletBalanceResult GetWalletBalance() override { return {}; }
    const std::set<std::string>& GetCurrencyTypes() const override { return types; }
    std::shared_ptr<const W::ICurrencyConversionChart> GetConversionRates() const override { return nullptr; }
    W::ConversionCostsResult GetConversionCosts(const std::string&, std::int64_t) override { return {}; }
    void RequestCurrencyRates(W::Providers::ConversionRatesCallback, W::WalletFailureCallback) override {}
    void RequestWalletBalance(W::WalletBalanceCallback, W::WalletFailureCallback) override {}
    W::WalletBalanceResult AddFunds(const W::TransactionParams&) override { return {}; }
    void DeductFunds(const W::TransactionParams&, W::WalletBalanceCallback, W::WalletFailureCallback,
                     W::WalletUpdatePolicy) override {}

    std::vector<Conversion> conversions;
    std::set<std::string> types;
};

class WalletAdaptersTest : public ::testing::Test {
protected:
    W::Adapters::CurrencyConverter Converter(std::string source) { return {cache, provider, std::move(source)}; }
    std::int64_t Balance(const std::string& type) const { return cache->Currency(type); }

    std::shared_ptr<W::Cache::WalletCache> cache =
        WalletTest::MakeCache({{"gold", 200}, {"gems", 10}, {"rubies", 0}}, {{"gems", "gold", 100.0f}});
    std::shared_ptr<RecordingWalletSender> sender = std::make_shared<RecordingWalletSender>();
    std::shared_ptr<ConvertingProvider> provider = std::make_shared<ConvertingProvider>();
    W::Adapters::CurrencyCharger charger{cache, sender};
};

TEST_F(WalletAdaptersTest, ChargerSpendsAllOrNothingAndReportsEachSpend) {
    EXPECT_TRUE(charger.HasEnoughCurrency({}));
    EXPECT_TRUE(charger.SpendCurrencies({}, "shop"));
    EXPECT_TRUE(sender->lines.empty());

    EXPECT_FALSE(charger.SpendCurrencies({{"gold", 100}, {"gems", 11}}, "shop"));
    EXPECT_EQ(Balance("gold"), 200);
    EXPECT_TRUE(sender->lines.empty());

    EXPECT_TRUE(charger.SpendCurrencies({{"gold", 100}, {"gems", 10}}, "shop"));
    EXPECT_EQ(sender->lines, (std::vector<std::string>{"spend gold 100 100 shop", "spend gems 10 0 shop"}));
    EXPECT_THROW(charger.HasEnoughCurrency({{"coins", 1}}), W::NonExistingCurrencyException);
}

// Gold 200 and gems 10, one gem buys 100 gold, a price of 500 gold.
TEST_F(WalletAdaptersTest, ConverterPricesTheShortfallInTheSourceCurrency) {
    auto converter = Converter("gems");
    const Amounts missing = converter.MissingCurrencies({{"gold", 500}, {"gems", 5}});
    EXPECT_EQ(missing, (Amounts{{"gold", 300}}));
    EXPECT_TRUE(converter.ExistsConversionsTo({"gold"}));
    EXPECT_TRUE(converter.ExistsConversionsTo({}));
    EXPECT_FALSE(converter.ExistsConversionsTo({"gold", "rubies"}));
    EXPECT_FALSE(Converter("").ExistsConversionsTo({"gold"}));

    // Keyed by what the conversion spends, so the store can check and ask for it.
    const Amounts costs = converter.GetConversionCosts(missing);
    EXPECT_EQ(costs, (Amounts{{"gems", 3}}));
    EXPECT_TRUE(charger.HasEnoughCurrency(costs));
    // 1100 gold cost 11 gems, one more than the player holds.
    EXPECT_EQ(converter.MissingCurrencies(converter.GetConversionCosts({{"gold", 1100}})), (Amounts{{"gems", 1}}));
    EXPECT_TRUE(converter.GetConversionCosts({}).empty());

    const Store::ConversionPairs pairs = converter.GetConversionPairs(missing);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].ToString(), "3(gems) -> 300(gold)");
    EXPECT_THROW(converter.GetConversionPairs({{"rubies", 1}}), W::SystemException);
}

TEST_F(WalletAdaptersTest, ConversionCompletesOnceAfterTheLastPairWhateverTheReplyOrder) {
    auto converter = Converter("gems");
    std::vector<std::optional<Orvane::Platform::Utilities::Error>> completed;
    const auto completion = [&](const std::optional<Orvane::Platform::Utilities::Error>& e) { completed.push_back(e); };

    converter.ConvertCurrencies({}, completion);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].has_value());

    completed.clear();
    const Store::ConversionPairs pairs{converter.GetConversionPairs({{"gold", 300}})[0],
                                       converter.GetConversionPairs({{"gold", 150}})[0]};
    converter.ConvertCurrencies(pairs, completion);
    ASSERT_EQ(provider->conversions.size(), 2u);
    const auto& first = provider->conversions[0];
    EXPECT_EQ(first.source + ">" + first.destination + " " + std::to_string(first.amount), "gems>gold 300");
    EXPECT_EQ(first.reason, "AdapterCurrencyConversion");
    EXPECT_EQ(first.policy, W::WalletUpdatePolicy::SyncCacheWithService);
    provider->conversions[1].success(nullptr);
    EXPECT_TRUE(completed.empty());
    provider->conversions[0].success(nullptr);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].has_value());
}

TEST_F(WalletAdaptersTest, AConversionTheWalletRefusesCompletesOnceWithTheStoreError) {
    auto converter = Converter("gems");
    std::vector<std::optional<Orvane::Platform::Utilities::Error>> completed;
    const auto pair = converter.GetConversionPairs({{"gold", 300}})[0];
    converter.ConvertCurrencies({pair, pair}, [&](const auto& e) { completed.push_back(e); });
    provider->conversions[0].failure(W::WalletError(W::WalletErrorType::InsufficientFunds, "short"));
    provider->conversions[1].success(nullptr);
    provider->conversions[1].failure(W::WalletError(W::WalletErrorType::InsufficientFunds, "short"));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], Store::Errors::CurrencyConversionFailed);
}

TEST_F(WalletAdaptersTest, GiverCreditsInOrderAndStopsAtAnUnknownCurrency) {
    W::Adapters::CurrencyGiver giver(cache, sender);
    EXPECT_THROW(giver.Give({std::make_shared<W::IReadOnlyCurrency>(5, "gems"),
                             std::make_shared<W::IReadOnlyCurrency>(1, "coins"),
                             std::make_shared<W::IReadOnlyCurrency>(7, "gold")}),
                 W::NonExistingCurrencyException);
    EXPECT_EQ(Balance("gems"), 15);
    EXPECT_EQ(Balance("gold"), 200);
    EXPECT_EQ(sender->lines, (std::vector<std::string>{"earn gems 5 15 "}));
}

}  // namespace
