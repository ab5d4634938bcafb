/*
 * Drives the wallet through its public calls while recorded doubles stand in for HTTP, analytics
 * and logging, then compares replies, cached amounts, events and log lines with exact
 * expectations. A test normally starts the facade with a canned start-up reply, calls an
 * operation, and answers the newest recorded request by hand, so the state between sending and
 * reply can be checked too. The provider tests skip the facade and build a provider over a cache
 * of their own. The doubles belong to the fixture and are shared with the code under test, so
 * request counts and indices depend on the order of calls within a test.
 */
#include "Runtime/Services/Wallet/Wallet.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/WalletCache.h"
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"
#include "Runtime/Services/Wallet/Handlers/WalletCheatsHandler.h"
#include "Runtime/Services/Wallet/Providers/WalletCheatsProvider.h"
#include "Runtime/Services/Wallet/Providers/WalletProvider.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"
#include "tests/support/RecordingLogger.h"
#include "tests/Runtime/Services/Wallet/WalletTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
namespace W = Orvane::Platform::Wallet;
using W::WalletErrorType;
using W::WalletUpdatePolicy;
using Amounts = std::vector<std::pair<std::string, std::int64_t>>;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Expected URLs are built from this prefix, so its host must match the one SetUp configures; the
// scheme and port are added to the bare host name by the code under test.
constexpr const char* kBase = "https://wallet.example:443";

// What an operation ended with, through its callbacks.
struct Outcome {
    // Success and failure share one counter, so a value of 1 proves that exactly one of the two
    // callbacks ran, and ran once.
    int calls = 0;
    // Holds the very object handed to the callback, not a copy of its amounts. Later changes to
    // shared currencies therefore show through it, which some tests rely on.
    std::shared_ptr<W::IWalletBalance> balance;
    std::optional<W::WalletError> error;

    // The returned callback captures this object by pointer. The Outcome has to stay in place and
    // alive until the request has been answered, so tests keep it as a local declared before the
    // call.
    W::WalletBalanceCallback Success() {
        return [this](const std::shared_ptr<W::IWalletBalance>& b) {
            ++calls;
            balance = b;
        };
    }
    W::WalletFailureCallback Failure() {
        return [this](const W::WalletError& e) {
            ++calls;
            error = e;
        };
    }
    // Yields a fixed marker when no error arrived, so a missing failure shows up as a plain text
    // mismatch instead of reading an empty optional.
    std::string ErrorText() const { return error ? error->ToString() : "<none>"; }
};

// The facade over a recording HTTP client (the tests answer each request) on the wallet host
// "wallet.example"; analytics are recorded and dispatched on the test's main thread.
class WalletServiceTest : public EngineFixture {
protected:
    // The hosts are configured after the base set-up and before any test body runs, because the
    // request URLs checked by the tests contain this host.
    void SetUp() override {
        EngineFixture::SetUp();
        Networking::PlatformServiceHosts hosts;
        hosts.WalletHost = "wallet.example";
        Networking::PlatformServices::Configure(hosts);
    }
    // Undoes SetUp in reverse: the host configuration is global state and is reset before the base
    // fixture goes, so that it does not carry over into the next test.
    void TearDown() override {
        network->Forget();
        Networking::PlatformServices::ResetForTests();
        EngineFixture::TearDown();
    }

    // Each call builds new options, but their callbacks all append to the same vector. Its size is
    // thus the total number of start-up reports, whichever Initialize call they came from.
    W::WalletOptions Options() {
        return W::WalletOptions([this](const std::shared_ptr<W::IWallet>& w, const std::optional<W::WalletError>& e) {
            initialized.emplace_back(w, e);
        });
    }
    void Initialize() { wallet->Initialize(Options(), analytics, nullptr, network); }
    // Starts the wallet up with the balances and the configured rates.
    void Start(const Amounts& amounts, const std::vector<WalletTest::Rate>& rates = {}) {
        Initialize();
        // Works because the start-up request is the newest one at this moment; nothing else may be
        // sent between Initialize and this answer.
        Answer(200, WalletTest::InitializeReply(amounts, rates));
        // A fatal assertion leaves only this helper, not the calling test. The test body carries
        // on after a failed start and may then report follow-up failures.
        ASSERT_TRUE(wallet->IsInitialized());
    }
    void Answer(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        // Answers the newest request, so at least one must have been recorded: with none, the
        // unsigned subtraction would wrap around to a huge index. To answer an older request, call
        // the network double with an explicit index.
        network->Answer(network->Requests().size() - 1, status, std::move(error), body);
    }
    // Reads through the facade with the cached flag set, which answers at once and sends nothing,
    // so it can be used between a request and its reply. The wallet must be initialized, since
    // otherwise no balance arrives and the dereference below has nothing to read.
    Amounts CachedAmounts() {
        Outcome o;
        wallet->GetWalletBalance(o.Success(), o.Failure(), true);
        // The result is a vector, so comparisons depend on order. Balances are expected in the
        // order of the reply, gold before gems, while transaction currencies come from a sorted
        // map, gems before gold.
        return WalletTest::Amounts(*o.balance);
    }
    // Keeps the order of logging, which lets tests look at the last lines of one level without
    // being disturbed by lines of other levels.
    std::vector<std::string> Logged(PlatformLogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : logger->Lines()) {
            if (line.level == level) out.push_back(line.text);
        }
        return out;
    }

    // The doubles are handed to the wallet as shared pointers, so the tests inspect the same
    // instances it writes to. GoogleTest creates a new fixture object for each test, which starts
    // the recordings empty.
    std::shared_ptr<RecordingNetworking> network = std::make_shared<RecordingNetworking>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<Threading::PlatformThreading> threading = std::make_shared<Threading::PlatformThreading>();
    // Has to be declared after the threading and logger members, because members are initialized
    // in declaration order and this initializer uses both.
    std::shared_ptr<W::Client::Internal::Wallet> wallet =
        std::make_shared<W::Client::Internal::Wallet>(threading, logger);
    std::vector<std::pair<std::shared_ptr<W::IWallet>, std::optional<W::WalletError>>> initialized;
};

