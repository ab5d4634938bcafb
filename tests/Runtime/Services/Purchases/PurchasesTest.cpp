/*
 * Drives the purchase service against a scripted billing bridge. A test scripts the store's
 * behaviour first, then calls the service, then pumps so that the store's answers reach the
 * callbacks. Results are read back from the callbacks, the recorded analytics events, the log, the
 * bridge's own record of calls and the stored prefs. A restart is played by dropping the service
 * and making a new one around the same collaborators, so whatever the new one knows about earlier
 * purchases or products must come from the prefs.
 */
#include "Runtime/Services/Purchases/Purchases.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Runtime/Services/Purchases/ProductsCache.h"
#include "engine/io/Prefs.h"
#include "tests/Runtime/Services/Purchases/PurchasesFixture.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Purchases;
using platform::java::BillingAnswer;
using platform::java::BillingBuy;
using platform::java::BillingProduct;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Finished = std::vector<std::pair<std::string, bool>>;

class PurchasesTest : public PurchasesFixture {
protected:
    // The base set-up runs first because the script and Make() use the bridge and the
    // collaborators it provides.
    void SetUp() override {
        PurchasesFixture::SetUp();
        bridge().ScriptBilling([](auto& s) {
            // "other" is offered by the store but is missing from Options(), so it must not show
            // up in the product list or the cache. Prices come in millionths: 990000 stands for
            // 0.99.
            s.productsList = platform::java::ProductsListText({{"Gold", "gold_1", "$0.99", "USD", 990000, "inapp"},
                                                               {"VIP Pass", "pass", "$4.99", "USD", 4990000, "subs"},
                                                               {"Stray", "other", "$1", "USD", 1000000, "inapp"}});
        });
        // The service is made but not initialized here, so a test can change the script or store
        // prefs before the store is first contacted.
        service = Make();
    }
    void TearDown() override {
        // The service goes before the base tear-down, while the bridge and the other things it
        // uses are still there.
        service.reset();
        PurchasesFixture::TearDown();
    }

    // Each call gives a fresh service on the same identification, logger and analytics. Calling it
    // again after a reset plays a restart of the game.
    std::shared_ptr<Orvane::Platform::Purchases::Purchases> Make() {
        return std::make_shared<Orvane::Platform::Purchases::Purchases>(identification, logger, analytics, MakeBinding());
    }
    // gold_1 is listed twice with different types to pin the handling of duplicates: it ends up
    // consumable, while the bridge still receives the list as given, with both entries.
    PurchasesOptions Options(PurchasesOptions::InitializedCallback callback = nullptr, std::int32_t timeout = 8) {
        return PurchasesOptions({{"gold_1", ProductType::ConsumableInAppPurchase},
                                 {"pass", ProductType::Subscription},
                                 {"gold_1", ProductType::NonConsumableInAppPurchase}},  // the first entry counts
                                std::move(callback), timeout);
    }
    // Initializes and lets the store answer.
    void Initialize() {
        // Null callbacks are accepted for both results. A failing ASSERT below leaves this helper
        // but not the test that called it.
        service->Initialize(Options(), {}, nullptr, nullptr);
        Pump();
        ASSERT_TRUE(service->IsInitialized());
    }
    // Keeps successes and failures apart, while Calls() adds them up, so a test can show that a
    // buy ended exactly once or that an ignored one got no callback at all.
    struct Outcome {
        std::vector<std::string> purchases;
        std::vector<PurchaseError> errors;
        size_t Calls() const { return purchases.size() + errors.size(); }
    };
    // The callbacks hold outcome by reference, so it must live until the buy has ended. A purchase
    // is stored as "sku;orderId", for example "gold_1;GPA.1". The SKU is optional so that a
    // missing one can be tested.
    void Buy(std::optional<std::string> sku, Outcome& outcome,
             std::map<std::string, std::string> metadata = {}) {
        service->Buy(
            PurchaseParams(std::move(sku), "shop", std::move(metadata)),
            [&outcome](const Purchase& p) { outcome.purchases.push_back(p.Sku() + ";" + p.OrderId()); },
            [&outcome](const PurchaseError& e) { outcome.errors.push_back(e); });
    }
    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& e : analytics->events) ids.push_back(e.eventId);
        return ids;
    }

    // Shared by every service that Make() builds, so events from before and after a restart land
    // in one list.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Orvane::Platform::Purchases::Purchases> service;
};

