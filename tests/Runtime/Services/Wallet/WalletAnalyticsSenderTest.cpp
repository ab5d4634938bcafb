/*
 * Checks what wallet analytics events contain and on which thread they arrive. Calls made on the
 * test thread must show up in the recorder before they return, as one event whose parameters pair
 * a name with JSON text. Calls made on a worker thread stay out of the recorder until the main
 * queue is pumped, and then appear in call order. The recorder is shared by the sender and the
 * assertions.
 */
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"

#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using Orvane::Platform::Wallet::CurrencyAmounts;
using Orvane::Platform::Wallet::Analytics::AnalyticsSender;
using Orvane::Platform::Wallet::Analytics::IAnalyticsSender;
using Parameters = std::vector<std::pair<std::string, std::string>>;

class WalletAnalyticsSenderTest : public EngineFixture {
protected:
    // Declared ahead of the sender because members are initialized in declaration order and the
    // sender's initializer reads this pointer.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    AnalyticsSender sender{analytics, std::make_shared<Orvane::Platform::Threading::PlatformThreading>()};
};

TEST_F(WalletAnalyticsSenderTest, EachOperationSendsItsMessageWithTheTransactions) {
    const struct {
        const char* name;
        std::function<void(IAnalyticsSender&)> send;
        std::string event;
        // Compared as an ordered list: for the conversion, the earn (10 gems, balance 3) must
        // precede the spend (100 gold, balance 500).
        Parameters parameters;
    } cases[] = {
        {"earn", [](IAnalyticsSender& s) { s.EarnCurrency("gold", 50, 150, "quest"); },
         "catalog.modules.wallet.EarnCurrency",
         {{"earn_transaction", R"({"currency_type":"gold","amount":50,"balance":150,"kind":"quest"})"}}},
        // A balance of 0 and an empty reason are default values and stay out of the text.
        {"spend to zero", [](IAnalyticsSender& s) { s.SpendCurrency("gems", 10, 0, ""); },
         "catalog.modules.wallet.SpendCurrency", {{"spend_transaction", R"({"currency_type":"gems","amount":10})"}}},
        {"convert", [](IAnalyticsSender& s) { s.ConvertCurrency("gold", "gems", 100, 10, 500, 3, "offer"); },
         "catalog.modules.wallet.ConvertCurrency",
         {{"earn_transaction", R"({"currency_type":"gems","amount":10,"balance":3,"kind":"offer"})"},
          {"spend_transaction", R"({"currency_type":"gold","amount":100,"balance":500,"kind":"offer"})"}}},
        {"balances", [](IAnalyticsSender& s) { s.CurrenciesBalance(CurrencyAmounts{{"gold", 5}, {"gems", 0}}); },
         "catalog.modules.wallet.CurrenciesBalance",
         {{"balances", R"([{"currency_type":"gold","amount":5},{"currency_type":"gems"}])"}}},
        {"no balances", [](IAnalyticsSender& s) { s.CurrenciesBalance(std::nullopt); },
         "catalog.modules.wallet.CurrenciesBalance", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        // Nothing is pumped after this call, so the size check below also proves that the event
        // was delivered synchronously.
        c.send(sender);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].eventId, c.event);
        EXPECT_EQ(analytics->events[0].parameters, c.parameters);
        EXPECT_FALSE(analytics->events[0].oneTime);
    }
}

TEST_F(WalletAnalyticsSenderTest, CallsFromAnotherThreadReachAnalyticsOnTheMainThreadInOrder) {
    std::thread worker([&] {
        sender.SpendCurrency("gold", 1, 9, "a");
        sender.EarnCurrency("gems", 2, 4, "b");
    });
    // Once joined, both calls have returned, so an empty recorder means the events are waiting in
    // the main queue and not merely late.
    worker.join();
    EXPECT_TRUE(analytics->events.empty());

    ASSERT_TRUE(PumpUntil([&] { return analytics->events.size() == 2; }, Pump::MainQueue));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"catalog.modules.wallet.SpendCurrency",
                                                            "catalog.modules.wallet.EarnCurrency"}));
}

}  // namespace