// Runs the same six operations in two states, before Initialize and while its request is pending.
// Each must fail through its result or callback with its own wording, and none may reach the
// network.
TEST_F(WalletServiceTest, UntilTheStartUpReplyEveryOperationFailsWithNotInitialized) {
    const W::TransactionParams gold("shop", {{"gold", 1}});
    const struct {
        const char* name;
        std::function<std::optional<W::WalletError>(W::IWallet&, Outcome&)> call;
        std::string reason;
    } cases[] = {
        {"balance", [](W::IWallet& w, Outcome& o) { w.GetWalletBalance(o.Success(), o.Failure(), true); return o.error; },
         "failed getting wallet balance because wallet SDK has not been initialized yet."},
        {"rates",
         [](W::IWallet& w, Outcome& o) {
             // Outcome::Success accepts a balance only, so this case counts a conversion chart by
             // hand. It asks for fresh rates rather than cached ones, which shows that the
             // initialization check comes before any request.
             w.GetConversionRates([&o](const auto&) { ++o.calls; }, o.Failure(), false);
             return o.error;
         },
         "failed getting wallet currency conversion rates because wallet SDK has not been initialized yet."},
        {"add", [&](W::IWallet& w, Outcome& o) { return w.AddFunds(gold, o.Success(), o.Failure()).second; },
         "failed adding funds to wallet because wallet has not been initialized yet."},
        {"deduct",
         [&](W::IWallet& w, Outcome& o) {
             w.DeductFunds(gold, o.Success(), o.Failure(), WalletUpdatePolicy::CacheOnly);
             return o.error;
         },
         "failed deducting funds from wallet because wallet has not been initialized yet."},
        {"costs",
         [](W::IWallet& w, Outcome& o) {
             ++o.calls;  // answers through its result only
             return w.GetConversionCosts("gems", 1).second;
         },
         "failed getting wallet conversion costs because wallet SDK has not been initialized yet."},
        {"convert",
         [](W::IWallet& w, Outcome& o) {
             w.ConvertFunds("gold", "gems", 1, "r", o.Success(), o.Failure(), WalletUpdatePolicy::CacheOnly);
             return o.error;
         },
         "failed converting wallet funds because wallet SDK has not been initialized yet."},
    };
    // The order matters: Initialize is not undone between rounds, so the round before starting has
    // to come first.
    for (const bool starting : {false, true}) {
        if (starting) Initialize();  // the start-up request stays unanswered
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (starting ? " while starting" : " before starting"));
            Outcome o;
            const auto error = c.call(*wallet, o);
            EXPECT_EQ(o.calls, 1);
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->Error, WalletErrorType::NotInitialized);
            EXPECT_EQ(error->Reason, c.reason);
        }
    }
    // The single request is the start-up one; twelve refused calls added nothing to it. The
    // start-up callback stays silent because its request was never answered.
    EXPECT_EQ(network->Requests().size(), 1u);
    EXPECT_TRUE(initialized.empty());
}