TEST_F(PurchasesTest, InitializationReportsItsFlowSetsThePlayerAndCachesTheProducts) {
    std::vector<std::string> order;
    service->Initialize(
        Options([&](const std::optional<PurchaseError>& e) { order.push_back(e ? "options:" + e->ToString() : "options"); }),
        {}, [&] { order.push_back("onSuccess"); }, [&](const PurchaseError&) { order.push_back("onFailure"); });
    // Initialize returns before the store has answered; the state changes during Pump().
    EXPECT_FALSE(service->IsInitialized());
    // The clock moves between the call and the answer, which gives the end event a known duration:
    // 1700000001500 - 1700000000000 = 1500.
    engine::Clock::AdvanceForTests(1500);
    Pump();

    EXPECT_TRUE(service->IsInitialized());
    // On success the direct callback runs before the one in the options, and the latter gets no
    // error.
    EXPECT_EQ(order, (std::vector<std::string>{"onSuccess", "options"}));
    ASSERT_EQ(analytics->events.size(), 2u);
    const auto started = analytics->events[0];
    EXPECT_EQ(started.eventId, "purchases:FlowStart_InitializationStarted");
    ASSERT_EQ(started.parameters.size(), 1u);
    EXPECT_EQ(started.parameters[0].first, "purchasesFlowId");
    const std::string flowId = started.parameters[0].second;
    // The id has the textual shape of a UUID: 32 lowercase hex digits and 4 hyphens. Its value
    // differs per run, so just the shape is checked.
    EXPECT_EQ(flowId.size(), 36u);
    EXPECT_EQ(flowId.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(analytics->events[1].eventId, "purchases:FlowEnd_InitializationSucceeded");
    // The end event repeats the id of the start event, which is what ties the two together.
    EXPECT_EQ(analytics->events[1].parameters, (Pairs{{"purchasesFlowId", flowId},
                                                     {"initStartTime", "1700000000000"},
                                                     {"initFinishTime", "1700000001500"},
                                                     {"totalElapsedTime", "1500"}}));
    EXPECT_FALSE(analytics->events[1].oneTime);

    EXPECT_EQ(bridge().BillingInits().at(0).skus, (platform::java::StringArray{"gold_1", "pass", "gold_1"}));
    EXPECT_EQ(bridge().BillingPlayerIds(), std::vector<std::string>{"acc-1"});
    // A player change after initialization is passed on to the store during Raise itself, as no
    // Pump() comes before the check.
    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-2"));
    EXPECT_EQ(bridge().BillingPlayerId(), "acc-2");

    // PriceValue is a 32-bit float written as a double, so 0.99 appears as 0.9900000095367432.
    // Changing the type or the number format would change this stored text.
    EXPECT_EQ(engine::Prefs::GetString("com.platform.purchases.cache.products"),
              R"([{"Sku":"gold_1","Name":"Gold","Price":"$0.99","PriceValue":0.9900000095367432,"CurrencyCode":"USD","ProductType":0},)"
              R"({"Sku":"pass","Name":"VIP Pass","Price":"$4.99","PriceValue":4.989999771118164,"CurrencyCode":"USD","ProductType":2}])");
    EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Purchases native systems initialized successfully"));
    EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Start purchase timeout set, but it was not implemented on Android yet."));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PurchasesTest, AnEmptyPlayerIdAndANegativeTimeoutAreWarnedAbout) {
    // Two blanks count as empty: the warning is logged and no player id is sent to the store.
    identification->player = std::make_shared<FakePlayer>("  ");
    service->Initialize(Options(nullptr, -1), {}, nullptr, nullptr);
    Pump();
    EXPECT_TRUE(bridge().BillingPlayerIds().empty());
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "Purchases: playerId is empty! please make sure you set this information. It is very important for "
                  "analytics!",
                  "Purchases: Timeout for starting purchases is negative! Please make sure you set this information to "
                  "a greater or equal to zero value. It is very important for purchases started before products have "
                  "been loaded!"}));
}

// The refusal comes inside Initialize, without a Pump(), and reaches both callbacks, the direct
// one first.
TEST_F(PurchasesTest, ASecondInitializationFailsWithAlreadyInitialized) {
    Initialize();
    std::vector<std::string> order;
    service->Initialize(
        Options([&](const std::optional<PurchaseError>& e) { order.push_back("options:" + e.value().ToString()); }), {},
        [&] { order.push_back("onSuccess"); }, [&](const PurchaseError& e) { order.push_back("onFailure:" + e.ToString()); });
    const std::string text =
        "AlreadyInitialized: Sdk was already initialized, please check if it was not initialized in other sdk";
    EXPECT_EQ(order, (std::vector<std::string>{"onFailure:" + text, "options:" + text}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"A problem occured :AlreadyInitialized reason: Sdk was already "
                                                 "initialized, please check if it was not initialized in other sdk"});
    // The store still has just the first initialization, so the refused call did not disturb the
    // running set-up.
    EXPECT_EQ(bridge().BillingInits().size(), 1u);
}

