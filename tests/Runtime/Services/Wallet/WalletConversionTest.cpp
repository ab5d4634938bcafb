/*
 * Covers currency conversion from the rate chart, through the calculator, to the converter that
 * moves balances. The chart files a configured rate in both directions, the calculator picks the
 * first usable rate for a pair and rounds the quotient up, and the converter spends the source
 * before it earns the destination. The calculator and converter work on one shared cache, so a new
 * chart or balance takes effect at once. Failures must surface before the source is spent, or
 * after a spend of 0.
 */
#include "Runtime/Services/Wallet/ConversionCalculator.h"
#include "Runtime/Services/Wallet/WalletCurrencyConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"
#include "tests/Runtime/Services/Wallet/WalletTestSupport.h"

namespace {

namespace W = Orvane::Platform::Wallet;
using WalletTest::CountingObserver;
using WalletTest::MakeCache;
using WalletTest::Rate;

// "A>B 100, A>B 50 | B>A 0.01, B>A 0.02": each source's list, in the chart's order.
std::string Describe(const W::ICurrencyConversionChart& chart) {
    // Ratios are cut to six characters, not rounded: 0.25 prints as 0.2500 and 100 as 100.00. A
    // source whose list is empty still prints its name and a colon, which lets the tables tell an
    // empty list from an absent one.
    std::string out;
    for (const auto& [source, list] : chart.Rates()) {
        if (!out.empty()) out += " | ";
        out += source + ":";
        for (const auto& rate : list) {
            out += " " + rate->SourceCurrency() + ">" + rate->DestinationCurrency() + " " +
                   std::to_string(rate->Ratio()).substr(0, 6);
        }
    }
    return out;
}

struct ChartCase {
    const char* name;
    std::vector<Rate> configured;
    const char* chart;
};

class ChartBuilding : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartBuilding, FilesEachRateBothWaysInConfigurationOrder) {
    const W::Entities::CurrencyConversionChart chart(WalletTest::Rates(GetParam().configured));
    EXPECT_EQ(Describe(chart), GetParam().chart);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// With A>B 100 and B>A 0.02, A's list holds its own 100 and then the inverse 1 / 0.02 = 50, while
// B's holds the inverse 0.01 and then its own 0.02. A rejected rate still creates an empty list
// for its source, but none for its destination. The smallest ratio, 1e-45, is positive and finite,
// yet its inverse is beyond the float range, so it is dropped both ways.
INSTANTIATE_TEST_SUITE_P(
    Table, ChartBuilding,
    ::testing::Values(
        ChartCase{"empty", {}, ""},
        ChartCase{"one_rate", {{"A", "B", 4}}, "A: A>B 4.0000 | B: B>A 0.2500"},
        ChartCase{"both_directions", {{"A", "B", 100}, {"B", "A", 0.02f}},
                  "A: A>B 100.00 A>B 50.000 | B: B>A 0.0100 B>A 0.0200"},
        ChartCase{"types_in_first_met_order", {{"C", "A", 1}, {"B", "A", 2}},
                  "C: C>A 1.0000 | A: A>C 1.0000 A>B 0.5000 | B: B>A 2.0000"},
        ChartCase{"to_itself", {{"A", "A", 2}}, "A:"},
        // A ratio that cannot price, or whose inverse cannot, is left out both ways.
        ChartCase{"zero", {{"A", "B", 0}}, "A:"},
        ChartCase{"negative", {{"A", "B", -2}, {"A", "C", 2}}, "A: A>C 2.0000 | C: C>A 0.5000"},
        ChartCase{"infinite", {{"A", "B", kInfinity}}, "A:"},
        ChartCase{"not_a_number", {{"A", "B", std::nanf("")}}, "A:"},
        ChartCase{"inverse_overflows", {{"A", "B", 1e-45f}}, "A:"}),
    [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

TEST(CurrencyConversionChart, AReadyMapIsKeptAsItIs) {
    // This constructor takes lists that are already filed: the zero ratio is not filtered out and
    // no inverse list for B is added.
    W::ConversionRates rates;
    rates["A"] = WalletTest::Rates({{"A", "B", 0}, {"A", "B", 3}});
    const W::Entities::CurrencyConversionChart chart(rates);
    EXPECT_EQ(Describe(chart), "A: A>B 0.0000 A>B 3.0000");
}

// Price gives the source amount needed to obtain an amount of the destination; Result gives the
// destination amount obtained for an amount of the source.
enum class Op { Price, Result };

struct AmountCase {
    std::vector<Rate> configured;
    Op op;
    const char* source;
    const char* destination;
    std::int64_t amount;
    std::int64_t expected;
};

class ConversionAmounts : public ::testing::TestWithParam<AmountCase> {};

// A price divides by the ratio from source to destination, a result by the ratio of the opposite
// direction.
TEST_P(ConversionAmounts, DivideByTheFirstUsableRateAndRoundUp) {
    const AmountCase c = GetParam();
    const W::ConversionCalculator calculator(MakeCache({}, c.configured));
    const std::int64_t got = c.op == Op::Price ? calculator.GetPriceForAmount(c.source, c.destination, c.amount)
                                               : calculator.GetConversionResult(c.source, c.destination, c.amount);
    EXPECT_EQ(got, c.expected);
}

const std::vector<Rate> kHundred{{"gold", "gems", 100}};
const std::vector<Rate> kThree{{"gold", "gems", 3}};
const std::vector<Rate> kBothWays{{"A", "B", 100}, {"B", "A", 0.02f}};

// At ratio 100, 250 costs 2.5, rounded up to 3, and -250 gives -2.5, rounded up to -2. The float
// nearest 0.01 is about 0.0099999998, so 1 divided by it is about 100.000002 and rounds up to 101;
// this needs a division wider than float, which would give 100. The float nearest 1/3 is slightly
// too large, so 10 gives 29.999999 and rounds up to 30. For B to A with both directions
// configured, the inverse 0.01 comes first in B's list and wins over 0.02.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionAmounts,
    ::testing::Values(AmountCase{kHundred, Op::Price, "gold", "gems", 250, 3},
                      AmountCase{kHundred, Op::Price, "gold", "gems", 300, 3},
                      AmountCase{kHundred, Op::Price, "gold", "gems", 301, 4},
                      AmountCase{kHundred, Op::Price, "gold", "gems", -250, -2},  // rounds toward zero
                      AmountCase{kHundred, Op::Price, "gold", "gems", 0, 0},
                      // A result divides by the float inverse: a little under 0.01 at ratio 100.
                      AmountCase{kHundred, Op::Result, "gold", "gems", 1, 101},
                      AmountCase{kHundred, Op::Result, "gold", "gems", 3, 301},
                      AmountCase{kHundred, Op::Price, "gems", "gold", 1, 101},
                      // ... and a little over 1/3 at ratio 3.
                      AmountCase{kThree, Op::Result, "gold", "gems", 1, 3},
                      AmountCase{kThree, Op::Result, "gold", "gems", 10, 30},
                      // Both directions configured: the first rate of each list prices.
                      AmountCase{kBothWays, Op::Price, "A", "B", 250, 3},
                      AmountCase{kBothWays, Op::Price, "B", "A", 1, 101}));

std::string ConversionFailureOf(const std::function<void()>& call) {
    // The two specific kinds are caught first because both derive from SystemException; placed
    // after it, they would pass for the plain failure expected here.
    try {
        call();
    } catch (const W::KeyNotFoundException&) {
        return "wrong kind";
    } catch (const W::InvalidArgumentException&) {
        return "wrong kind";
    } catch (const W::SystemException& e) {
        return e.Message();
    }
    return "";
}

TEST(ConversionCalculator, WithoutAUsableDirectRateNothingConverts) {
    // Gold reaches rubies only through gems, and rates are not chained. Silver has no list, gold
    // has no rate to itself, and the zero ratio for coal leaves neither direction usable.
    auto cache = MakeCache({}, {{"gold", "gems", 10}, {"gems", "rubies", 10}, {"gold", "coal", 0}});
    const W::ConversionCalculator calculator(cache);
    struct Pair { const char* source; const char* destination; };
    for (const Pair p : {Pair{"gold", "rubies"}, Pair{"gold", "gold"}, Pair{"silver", "gems"}, Pair{"gold", "coal"},
                         Pair{"coal", "gold"}}) {
        SCOPED_TRACE(std::string(p.source) + ">" + p.destination);
        EXPECT_FALSE(calculator.CanConvertCurrency(p.source, p.destination));
        const std::string message =
            std::string("Cannot convert from currency '") + p.source + "' to currency '" + p.destination + "'";
        EXPECT_EQ(ConversionFailureOf([&] { calculator.GetPriceForAmount(p.source, p.destination, 5); }), message);
        EXPECT_EQ(ConversionFailureOf([&] { calculator.GetConversionResult(p.source, p.destination, 5); }), message);
    }
    EXPECT_TRUE(calculator.CanConvertCurrency("gold", "gems"));
    // Usable through the inverse of the configured gems to rubies rate.
    EXPECT_TRUE(calculator.CanConvertCurrency("rubies", "gems"));
}

TEST(ConversionCalculator, ARateOfZeroInAReadyChartIsPassedOver) {
    auto cache = MakeCache({});
    W::ConversionRates rates;
    rates["A"] = WalletTest::Rates({{"A", "B", 0}, {"A", "B", 4}});
    cache->Conversions(std::make_shared<W::Entities::CurrencyConversionChart>(rates));
    const W::ConversionCalculator calculator(cache);
    // The zero ratio comes first in the list but cannot price, so the next one does: 8 / 4 = 2.
    EXPECT_EQ(calculator.GetPriceForAmount("A", "B", 8), 2);
}

TEST(ConversionCalculator, PricesOnTheCachesLatestChart) {
    auto cache = MakeCache({});
    // Created while the chart is still empty. It has to read the chart from the cache at each
    // call, or the price after the replacement below would fail.
    const W::ConversionCalculator calculator(cache);
    EXPECT_FALSE(calculator.CanConvertCurrency("gold", "gems"));
    cache->Conversions(WalletTest::Chart({{"gold", "gems", 2}}));
    // 5 / 2 = 2.5, rounded up to 3.
    EXPECT_EQ(calculator.GetPriceForAmount("gold", "gems", 5), 3);
}

TEST(ConversionCalculator, AnAmountPastSixtyFourBitsOverflows) {
    // The inverse, 1e30, fits a float, so the rate is kept. Prices near 9.2e18 / 1e-30 = 9.2e48
    // are far outside 64 bits in both signs and must throw instead of being cast.
    const W::ConversionCalculator calculator(MakeCache({}, {{"dust", "gold", 1e-30f}}));
    EXPECT_THROW(calculator.GetPriceForAmount("dust", "gold", std::numeric_limits<std::int64_t>::max()),
                 W::OverflowException);
    EXPECT_THROW(calculator.GetPriceForAmount("dust", "gold", std::numeric_limits<std::int64_t>::min()),
                 W::OverflowException);
    // 1000000 / 1e30 is almost nothing, but a positive quotient rounds up to at least 1.
    EXPECT_EQ(calculator.GetConversionResult("dust", "gold", 1000000), 1);
}

class CurrencyConverter : public ::testing::Test {
protected:
    void SetUp() override { cache->Attach(observer); }

    // Comes before the converter, whose initializer passes this cache both to the converter and to
    // its calculator; prices and balances thus come from one place.
    std::shared_ptr<W::Cache::WalletCache> cache = MakeCache({{"gold", 10}, {"gems", 0}}, kHundred);
    std::shared_ptr<CountingObserver> observer = std::make_shared<CountingObserver>("gold");
    W::WalletCurrencyConverter converter{cache, std::make_shared<W::ConversionCalculator>(cache)};
};

TEST_F(CurrencyConverter, ConvertToPaysThePriceOfTheAmountObtained) {
    EXPECT_TRUE(converter.ConvertTo(250, "gold", "gems"));
    EXPECT_EQ(cache->Currency("gold"), 7);
    EXPECT_EQ(cache->Currency("gems"), 250);
    // Both entries are gold balances. The first 7 follows the spend of 3; the second comes with
    // the gems earn, which leaves gold alone.
    EXPECT_EQ(observer->seen, (std::vector<std::int64_t>{7, 7}));  // the spend, then the earn
}

TEST_F(CurrencyConverter, ConvertFromSpendsTheAmountAndReceivesItsResult) {
    EXPECT_TRUE(converter.ConvertFrom(3, "gold", "gems"));
    EXPECT_EQ(cache->Currency("gold"), 7);
    // The result goes through the float inverse, hence 301 gems and not 300 for 3 gold.
    EXPECT_EQ(cache->Currency("gems"), 301);
    EXPECT_EQ(observer->calls, 2);
}

TEST_F(CurrencyConverter, TooLittleOfTheSourceAnswersFalseWithNothingChanged) {
    cache->Currencies()->at("gold")->SetAmount(2);  // one short of the price of 250
    EXPECT_FALSE(converter.ConvertTo(250, "gold", "gems"));
    EXPECT_FALSE(converter.ConvertFrom(3, "gold", "gems"));
    EXPECT_EQ(cache->Currency("gold"), 2);
    EXPECT_EQ(cache->Currency("gems"), 0);
    EXPECT_EQ(observer->calls, 0);
}

TEST_F(CurrencyConverter, FailuresLeaveTheSourceUnspent) {
    EXPECT_EQ(ConversionFailureOf([&] { converter.ConvertTo(1, "gems", "rubies"); }),
              "Cannot convert from currency 'gems' to currency 'rubies'");

    // A destination the cache lacks is found before the source is spent.
    cache->Currencies()->erase("gems");
    EXPECT_THROW(converter.ConvertTo(250, "gold", "gems"), W::NonExistingCurrencyException);
    EXPECT_THROW(converter.ConvertFrom(3, "gold", "gems"), W::NonExistingCurrencyException);

    // So is a result that the destination's balance cannot hold.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Gems were erased above, so emplace really inserts; on an existing key it would leave the old
    // entry in place.
    cache->Currencies()->emplace("gems", std::make_shared<W::Entities::WalletCurrency>("gems", most));
    EXPECT_THROW(converter.ConvertFrom(3, "gold", "gems"), W::OverflowException);

    EXPECT_EQ(cache->Currency("gold"), 10);
    EXPECT_EQ(observer->calls, 0);
}

TEST_F(CurrencyConverter, NegativeAmountsAreRefusedByTheCache) {
    // The price of -250 is -2, so it is the spend that refuses, before the earn is tried.
    EXPECT_EQ(ConversionFailureOf([&] { converter.ConvertTo(-250, "gold", "gems"); }),
              "Cannot spend negative amount of currency");
    EXPECT_EQ(ConversionFailureOf([&] { converter.ConvertFrom(-1, "gold", "gems"); }),
              "Cannot spend negative amount of currency");
    // A price that rounds up to 0 is spent; the earn then refuses.
    EXPECT_EQ(ConversionFailureOf([&] { converter.ConvertTo(-50, "gold", "gems"); }),
              "Cannot earn negative amount of currency");
    EXPECT_EQ(cache->Currency("gold"), 10);
    EXPECT_EQ(cache->Currency("gems"), 0);
}

}  // namespace