// Initialize is called three times: first normally, then while the request is pending, then after
// success. The two extra calls each log an error, send nothing and do not invoke the callback they
// were given.
TEST_F(WalletServiceTest, InitializeAsksForTheStartUpDataOnceAndReportsOnce) {
    const std::string ignored = "Ignoring request to initialize Wallet because it was already requested before";
    Initialize();
    Initialize();
    ASSERT_EQ(network->Requests().size(), 1u);
    const auto request = network->Requests()[0];
    EXPECT_EQ(request.method, Networking::HTTPMethod::Get);
    EXPECT_EQ(request.url, std::string(kBase) + "/v1/wallet/init");
    // The start-up request is a bare GET, with no options, query, headers or body.
    EXPECT_FALSE(request.hasOptions || request.hasQuery || request.hasHeaders || request.body.has_value());

    Answer(200, WalletTest::InitializeReply({{"gold", 100}, {"gems", 3}}, {{"gold", "gems", 0.1f}}));
    Initialize();

    // One report in total, although three sets of options were passed in. The wallet it carries is
    // the same object the test called Initialize on.
    ASSERT_EQ(initialized.size(), 1u);
    EXPECT_EQ(initialized[0].first, wallet);
    EXPECT_FALSE(initialized[0].second.has_value());
    EXPECT_EQ(Logged(PlatformLogLevel::Error), (std::vector<std::string>{ignored, ignored}));
    EXPECT_EQ(Logged(PlatformLogLevel::Info), (std::vector<std::string>{"Wallet service was successfully initialized"}));
    EXPECT_EQ(Logged(PlatformLogLevel::Debug), (std::vector<std::string>{"Initializing wallet from the backend service"}));
    EXPECT_EQ(network->Requests().size(), 1u);
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 100}, {"gems", 3}}));
    EXPECT_NE(wallet->CurrencyCharger(), nullptr);
    EXPECT_NE(wallet->CurrencyConverter(), nullptr);
}

// Covers three ways a start-up can fail: a 404, which points at the game's configuration, another
// HTTP error, and a successful reply with unusable content. The last two share the connection
// hint, and all three are reported as NetworkResponseError.
TEST_F(WalletServiceTest, AFailedStartUpGivesTheHintForItsStatusAndMayStartOver) {
    const std::string connection = "Please, check your internet connection, required for initializing the Wallet";
    const struct {
        const char* name;
        std::int32_t status;
        std::optional<std::string> networkError;
        std::string body;
        std::string reason;
    } cases[] = {
        {"not found", 404, "HTTP/1.1 404 Not Found", R"({"message":"no game"})",
         "failed initializing wallet from backend service. Please configure your game in the wallet service (backend) "
         "because a wallet config could not be found for your game: HTTP/1.1 404 Not Found"},
        {"server error", 500, "HTTP/1.1 500 Internal Server Error", "",
         "failed initializing wallet from backend service. " + connection + ": HTTP/1.1 500 Internal Server Error"},
        {"null configuration", 200, std::nullopt, R"({"walletConfigJson":"null","walletBalance":{"currencies":{}}})",
         "failed initializing wallet from backend service. " + connection + ": failed to deserialize wallet config JSON"},
    };
    // One wallet object goes through all the cases, so each later case also proves that the
    // failure before it left the wallet ready for another Initialize.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        initialized.clear();
        // The log is not cleared between cases, so the check compares the count before and after
        // instead of expecting a total.
        const size_t errorsBefore = Logged(PlatformLogLevel::Error).size();
        Initialize();
        Answer(c.status, c.body, c.networkError);

        ASSERT_EQ(initialized.size(), 1u);
        // A failed start-up passes a null wallet together with the error; callers must not expect
        // to receive both.
        EXPECT_EQ(initialized[0].first, nullptr);
        ASSERT_TRUE(initialized[0].second.has_value());
        EXPECT_EQ(initialized[0].second->Error, WalletErrorType::NetworkResponseError);
        EXPECT_EQ(initialized[0].second->Reason, c.reason);
        const auto errors = Logged(PlatformLogLevel::Error);
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_EQ(errors.back(),
                  "Failed to initialize the Wallet service because the Wallet content could not be fetched: "
                  "NetworkResponseError: " + c.reason);
        EXPECT_FALSE(wallet->IsInitialized());
    }
    // Each failed start-up let the next one ask again.
    EXPECT_EQ(network->Requests().size(), 3u);
}

// Takes the cached balance before spending, then spends 40 of 100 gold. The balance taken earlier
// reads 60 afterwards, because the cached path gives out the cache's live currencies and not a
// snapshot.
TEST_F(WalletServiceTest, TheCachedBalanceIsTheCachesOwnAndTheCachedChartHoldsBothDirections) {
    Start({{"gold", 100}, {"gems", 3}}, {{"gold", "gems", 0.5f}});
    Outcome cached;
    wallet->GetWalletBalance(cached.Success(), cached.Failure(), true);
    std::shared_ptr<const W::ICurrencyConversionChart> chart;
    wallet->GetConversionRates([&](const auto& c) { chart = c; }, nullptr, true);

    Outcome spent;
    wallet->DeductFunds(W::TransactionParams("shop", {{"gold", 40}}), spent.Success(), spent.Failure(),
                        WalletUpdatePolicy::CacheOnly);

    EXPECT_EQ(WalletTest::Amounts(*cached.balance), (Amounts{{"gold", 60}, {"gems", 3}}));
    EXPECT_EQ(WalletTest::Amounts(*spent.balance), (Amounts{{"gold", 60}, {"gems", 3}}));
    ASSERT_TRUE(chart);
    // One configured rate, gold to gems at 0.5, yields two entries keyed by source currency: the
    // configured one and its reverse from gems to gold.
    ASSERT_EQ(chart->Rates().size(), 2u);
    EXPECT_EQ(chart->Rates().at("gems").at(0)->DestinationCurrency(), "gold");
    EXPECT_EQ(network->Requests().size(), 1u);  // nothing beyond the start-up
    EXPECT_TRUE(analytics->events.empty());
}