TEST_F(PurchasesTest, AFailedInitializationReportsItsErrorAndRestoreThenReportsTheFlowStart) {
    bridge().ScriptBilling([](auto& s) { s.productsUpdateError = "Billing unavailable"; });
    std::vector<std::string> order;
    service->Initialize(
        Options([&](const std::optional<PurchaseError>& e) { order.push_back("options:" + e.value().ToString()); }), {},
        nullptr, [&](const PurchaseError& e) { order.push_back("onFailure:" + e.ToString()); });
    engine::Clock::AdvanceForTests(250);
    Pump();
    EXPECT_FALSE(service->IsInitialized());
    // Here the options callback runs before onFailure, the reverse of the order for a second
    // initialization. Code that relies on either order must look at the case at hand.
    EXPECT_EQ(order, (std::vector<std::string>{"options:ProductsRetrievalFailed: Billing unavailable",
                                               "onFailure:ProductsRetrievalFailed: Billing unavailable"}));
    const auto failed = analytics->events.at(1);
    EXPECT_EQ(failed.eventId, "purchases:FlowEnd_InitializationFailed");
    // The first parameter is the flow id, which changes from run to run, so the comparison starts
    // at the second.
    EXPECT_EQ(Pairs(failed.parameters.begin() + 1, failed.parameters.end()),
              (Pairs{{"initStartTime", "1700000000000"},
                     {"initFinishTime", "1700000000250"},
                     {"totalElapsedTime", "250"},
                     {"errorCode", "ProductsRetrievalFailed"},
                     {"errorReason", "Billing unavailable"}}));

    std::optional<PurchaseError> restoreError;
    service->RestorePurchases([](const std::vector<Purchase>&) { FAIL(); },
                              [&](const PurchaseError& e) { restoreError = e; });
    // Restore fails at once when the service is not initialized; no Pump() is needed.
    ASSERT_TRUE(restoreError);
    EXPECT_EQ(restoreError->ToString(), "NotInitialized: The sdk was not initialized");
    EXPECT_EQ(analytics->events.back().eventId, "purchases:FlowStart_NotInitialized");
    // The start time is that of the failed attempt, not the current time, which is already 250 ms
    // later.
    EXPECT_EQ(analytics->events.back().parameters,
              (Pairs{{"initStartTime", "1700000000000"}, {"method", "RestorePurchases"}}));
    EXPECT_EQ(bridge().BillingRestoreCount(), 0);

    // A later attempt starts a new flow and can succeed.
    bridge().ScriptBilling([](auto& s) { s.productsUpdateError = ""; });
    service->Initialize(Options(), {}, nullptr, nullptr);
    Pump();
    EXPECT_TRUE(service->IsInitialized());
    // The new attempt must carry its own flow id, or its events would be mixed up with those of
    // the failed one.
    EXPECT_NE(analytics->events.back().parameters.at(0).second, failed.parameters.at(0).second);
}