// With no rates configured the caller still receives a chart, an empty one, so it need not handle
// a null chart in this case.
TEST_F(WalletServiceTest, AStartUpWithoutRatesLeavesAnEmptyChart) {
    Start({{"gold", 1}});
    std::shared_ptr<const W::ICurrencyConversionChart> chart;
    wallet->GetConversionRates([&](const auto& c) { chart = c; }, nullptr, true);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->Rates().empty());
}

// A fetched balance replaces the cached one instead of merging into it: gems is absent from the
// reply and disappears, while keys is new and appears. The rates part builds on this, since keys
// is known only through that reply.
TEST_F(WalletServiceTest, RequestedBalancesAndRatesReplaceTheCache) {
    Start({{"gold", 100}, {"gems", 3}});
    Outcome balance;
    wallet->GetWalletBalance(balance.Success(), balance.Failure(), false);
    EXPECT_EQ(network->Requests().back().url, std::string(kBase) + "/v1/wallet");
    Answer(200, WalletTest::BalanceReply({{"gold", 7}, {"keys", 1}}));

    ASSERT_EQ(balance.calls, 1);
    EXPECT_EQ(WalletTest::Amounts(*balance.balance), (Amounts{{"gold", 7}, {"keys", 1}}));
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 7}, {"keys", 1}}));
    // The caller's copy is a decoding of its own: changing it leaves the cache alone.
    balance.balance->Currencies().at("gold")->SetAmount(99);
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 7}, {"keys", 1}}));

    std::shared_ptr<const W::ICurrencyConversionChart> requested;
    wallet->GetConversionRates([&](const auto& c) { requested = c; }, nullptr, false);
    EXPECT_EQ(network->Requests().back().url, std::string(kBase) + "/v1/wallet/conversions");
    // One gold buys 0.5 keys, so the derived reverse rate is 1 / 0.5 = 2 gold for a key. Pricing 3
    // keys then gives 3 / 0.5 = 6 gold. The start-up had no rates, so this price can only come
    // from the chart just fetched.
    Answer(200, R"({"conversionRates":[{"from":"gold","to":"keys","ratio":0.5}]})");
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->Rates().at("keys").at(0)->Ratio(), 2.0f);
    const auto costs = wallet->GetConversionCosts("keys", 3);
    EXPECT_EQ(costs.first, (W::CurrencyAmounts{{"gold", 6}}));

    Outcome refused;
    wallet->GetWalletBalance(refused.Success(), refused.Failure(), false);
    Answer(503, "", "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(refused.ErrorText(),
              "NetworkResponseError: failed requesting the wallet balance: HTTP/1.1 503 Service Unavailable");
    // The Outcome is reused, and the second error overwrites the first. A null success callback is
    // accepted here, as the request is going to fail.
    wallet->GetConversionRates(nullptr, refused.Failure(), false);
    Answer(503, "", "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(refused.ErrorText(),
              "NetworkResponseError: failed requesting the currency rates: HTTP/1.1 503 Service Unavailable");
}

// The transaction map is sorted by name, which decides what is checked first. With gold 5 and zinc
// 1, gold is valid and comes before the unknown zinc, yet gold stays at 100. Spending while still
// checking would leave it at 95.
TEST_F(WalletServiceTest, DeductFundsChecksEveryCurrencyBeforeSpendingAny) {
    Start({{"gold", 100}, {"gems", 3}});
    const struct {
        const char* name;
        std::map<std::string, std::int64_t> currencies;
        std::string error;
    } cases[] = {
        {"too few gems", {{"gold", 5}, {"gems", 10}},
         "InsufficientFunds: failed deducting funds for currency (gems, 10): insufficient funds (cache)"},
        {"unknown type", {{"gold", 5}, {"zinc", 1}},
         "UnknownCurrencyType: failed deducting funds for currency zinc (unknown currency): Currency type zinc does not "
         "exist."},
        {"negative", {{"gems", 1}, {"gold", -1}},
         "InvalidCurrencyAmount: failed deducting funds for currency gold (invalid currency amount): Currency amount -1 "
         "is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both policies must refuse alike, since the cache is checked before a request would go
        // out. That is why the request count below is still the one from start-up.
        for (const auto policy : {WalletUpdatePolicy::CacheOnly, WalletUpdatePolicy::SyncCacheWithService}) {
            Outcome o;
            wallet->DeductFunds(W::TransactionParams("shop", c.currencies), o.Success(), o.Failure(), policy);
            EXPECT_EQ(o.calls, 1);
            EXPECT_EQ(o.ErrorText(), c.error);
        }
    }
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 100}, {"gems", 3}}));
    EXPECT_EQ(network->Requests().size(), 1u);
}

// The spend happens twice over: at once in the cache, then again as whatever balance the backend
// returns. The reply deliberately differs from the local result, 85 gold against 90, so the checks
// can tell which of the two was kept.
TEST_F(WalletServiceTest, ADeductionTheBackendConfirmsStoresItsBalanceAndReportsEachSpend) {
    Start({{"gold", 100}, {"gems", 3}});
    Outcome o;
    wallet->DeductFunds(W::TransactionParams("shop", {{"gold", 10}, {"gems", 3}}), o.Success(), o.Failure(),
                        WalletUpdatePolicy::SyncCacheWithService);

    const auto request = network->Requests().back();
    EXPECT_EQ(request.method, Networking::HTTPMethod::Post);
    EXPECT_EQ(request.url, std::string(kBase) + "/v1/wallet/deduct");
    EXPECT_EQ(request.body, R"({"currencies":{"gems":3,"gold":10},"reason":"shop"})");
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 90}, {"gems", 0}}));  // spent before the reply
    // The caller hears nothing yet, even though the cache has already changed.
    EXPECT_EQ(o.calls, 0);

    Answer(200, WalletTest::BalanceReply({{"gold", 85}, {"gems", 0}}));

    ASSERT_EQ(o.calls, 1);
    EXPECT_EQ(WalletTest::Amounts(*o.balance), (Amounts{{"gold", 85}, {"gems", 0}}));
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 85}, {"gems", 0}}));
    // There is one event for each currency, in map order. The gold event carries 85, the balance
    // from the reply and not the local 90; the gems event has no balance field, its balance being
    // 0.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].parameters,
              (Parameters{{"spend_transaction", R"({"currency_type":"gems","amount":3,"kind":"shop"})"}}));
    EXPECT_EQ(analytics->events[1].parameters,
              (Parameters{{"spend_transaction", R"({"currency_type":"gold","amount":10,"balance":85,"kind":"shop"})"}}));
    EXPECT_EQ(Logged(PlatformLogLevel::Debug).back(), "Deducting currency funds with update policy SyncCacheWithService.");
}

// A refused deduction is not rolled back: 100 - 30 leaves 70 in the cache although the caller gets
// an error. No spend is reported to analytics, since that happens only after the backend confirms.
TEST_F(WalletServiceTest, ADeductionTheBackendRefusesKeepsTheLocalSpend) {
    Start({{"gold", 100}});
    Outcome o;
    wallet->DeductFunds(W::TransactionParams("shop", {{"gold", 30}}), o.Success(), o.Failure(),
                        WalletUpdatePolicy::SyncCacheWithService);
    Answer(409, R"({"message":"conflict"})", "HTTP/1.1 409 Conflict");

    EXPECT_EQ(o.ErrorText(), "NetworkResponseError: failed deducting funds: HTTP/1.1 409 Conflict");
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 70}}));
    EXPECT_TRUE(analytics->events.empty());
}

// Unlike a synced deduction, a synced conversion leaves the cache alone until the reply arrives.
// At 0.1 gems for one gold, 10 gems cost 100 gold, and that price appears in the analytics event
// although the request body names only the wanted amount.
TEST_F(WalletServiceTest, AConversionOnTheBackendReportsThePriceAndTheBalancesBeforeTheReply) {
    Start({{"gold", 500}, {"gems", 3}}, {{"gold", "gems", 0.1f}});
    Outcome o;
    wallet->ConvertFunds("gold", "gems", 10, "offer", o.Success(), o.Failure(), WalletUpdatePolicy::SyncCacheWithService);

    const auto request = network->Requests().back();
    EXPECT_EQ(request.url, std::string(kBase) + "/v1/wallet/convert");
    EXPECT_EQ(request.body,
              R"({"sourceCurrencyType":"gold","destinationCurrencyType":"gems","destinationCurrencyAmount":10,"reason":"offer"})");
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 500}, {"gems", 3}}));  // untouched until the reply

    Answer(200, WalletTest::BalanceReply({{"gold", 400}, {"gems", 13}}));

    ASSERT_EQ(o.calls, 1);
    ASSERT_FALSE(o.error.has_value()) << o.ErrorText();
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 400}, {"gems", 13}}));
    // The caller holds the cache's entities.
    o.balance->Currencies().at("gems")->SetAmount(14);
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 400}, {"gems", 14}}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].eventId, "catalog.modules.wallet.ConvertCurrency");
    // Earning and spending share a single event. Its balances, 3 gems and 500 gold, are those held
    // before the conversion, whereas a deduction reports the balance after it.
    EXPECT_EQ(analytics->events[0].parameters,
              (Parameters{{"earn_transaction", R"({"currency_type":"gems","amount":10,"balance":3,"kind":"offer"})"},
                          {"spend_transaction", R"({"currency_type":"gold","amount":100,"balance":500,"kind":"offer"})"}}));
    const auto debug = Logged(PlatformLogLevel::Debug);
    // Guards the index below: with fewer than two lines the unsigned subtraction would wrap
    // around.
    ASSERT_GE(debug.size(), 2u);
    EXPECT_EQ(debug[debug.size() - 2], "Converting gold currencies to get 10 gems on server.");
    EXPECT_EQ(debug.back(), "Currencies converted successfully on server.");

    Outcome refused;
    // One gem costs 10 gold and 400 are left, so the local check passes and the request really
    // goes out. The refusal therefore comes from the backend, and the event count stays at the one
    // from the earlier success.
    wallet->ConvertFunds("gold", "gems", 1, "offer", refused.Success(), refused.Failure(),
                         WalletUpdatePolicy::SyncCacheWithService);
    Answer(400, "", "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(refused.ErrorText(), "NetworkResponseError: failed converting funds: HTTP/1.1 400 Bad Request");
    EXPECT_EQ(analytics->events.size(), 1u);
}