// With no attempt made there is no start time to report, so "0" is sent. Null callbacks are
// accepted, and the error is still logged and tracked.
TEST_F(PurchasesTest, RestoreBeforeAnyInitializationReportsAStartTimeOfZero) {
    service->RestorePurchases(nullptr, nullptr);
    EXPECT_EQ(analytics->events.at(0).parameters, (Pairs{{"initStartTime", "0"}, {"method", "RestorePurchases"}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"A problem occured :NotInitialized reason: The sdk was not initialized"});
}

TEST_F(PurchasesTest, UnconfiguredSkusFailAndConfiguredOnesGoToTheStoreWhileItInitializes) {
    Outcome before;
    // Before Initialize no SKU is configured, so even gold_1 is refused.
    Buy("gold_1", before);
    // The store leaves the initialization unanswered. A buy depends on the SKU being in the
    // options, not on the store's product list having arrived.
    bridge().ScriptBilling([](auto& s) { s.answerInit = false; });
    service->Initialize(Options(), {}, nullptr, nullptr);
    Outcome nullSku;
    Outcome unknown;
    Buy(std::nullopt, nullSku);
    Buy("gems_9", unknown);
    Outcome configured;
    Buy("gold_1", configured);
    Pump();

    ASSERT_EQ(before.errors.size(), 1u);
    EXPECT_EQ(before.errors[0].ToString(), "ProductNotLoaded: The SKU 'gold_1' was not initialized.");
    ASSERT_EQ(nullSku.errors.size(), 1u);
    // A missing SKU is refused like an unknown one and is named 'Null SKU' in the reason.
    EXPECT_EQ(nullSku.errors[0].Reason(), "The SKU 'Null SKU' was not initialized.");
    EXPECT_EQ(unknown.errors.at(0).Reason(), "The SKU 'gems_9' was not initialized.");
    EXPECT_EQ(configured.purchases, std::vector<std::string>{"gold_1;GPA.0000-1"});
    EXPECT_EQ(bridge().BillingBuys(), (std::vector<BillingBuy>{{false, "gold_1", "shop", std::nullopt}}));
    // Index 0 is the refusal of gold_1 from before the initialization, so the null SKU comes
    // second.
    EXPECT_EQ(Errors().at(1), "A problem occured :ProductNotLoaded reason: The SKU 'Null SKU' was not initialized.");
}

TEST_F(PurchasesTest, ABuyInFlightIgnoresTheNextUntilItEnds) {
    Initialize();
    // The store takes the buy but holds its answer, which keeps the first buy in flight while the
    // second is tried.
    bridge().ScriptBilling([](auto& s) { s.buyAnswer = BillingAnswer::Hold; });
    Outcome first;
    Outcome second;
    Buy("gold_1", first, {{"offer", "o-1"}});
    Buy("gold_1", second);
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "There is already a purchase in progress, this call to the Buy method is going to be ignored."});
    EXPECT_EQ(bridge().BillingBuys().size(), 1u);
    // The payload is still that of the first buy; the ignored one, which has no metadata, did not
    // overwrite it.
    EXPECT_EQ(bridge().BillingPayload(), (Pairs{{"offer", "o-1"}}));

    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.1");
    Pump();
    EXPECT_EQ(first.purchases, std::vector<std::string>{"gold_1;GPA.1"});
    // An ignored buy gets neither a success nor an error, so a caller must not wait for one.
    EXPECT_EQ(second.Calls(), 0u);
    // The flag is false for a transaction finished after a buy or a pending purchase, and true for
    // one finished after a restore.
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_1", false}}));

    Outcome third;
    Buy("gold_1", third);
    EXPECT_EQ(bridge().BillingBuys().size(), 2u);
}

TEST_F(PurchasesTest, ATimedOutBuyFailsAndFreesTheNextBuy) {
    Initialize();
    // The store gives no sign at all, so the time-out is what ends the buy.
    bridge().ScriptBilling([](auto& s) { s.silent = true; });
    std::vector<std::string> pending;
    auto listening = service->PendingPurchaseSucceeded([&](const Purchase& p) { pending.push_back(p.OrderId()); });
    Outcome first;
    Buy("gold_1", first);
    // Runs the waiting time-outs by hand, so the test does not have to wait in real time.
    timeouts->FireAll();
    ASSERT_EQ(first.errors.size(), 1u);
    EXPECT_EQ(first.errors[0].Error(), PurchaseErrorType::PaymentFailed);

    Outcome next;
    Buy("pass", next);  // not ignored: the flag went down with the time-out
    EXPECT_EQ(bridge().BillingBuys().size(), 2u);
    EXPECT_TRUE(bridge().BillingBuys()[1].subscription);

    // The first buy's late success reaches the game as a pending purchase; the second buy goes on.
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.1");
    // At this point the buy in flight is for "pass". The success for gold_1 does not match it and
    // must not complete it; the one for "pass" does.
    bridge().SendBillingMessage("onPurchaseSuccess", "pass;GPA.2");
    Pump();
    EXPECT_EQ(pending, std::vector<std::string>{"GPA.1"});
    EXPECT_EQ(next.purchases, std::vector<std::string>{"pass;GPA.2"});
    // The caller of the first buy has already been told of the failure and gets no second call for
    // the late success.
    EXPECT_EQ(first.Calls(), 1u);
}

// The configured type decides whether a buy is sent as a subscription. The old SKU of
// BuyAndReplace goes along for a subscription and is dropped for an in-app product. Each buy is
// pumped to its end, since a buy in flight would make the next one ignored.
TEST_F(PurchasesTest, BuyFormsReachTheStoreWithTheirSkuKind) {
    Initialize();
    int done = 0;
    service->Buy(PurchaseParams("gold_1", "shop"), [&] { ++done; }, nullptr);
    Pump();
    service->BuyAndReplace(PurchaseParams("pass", "store"), std::string("pass_old"), [&] { ++done; }, nullptr);
    Pump();
    std::vector<std::string> bought;
    service->BuyAndReplace(PurchaseParams("gold_1", "shop"), std::string("ignored"),
                           [&](const Purchase& p) { bought.push_back(p.OrderId()); }, nullptr);
    Pump();
    EXPECT_EQ(bridge().BillingBuys(), (std::vector<BillingBuy>{{false, "gold_1", "shop", std::nullopt},
                                                              {true, "pass", "store", "pass_old"},
                                                              {false, "gold_1", "shop", std::nullopt}}));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(bought, std::vector<std::string>{"GPA.0000-3"});
}

TEST_F(PurchasesTest, AFailingCallbackIsLoggedAndTheNextBuyStillRuns) {
    Initialize();
    // The exception must not escape from the pump. It is logged, the transaction is still
    // finished, and the service is ready for the next buy.
    service->Buy(PurchaseParams("gold_1"), [](const Purchase&) { throw std::runtime_error("ui gone"); }, nullptr);
    Pump();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Purchases: a callback failed: ui gone"});
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_1", false}}));
    Outcome next;
    Buy("gold_1", next);
    Pump();
    EXPECT_EQ(next.purchases.size(), 1u);
}

TEST_F(PurchasesTest, WaitingPendingPurchasesGoToTheFirstListenerOnlyAndSurviveARestart) {
    // The store reports two purchases during initialization that belong to no buy, at a time when
    // no listener exists.
    bridge().ScriptBilling([](auto& s) { s.pendingAtInit = {{"gold_1", "GPA.7"}, {"gold_1", "GPA.8"}}; });
    Initialize();
    // The store has closed them already, so they are kept until the game takes them.
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_1", false}, {"gold_1", false}}));
    ASSERT_EQ(service->UnprocessedPendingPurchases().size(), 2u);

    // The game stops before it listens, and starts again.
    service.reset();
    engine::Prefs::Reload();
    // The old object is gone, so the two purchases the new service holds were read from the prefs.
    service = Make();
    ASSERT_EQ(service->UnprocessedPendingPurchases().size(), 2u);

    std::vector<std::string> first;
    std::vector<std::string> second;
    // The first listener gets all the kept purchases inside this call, in their old order. The
    // second, added right after, finds nothing left, so a purchase is not handed out twice.
    auto a = service->PendingPurchaseSucceeded([&](const Purchase& p) { first.push_back(p.Sku() + ";" + p.OrderId()); });
    auto b = service->PendingPurchaseSucceeded([&](const Purchase& p) { second.push_back(p.OrderId()); });
    EXPECT_EQ(first, (std::vector<std::string>{"gold_1;GPA.7", "gold_1;GPA.8"}));
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(service->UnprocessedPendingPurchases().empty());
    // The stored copy goes once the purchases are taken; otherwise they would be delivered again
    // after the next restart.
    EXPECT_FALSE(engine::Prefs::HasKey(Orvane::Platform::Purchases::Purchases::PendingPurchasesKey));

    // Later ones go to every listener.
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.9");
    Pump();
    EXPECT_EQ(first.back(), "gold_1;GPA.9");
    EXPECT_EQ(second, std::vector<std::string>{"GPA.9"});
}

TEST_F(PurchasesTest, AFailingPendingListenerIsLoggedAndTheOthersStillRun) {
    Initialize();
    // This listener is added first, so its exception would keep the purchase from the second one
    // if it were not caught per listener.
    auto failing = service->PendingPurchaseSucceeded([](const Purchase&) { throw std::runtime_error("boom"); });
    std::vector<std::string> got;
    auto other = service->PendingPurchaseSucceeded([&](const Purchase& p) { got.push_back(p.OrderId()); });
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.1");
    Pump();
    EXPECT_EQ(got, std::vector<std::string>{"GPA.1"});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Purchases: a purchase listener failed for gold_1: boom"});
    // A failing listener does not stop the transaction from being finished, nor does it finish it
    // twice.
    EXPECT_EQ(bridge().FinishedTransactions().size(), 1u);
}