// The whole conversion is settled in the cache: 500 - 100 = 400 gold and 3 + 10 = 13 gems. With
// this policy there is neither a request nor an analytics event.
TEST_F(WalletServiceTest, AConversionInTheCacheOnlyPaysThePriceLocally) {
    Start({{"gold", 500}, {"gems", 3}}, {{"gold", "gems", 0.1f}});
    Outcome o;
    wallet->ConvertFunds("gold", "gems", 10, "offer", o.Success(), o.Failure(), WalletUpdatePolicy::CacheOnly);
    ASSERT_FALSE(o.error.has_value()) << o.ErrorText();
    EXPECT_EQ(WalletTest::Amounts(*o.balance), (Amounts{{"gold", 400}, {"gems", 13}}));
    EXPECT_EQ(network->Requests().size(), 1u);
    EXPECT_TRUE(analytics->events.empty());
}

// The provider alone, over the same pieces the facade builds, as the store's adapter calls it.
class WalletProviderTest : public WalletServiceTest {
protected:
    // The provider and the converter share one calculator, and all of them work on the cache
    // passed in, so prices and payments see the same rates and amounts. Using the fixture's
    // network keeps requests visible to the tests; the facade is not started here, so the first
    // provider request has index 0.
    std::shared_ptr<W::Providers::WalletProvider> MakeProvider(const std::shared_ptr<W::Cache::WalletCache>& cache) {
        auto calculator = std::make_shared<W::ConversionCalculator>(cache);
        return std::make_shared<W::Providers::WalletProvider>(
            std::make_shared<W::Handlers::WalletHandler>(network), cache,
            std::make_shared<W::Analytics::AnalyticsSender>(analytics, threading), logger,
            std::make_shared<W::Encoders::WalletEncoder>(), calculator,
            std::make_shared<W::WalletCurrencyConverter>(cache, calculator));
    }
};

// Arguments are built before the provider's constructor runs, so the calculator and the converter
// receive the null cache first. Seeing the provider's own message means that neither of them threw
// before it.
TEST_F(WalletProviderTest, ANullCacheIsRefusedAtConstruction) {
    try {
        MakeProvider(nullptr);
        FAIL() << "no exception";
    } catch (const W::SystemException& e) {
        EXPECT_EQ(e.Message(), "Wallet provider constructor does not accept null wallet cache");
    }
}