TEST_F(PurchasesTest, InvalidKeptPendingPurchasesAreDropped) {
    // The second entry has a number as its SKU and no order id. It is dropped alone and the valid
    // entry stays.
    engine::Prefs::SetString(Orvane::Platform::Purchases::Purchases::PendingPurchasesKey, R"([{"Sku":"gold_1","OrderId":"GPA.1"},{"Sku":5}])");
    service = Make();
    EXPECT_EQ(service->UnprocessedPendingPurchases().size(), 1u);
    // This text is not JSON, so nothing can be saved from it: the list is empty and the key is
    // removed. The two cases give two warnings in total.
    engine::Prefs::SetString(Orvane::Platform::Purchases::Purchases::PendingPurchasesKey, "{oops");
    service = Make();
    EXPECT_TRUE(service->UnprocessedPendingPurchases().empty());
    EXPECT_FALSE(engine::Prefs::HasKey(Orvane::Platform::Purchases::Purchases::PendingPurchasesKey));
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(PurchasesTest, PaymentNoticesWaitForTheFirstListener) {
    Initialize();
    // The store sends a payment notice ahead of the success, so one buy yields a notice and a
    // purchase.
    bridge().ScriptBilling([](auto& s) { s.paymentOkBeforeSuccess = true; });
    Outcome bought;
    Buy("gold_1", bought);
    Pump();
    // Nobody listened, so the notice was kept. The buy's own callback does not use it up.
    ASSERT_EQ(service->UnprocessedPaymentOk().size(), 1u);
    std::vector<std::string> notices;
    auto listening = service->PaymentSucceeded([&](const Purchase& p) { notices.push_back(p.OrderId()); });
    EXPECT_TRUE(service->UnprocessedPaymentOk().empty());
    Outcome again;
    Buy("gold_1", again);
    Pump();
    // The kept notice came on subscribing and the later one directly, each once.
    EXPECT_EQ(notices, (std::vector<std::string>{"GPA.0000-1", "GPA.0000-2"}));
    EXPECT_EQ(again.purchases.size(), 1u);
}

TEST_F(PurchasesTest, ProductListComesFromTheCacheUntilTheStoreAnswers) {
    EXPECT_EQ(service->GetProductsList(), std::nullopt);  // fresh install
    Initialize();
    const auto live = service->GetProductsList();
    ASSERT_TRUE(live);
    ASSERT_EQ(live->size(), 2u);  // "other" is not configured
    EXPECT_EQ(live->at(0), Product("gold_1", "Gold", "$0.99", 0.99f, "USD", ProductType::ConsumableInAppPurchase));
    EXPECT_EQ(live->at(1).GetProductType(), ProductType::Subscription);

    service.reset();
    engine::Prefs::Reload();
    service = Make();
    // The new service has not been initialized, so this list comes from the cache and must equal
    // the live one in every field.
    EXPECT_EQ(service->GetProductsList(), live);

    // The cached text is read on the call, so the same service sees the change. An entry that
    // cannot be read makes the list unavailable and removes the key.
    engine::Prefs::SetString(ProductsCache::Key, "[{\"Sku\":1}]");
    EXPECT_EQ(service->GetProductsList(), std::nullopt);
    EXPECT_FALSE(engine::Prefs::HasKey(ProductsCache::Key));
}

TEST_F(PurchasesTest, RestoreMapsThePurchasesOrFails) {
    Initialize();
    bridge().ScriptBilling([](auto& s) { s.restored = {{"pass", "GPA.1"}, {"gold_1", "GPA.2"}}; });
    std::vector<std::string> restored;
    service->RestorePurchases(
        [&](const std::vector<Purchase>& list) {
            for (const auto& p : list) restored.push_back(p.Sku() + ";" + p.OrderId());
        },
        nullptr);
    Pump();
    EXPECT_EQ(restored, (std::vector<std::string>{"pass;GPA.1", "gold_1;GPA.2"}));
    // Restored purchases are finished too, in the order the store listed them, this time with the
    // flag set.
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"pass", true}, {"gold_1", true}}));

    bridge().ScriptBilling([](auto& s) { s.restoreSuccess = false; });
    std::optional<PurchaseError> error;
    // A failed restore is reported after the store's answer, unlike one refused for lack of
    // initialization, and a null success callback is accepted.
    service->RestorePurchases(nullptr, [&](const PurchaseError& e) { error = e; });
    Pump();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ToString(), "PurchaseRestoreFailed: Failed to restore purchases");
}

}  // namespace