// Each case breaks one rule and must come back through the failure callback, not as an exception.
// For too little gold, 60 gems would cost 600 while the cache holds 500. For the negative amount,
// 0.1f is slightly above 0.1, so -10 / 0.1f falls just short of -100 and becomes -99 once the
// fraction is dropped.
TEST_F(WalletProviderTest, ConvertFundsRefusesWhatTheCacheCannotPayWithoutRaising) {
    const std::string p = "failed converting funds for currency (";
    const struct {
        const char* name;
        std::string source;
        std::string destination;
        std::int64_t amount;
        WalletUpdatePolicy policy;
        std::string error;
    } cases[] = {
        {"equal types", "gold", "gold", 1, WalletUpdatePolicy::CacheOnly,
         "UnknownConversionRate: " + p + "gold, gold): source and destination currency types must be different"},
        {"unknown type", "gold", "zinc", 1, WalletUpdatePolicy::CacheOnly,
         "UnknownCurrencyType: " + p + "gold, zinc): Currency type zinc does not exist."},
        {"too little gold", "gold", "gems", 60, WalletUpdatePolicy::SyncCacheWithService,
         "InsufficientFunds: " + p + "gold, gems): insufficient funds (cache)"},
        {"negative amount", "gold", "gems", -10, WalletUpdatePolicy::CacheOnly,  // priced -99: rounded toward zero
         "InvalidCurrencyAmount: " + p + "gold, gems) (invalid currency amount): Currency amount -99 is invalid."},
        {"no rate", "gold", "keys", 1, WalletUpdatePolicy::CacheOnly,
         "UnknownConversionRate: " + p + "gold, keys): Cannot convert from currency 'gold' to currency 'keys'"},
        {"unknown policy", "gold", "gems", 1, static_cast<WalletUpdatePolicy>(7),
         "InvalidCurrencyAmount: failed converting funds: the requested wallet update policy is not supported"},
    };
    // Keys is present with a zero balance but has no rate from gold, so the "no rate" case fails
    // on the rate and not on an unknown type. The cache is shared by all the cases, which makes
    // the final balance check cover every refusal.
    const auto cache = WalletTest::MakeCache({{"gold", 500}, {"gems", 3}, {"keys", 0}}, {{"gold", "gems", 0.1f}});
    const auto provider = MakeProvider(cache);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        provider->ConvertFunds(c.source, c.destination, c.amount, "r", o.Success(), o.Failure(), c.policy);
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.ErrorText(), c.error);
    }
    EXPECT_EQ(WalletTest::Amounts(*provider->GetWalletBalance().first),
              (Amounts{{"gold", 500}, {"gems", 3}, {"keys", 0}}));
    EXPECT_TRUE(network->Requests().empty());
}

// The provider refuses equal types as well, with the same error type but other words. The wording
// expected here shows that the facade checks first and the call does not get as far as the
// provider.
TEST_F(WalletServiceTest, EqualTypesAreRefusedByTheFacadeWithItsOwnReason) {
    Start({{"gold", 5}});
    Outcome o;
    wallet->ConvertFunds("gold", "gold", 1, "r", o.Success(), o.Failure(), WalletUpdatePolicy::CacheOnly);
    EXPECT_EQ(o.ErrorText(),
              "UnknownConversionRate: failed converting wallet funds because the source and destination currency types "
              "are equal and must be different.");
}

// Each price divides the wanted amount by the rate into that currency: 10 gems cost 10 / 0.1 = 100
// gold or 10 / 2 = 5 keys. The balances are all zero, so a price does not depend on being able to
// pay it.
TEST_F(WalletProviderTest, ConversionCostsPriceTheDestinationInEveryDirectSource) {
    const auto cache = WalletTest::MakeCache({{"gold", 0}, {"gems", 0}, {"keys", 0}, {"dust", 0}},
                                             {{"gold", "gems", 0.1f}, {"keys", "gems", 2.0f}});
    const auto provider = MakeProvider(cache);
    const std::string p = "failed get conversion cost for currency ";
    // Dust is a known currency without a rate and is used twice to fix the order of checks: with
    // -1 the amount is refused, and only with a valid 1 does the missing rate come to light.
    const struct {
        const char* name;
        std::string type;
        std::int64_t amount;
        std::optional<W::CurrencyAmounts> costs;
        std::string error;
    } cases[] = {
        {"two sources", "gems", 10, W::CurrencyAmounts{{"gold", 100}, {"keys", 5}}, "<none>"},
        {"unknown type", "zinc", 1, std::nullopt,
         "UnknownCurrencyType: " + p + "zinc (unknown currency): Currency type zinc does not exist."},
        {"negative", "dust", -1, std::nullopt, "InvalidCurrencyAmount: " + p + "dust (invalid amount)"},
        {"no incoming rate", "dust", 1, std::nullopt, "UnknownConversionRate: " + p + "dust: unknown conversion rate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [costs, error] = provider->GetConversionCosts(c.type, c.amount);
        // Compares whole optionals, so a failing case must return no costs at all, not just an
        // empty map.
        EXPECT_EQ(costs, c.costs);
        EXPECT_EQ(error ? error->ToString() : "<none>", c.error);
    }
}

// The additions run one after another on the same wallet, and the final check adds them up: 15
// gold from the first, nothing from the second, 3 gems from the third.
TEST_F(WalletServiceTest, AddFundsChangesTheCacheOnlyAndReportsEveryFailure) {
    Start({{"gold", 10}, {"gems", 1}});
    Outcome added;
    // An amount of zero is valid and leaves gems at 1. The returned balance and the one passed to
    // the callback are the same object.
    const auto result = wallet->AddFunds(W::TransactionParams("gift", {{"gold", 5}, {"gems", 0}}), added.Success(),
                                         added.Failure());
    EXPECT_FALSE(result.second.has_value());
    EXPECT_EQ(result.first, added.balance);
    EXPECT_EQ(WalletTest::Amounts(*result.first), (Amounts{{"gold", 15}, {"gems", 1}}));

    Outcome unknown;
    // Unknown types are found before anything is added: gold comes before zinc in the map, but it
    // stays at 15 and does not reach 20.
    const auto missing = wallet->AddFunds(W::TransactionParams("gift", {{"gold", 5}, {"zinc", 1}}), unknown.Success(),
                                          unknown.Failure());
    EXPECT_EQ(missing.first, nullptr);
    EXPECT_EQ(unknown.ErrorText(),
              "UnknownCurrencyType: failed adding funds for currency zinc (unknown currency): Currency type zinc does not "
              "exist.");

    // A negative amount is reported, not raised; the currency before it stays added.
    Outcome negative;
    // Amounts are checked only as each currency is added. Gems comes first and goes from 1 to 3,
    // then gold fails, so a negative amount can leave a transaction partly applied.
    const auto refused = wallet->AddFunds(W::TransactionParams("gift", {{"gems", 2}, {"gold", -1}}), negative.Success(),
                                          negative.Failure());
    // The error reaches both the callback and the returned pair, and the callback must run only
    // once.
    EXPECT_EQ(negative.calls, 1);
    EXPECT_EQ(refused.second->ToString(),
              "InvalidCurrencyAmount: failed adding funds for currency gold (invalid currency amount): Cannot earn "
              "negative amount of currency");
    EXPECT_EQ(CachedAmounts(), (Amounts{{"gold", 15}, {"gems", 3}}));
    EXPECT_EQ(network->Requests().size(), 1u);
    EXPECT_TRUE(analytics->events.empty());
}

// Without a failure callback the error is written to the log, so it is not lost. An exception
// thrown inside a success callback is caught before it reaches the caller; the log gets a fixed
// line without the exception's own text.
TEST_F(WalletServiceTest, WhatAGameCallbackThrowsIsLoggedAndAMissingFailureCallbackIsLogged) {
    wallet->GetWalletBalance(nullptr, nullptr, true);
    Start({{"gold", 1}});
    wallet->GetWalletBalance([](const auto&) { throw std::runtime_error("game bug"); }, nullptr, true);

    const auto errors = Logged(PlatformLogLevel::Error);
    // The count also shows that the successful start-up between the two calls logged no error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "NotInitialized: failed getting wallet balance because wallet SDK has not been initialized yet.");
    EXPECT_EQ(errors[1], "A wallet callback failed.");
}

// Follows one gold balance through three additions of 5: from 10 to 15 in the cache only, then to
// the 21 the backend replies, then to 26 when the backend refuses. As with deductions, the local
// change is kept after a refusal.
TEST_F(WalletProviderTest, CheatAdditionsGoToTheBackendAndStandWhenItRefuses) {
    const auto cache = WalletTest::MakeCache({{"gold", 10}, {"gems", 1}});
    const auto cheats = std::make_shared<W::Providers::WalletCheatsProvider>(
        cache, std::make_shared<W::Handlers::WalletCheatsHandler>(network),
        std::make_shared<W::Analytics::AnalyticsSender>(analytics, threading), logger,
        std::make_shared<W::Encoders::WalletEncoder>());
    const W::TransactionParams gift("cheat", {{"gold", 5}});

    Outcome local;
    cheats->AddFunds(gift, local.Success(), local.Failure(), WalletUpdatePolicy::CacheOnly);
    EXPECT_EQ(WalletTest::Amounts(*local.balance), (Amounts{{"gold", 15}}));  // only the transaction's currencies

    Outcome synced;
    cheats->AddFunds(gift, synced.Success(), synced.Failure(), WalletUpdatePolicy::SyncCacheWithService);
    ASSERT_EQ(network->Requests().size(), 1u);
    EXPECT_EQ(network->Requests()[0].url, std::string(kBase) + "/v1/wallet/add");
    EXPECT_EQ(network->Requests()[0].body, R"({"currencies":{"gold":5},"reason":"cheat"})");
    // The reply says 21 where local adding alone would give 20, so the check on the cache proves
    // that the backend's figure was stored. The balance delivered now includes gems as well, as it
    // comes from the reply.
    network->Answer(0, 200, std::nullopt, WalletTest::BalanceReply({{"gold", 21}, {"gems", 1}}));
    EXPECT_EQ(WalletTest::Amounts(*synced.balance), (Amounts{{"gold", 21}, {"gems", 1}}));
    EXPECT_EQ(cache->Currency("gold"), 21);

    Outcome refused;
    cheats->AddFunds(gift, refused.Success(), refused.Failure(), WalletUpdatePolicy::SyncCacheWithService);
    network->Answer(1, 403, "HTTP/1.1 403 Forbidden", "");
    EXPECT_EQ(refused.ErrorText(), "NetworkResponseError: failed adding funds: HTTP/1.1 403 Forbidden");
    EXPECT_EQ(cache->Currency("gold"), 26);
    // Covers all three additions: even the one the backend confirmed sends no event, unlike a
    // confirmed deduction.
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
