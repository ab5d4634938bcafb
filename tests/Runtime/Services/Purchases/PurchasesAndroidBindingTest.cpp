/*
 * Drives the Android purchases binding from the public calls down to the recorded wrapper calls,
 * and back up from wrapper messages to callbacks. A test scripts the wrapper's answer, makes the
 * call, and drains the main queue with Pump, since messages are only delivered then. Messages are
 * text with fields split by semicolons, and a success is matched by sku against the one buy in
 * progress: a match ends that buy, anything else goes to the pending listeners. Time-outs come
 * from the fixture's manual scheduler except in one test, which runs the pool timer on a manual
 * clock.
 */
#include "Runtime/Services/Purchases/Bindings/Android/PurchasesAndroidBinding.h"

#include <gtest/gtest.h>

#include <optional>

#include "Runtime/Services/Purchases/Bindings/Android/BillingListener.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Object.h"
#include "tests/Runtime/Services/Purchases/PurchasesFixture.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Purchases;
using platform::java::BillingAnswer;
using platform::java::BillingBuy;
using Finished = std::vector<std::pair<std::string, bool>>;

// What one buy ended with.
struct Outcome {
    std::optional<Purchase> purchase;
    std::optional<PurchaseError> error;
    // Raised by both callbacks, so a value of 1 proves that the buy ended once and in one way
    // only.
    int calls = 0;
};

class PurchasesAndroidBindingTest : public PurchasesFixture {
protected:
    // The base resets the Java VM first; the binding has to be made after that so that it works
    // with the fresh one.
    void SetUp() override {
        PurchasesFixture::SetUp();
        binding = MakeBinding();
    }
    // The callbacks keep a reference to the outcome, so it must outlive every message or time-out
    // that can still end this buy.
    void Buy(const std::string& sku, Outcome& outcome) {
        binding->BuyProduct(
            PurchaseParams(sku, "shop"),
            [&outcome](const Purchase& p) {
                outcome.purchase = p;
                ++outcome.calls;
            },
            [&outcome](const PurchaseError& e) {
                outcome.error = e;
                ++outcome.calls;
            });
    }
    // Records each pending purchase as sku;orderId. The caller keeps the returned subscription for
    // as long as it wants to collect.
    engine::Subscription CollectPending() {
        return binding->PendingPurchaseSucceeded([this](const Purchase& p) { pending.push_back(p.Sku() + ";" + p.OrderId()); });
    }

    std::shared_ptr<PurchasesAndroidBinding> binding;
    std::vector<std::string> pending;
};

TEST_F(PurchasesAndroidBindingTest, InitGetsEverySkuTheConsumablesInOrderAndTheDeviceId) {
    // Consumables are mixed with other types so that both filtering and order show: four skus go
    // out, and gold_1 and gold_2 remain, in that order, in the consumable list.
    const std::vector<ProductConfiguration> configs{{"gold_1", ProductType::ConsumableInAppPurchase},
                                                    {"vip", ProductType::NonConsumableInAppPurchase},
                                                    {"gold_2", ProductType::ConsumableInAppPurchase},
                                                    {"pass", ProductType::Subscription}};
    // Both callbacks may be null. The init call is recorded at once, so nothing is pumped before
    // the checks.
    binding->Initialize(configs, {}, 8, nullptr, nullptr);

    const auto inits = bridge().BillingInits();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].activity, AndroidActivityAccessor::Instance().Context().Ptr());
    EXPECT_EQ(inits[0].skus, (platform::java::StringArray{"gold_1", "vip", "gold_2", "pass"}));
    EXPECT_EQ(inits[0].consumableSkus, (platform::java::StringArray{"gold_1", "gold_2"}));
    EXPECT_TRUE(inits[0].enabledServices.empty());
    EXPECT_FALSE(inits[0].flag);
    // This id is the one the fixture's DeviceIdentification returns.
    EXPECT_EQ(inits[0].deviceId, "install-0");
    EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Purchases Android initialized"));
}

TEST_F(PurchasesAndroidBindingTest, ProductsUpdateCompletesOrFailsInitializationOnce) {
    // The first round has no error reason and must succeed, the second carries one and must fail
    // with it.
    for (const std::string reason : {"", "Billing unavailable"}) {
        binding = MakeBinding();
        int succeeded = 0;
        std::vector<PurchaseError> failures;
        // The script must be in place before Initialize, because the wrapper's answer to that call
        // is what Pump delivers.
        bridge().ScriptBilling([&](auto& s) { s.productsUpdateError = reason; });
        binding->Initialize({{"gold_1", ProductType::ConsumableInAppPurchase}}, {"store"}, 8, [&] { ++succeeded; },
                            [&](const PurchaseError& e) { failures.push_back(e); });
        Pump();
        // A second update must not reach the callbacks again, so the counts below stay at 1.
        bridge().SendBillingMessage("onProductsUpdateFinished", "");  // after the one-shot listener is gone
        Pump();
        if (reason.empty()) {
            EXPECT_EQ(succeeded, 1);
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Purchases onProductsUpdateFinished success = True errorReason = "));
        } else {
            EXPECT_EQ(succeeded, 0);
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].Error(), PurchaseErrorType::ProductsRetrievalFailed);
            EXPECT_EQ(failures[0].Reason(), "Billing unavailable");
            EXPECT_TRUE(Logged(PlatformLogLevel::Debug,
                               "Purchases onProductsUpdateFinished success = False errorReason = Billing unavailable"));
        }
    }
    // The bridge is not reset between the rounds, so back() is the init of the second one.
    EXPECT_EQ(bridge().BillingInits().back().enabledServices, platform::java::StringArray{"store"});
}

TEST_F(PurchasesAndroidBindingTest, ProductListKeepsRecordsWithASkuAndReadsMicros) {
    // Records are split by | and fields by semicolons. Gold is kept, with 990000 micros / 1000000
    // = 0.99. X has six fields but no sku and is dropped without a warning. Y has only five
    // fields, which causes the single warning expected below.
    bridge().ScriptBilling(
        [](auto& s) { s.productsList = "Gold;gold_1;$0.99;USD;990000;inapp|X;;$1;USD;1000000;inapp|Y;y;$2;USD;2"; });
    const auto products = binding->GetProductsList();
    ASSERT_TRUE(products.has_value());
    ASSERT_EQ(products->size(), 1u);
    const ProductInfo& gold = products->at(0);
    EXPECT_EQ(gold.Name, "Gold");
    EXPECT_EQ(gold.Sku, "gold_1");
    EXPECT_EQ(gold.Price, "$0.99");
    EXPECT_EQ(gold.PriceValue, 0.99f);
    EXPECT_EQ(gold.CurrencyCode, "USD");
    EXPECT_EQ(gold.ProductType, "inapp");
    EXPECT_EQ(Warnings(), std::vector<std::string>{"IAP: missing parameters coming from native call"});
}

TEST_F(PurchasesAndroidBindingTest, AMissingOrBlankProductListIsNone) {
    // A null list and one of only whitespace are treated alike: no value, and one error line for
    // each call.
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>(" \t")}) {
        bridge().ScriptBilling([&](auto& s) { s.productsList = text; });
        EXPECT_EQ(binding->GetProductsList(), std::nullopt);
    }
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Purchases: products list not found.",
                                                  "Purchases: products list not found."}));
}

TEST_F(PurchasesAndroidBindingTest, ProductRecordParsing) {
    struct Case {
        std::optional<std::string> text;
        // Micros takes a whole number and divides it by a million; Decimal takes the number as
        // written.
        ProductInfoFormat format;
        // Left empty where the record is expected to be rejected; the IsValid check below relies
        // on this.
        std::string sku;
        float priceValue;
        std::string warning;
    };
    // An unreadable price gives 0 but leaves the record valid and logs nothing, while too few
    // fields or no text at all make it invalid with a warning. Spaces around the price are
    // accepted and a seventh field is ignored, so " -250000 " becomes -0.25. Decimal also accepts
    // a thousands comma, so " 1,234.5 " becomes 1234.5, and an exponent, so -2.5e1 becomes -25.
    const Case cases[] = {
        {"A;a;$1;USD;1990000;inapp", ProductInfoFormat::Micros, "a", 1.99f, ""},
        {"A;a;$1;USD; -250000 ;inapp;extra", ProductInfoFormat::Micros, "a", -0.25f, ""},
        {"A;a;$1;USD;1.5;inapp", ProductInfoFormat::Micros, "a", 0.0f, ""},  // micros are whole numbers
        {"A;a;$1;USD;abc;inapp", ProductInfoFormat::Micros, "a", 0.0f, ""},
        {"A;a;$1;USD; 1,234.5 ;inapp", ProductInfoFormat::Decimal, "a", 1234.5f, ""},
        {"A;a;$1;USD;-2.5e1;inapp", ProductInfoFormat::Decimal, "a", -25.0f, ""},
        {"A;a;$1;USD;x;inapp", ProductInfoFormat::Decimal, "a", 0.0f, ""},
        {"A;a;$1;USD", ProductInfoFormat::Micros, "", 0.0f, "IAP: missing parameters coming from native call"},
        {"", ProductInfoFormat::Micros, "", 0.0f, "IAP: missing or invalid product information from native call"},
        {std::nullopt, ProductInfoFormat::Micros, "", 0.0f, "IAP: missing or invalid product information from native call"},
    };
    for (const auto& c : cases) {
        // A new logger for each case, so the line count below belongs to this record alone.
        RecordingLogger log;
        const ProductInfo info = ProductInfo::DeserializeProductInfo(c.text, log, c.format);
        const std::string label = c.text.value_or("<null>");
        EXPECT_EQ(info.Sku, c.sku) << label;
        EXPECT_EQ(info.IsValid(), !c.sku.empty()) << label;
        // Compares with a small rounding tolerance, as the micros are divided down to a float.
        EXPECT_FLOAT_EQ(info.PriceValue, c.priceValue) << label;
        const auto lines = log.Lines();
        if (c.warning.empty()) {
            EXPECT_TRUE(lines.empty()) << label;
        } else {
            ASSERT_EQ(lines.size(), 1u) << label;
            EXPECT_EQ(lines[0].level, PlatformLogLevel::Warn);
            EXPECT_EQ(lines[0].text, c.warning);
        }
    }
}

TEST_F(PurchasesAndroidBindingTest, ErrorResultsMapToPurchaseErrors) {
    struct Case {
        std::string message;
        PurchaseErrorType type;
        std::string reason;
    };
    // The part before the separator is matched by name in either case or by number, so 5 and
    // user_canceled give the same error. Results with no error of their own, even SUCCESS, end as
    // PaymentFailed. The second part is the reason and a third one is dropped, so
    // "Purchase_Pending;later;dropped" gives "later".
    const Case cases[] = {
        {"user_canceled;Oops", PurchaseErrorType::UserCanceled, "Oops"},
        {"USER_CANCELED;Oops", PurchaseErrorType::UserCanceled, "Oops"},
        {"5;Oops", PurchaseErrorType::UserCanceled, "Oops"},
        {"3;x", PurchaseErrorType::ProductAlreadyOwned, "x"},
        {"Purchase_Pending;later;dropped", PurchaseErrorType::PurchasePending, "later"},
        {"SKU_INVALID;x", PurchaseErrorType::PaymentFailed, "x"},
        {"SUCCESS;x", PurchaseErrorType::PaymentFailed, "x"},
        {"RECEIPT_INVALID;", PurchaseErrorType::PaymentFailed, ""},
        {"42;x", PurchaseErrorType::PaymentFailed, "x"},
        {"NOT_A_RESULT;x", PurchaseErrorType::PaymentFailed, "x"},
    };
    for (const auto& c : cases) {
        bridge().ScriptBilling([&](auto& s) {
            s.buyAnswer = BillingAnswer::Fail;
            s.buyError = c.message;
        });
        Outcome outcome;
        Buy("gold_1", outcome);
        Pump();
        ASSERT_EQ(outcome.calls, 1) << c.message;
        ASSERT_TRUE(outcome.error) << c.message;
        EXPECT_EQ(outcome.error->Error(), c.type) << c.message;
        EXPECT_EQ(outcome.error->Reason(), c.reason) << c.message;
        // Cleared in each round, so no case starts with the previous buy still open.
        EXPECT_EQ(binding->CurrentPurchaseSku(), std::nullopt);
        EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Purchases onPurchaseFinished " + c.message));
    }
    EXPECT_TRUE(bridge().FinishedTransactions().empty());  // an error finishes nothing
    // One warning for all ten cases: the unknown name is reported, but the number 42 is not,
    // although both end as PaymentFailed.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Purchases: unknown purchase result NOT_A_RESULT, taken as a failed payment."});
}

TEST_F(PurchasesAndroidBindingTest, SuccessOfTheSkuBeingBoughtEndsTheBuyThenFinishesTheTransaction) {
    // With Hold no answer follows the buy by itself, so the test can look at the open buy and then
    // send the message of its choice.
    bridge().ScriptBilling([](auto& s) { s.buyAnswer = BillingAnswer::Hold; });
    auto listening = CollectPending();
    Outcome outcome;
    Buy("gold_1", outcome);
    EXPECT_EQ(binding->CurrentPurchaseSku(), "gold_1");
    // The first field is false for a plain buy and true for a subscription; the last is the old
    // sku, which a plain buy does not have.
    EXPECT_EQ(bridge().BillingBuys(), (std::vector<BillingBuy>{{false, "gold_1", "shop", std::nullopt}}));

    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.1");
    Pump();
    ASSERT_TRUE(outcome.purchase);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.purchase->Sku(), "gold_1");
    EXPECT_EQ(outcome.purchase->OrderId(), "GPA.1");
    // The purchase went to the buy's own callback, so it must not be reported a second time as
    // pending.
    EXPECT_TRUE(pending.empty());
    // The flag is false for a purchase made now and true for a restored one, as the restore test
    // shows.
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_1", false}}));
    EXPECT_EQ(binding->CurrentPurchaseSku(), std::nullopt);
    EXPECT_EQ(timeouts->Armed(), 0u);  // the answer disarmed the time-out
}

TEST_F(PurchasesAndroidBindingTest, SuccessOfAnotherSkuIsPendingAndStillFinished) {
    bridge().ScriptBilling([](auto& s) { s.buyAnswer = BillingAnswer::Hold; });
    // Nobody hears this purchase, yet its transaction is finished, which accounts for the first of
    // the two entries at the end.
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_2;GPA.0");  // no buy, no listener
    Pump();
    auto listening = CollectPending();
    Outcome outcome;
    Buy("gold_1", outcome);
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_2;GPA.2");
    Pump();
    // Only GPA.2 is here: a pending purchase is not kept for listeners that subscribe later.
    EXPECT_EQ(pending, std::vector<std::string>{"gold_2;GPA.2"});
    EXPECT_EQ(outcome.calls, 0);
    // A success for another sku leaves the open buy untouched, still waiting for its own answer.
    EXPECT_EQ(binding->CurrentPurchaseSku(), "gold_1");
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_2", false}, {"gold_2", false}}));
}

TEST_F(PurchasesAndroidBindingTest, PaymentNoticesReachListenersOnlyAndFinishNothing) {
    std::vector<std::string> notices;
    // Sent before anyone listens, so GPA.1 is lost and must not turn up once the listener is
    // added.
    bridge().SendBillingMessage("OnPaymentOk", "gold_1;GPA.1");
    Pump();
    auto listening = binding->PaymentOk([&](const Purchase& p) { notices.push_back(p.Sku() + ";" + p.OrderId()); });
    bridge().SendBillingMessage("OnPaymentOk", "gold_1;GPA.2");
    bridge().SendBillingMessage("onSubscriptionExpirationUpdated", "pass;123");
    Pump();
    EXPECT_EQ(notices, std::vector<std::string>{"gold_1;GPA.2"});
    EXPECT_TRUE(bridge().FinishedTransactions().empty());
    // The expiration message has no visible effect here, but it must still find a receiver and not
    // count as undelivered.
    EXPECT_EQ(platform::java::JavaMessages::UndeliveredCount(), 0);
}

TEST_F(PurchasesAndroidBindingTest, MessagesWithoutASeparatorAreLoggedAndDropped) {
    bridge().ScriptBilling([](auto& s) { s.buyAnswer = BillingAnswer::Hold; });
    auto listening = CollectPending();
    std::vector<std::string> notices;
    auto paying = binding->PaymentOk([&](const Purchase& p) { notices.push_back(p.Sku()); });
    Outcome outcome;
    Buy("gold_1", outcome);
    // None of these three messages contains a semicolon, so each is dropped whole. The first even
    // names the sku being bought, but without an order id it may not end the buy.
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1");
    bridge().SendBillingMessage("onPurchaseError", "USER_CANCELED");
    bridge().SendBillingMessage("OnPaymentOk", "");
    Pump();
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(bridge().FinishedTransactions().empty());
    EXPECT_EQ(binding->CurrentPurchaseSku(), "gold_1");  // the buy still waits for its answer
    // Each warning ends with the raw message, so the one for the empty message ends right after
    // the colon and space.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Purchases: onPurchaseSuccess without an order id was dropped: gold_1",
                              "Purchases: onPurchaseError without a message was dropped: USER_CANCELED",
                              "Purchases: OnPaymentOk without an order id was dropped: ",
                          }));
}

TEST_F(PurchasesAndroidBindingTest, ABuyWithoutAnswerTimesOutAsFailedAndALateSuccessIsPending) {
    bridge().ScriptBilling([](auto& s) { s.silent = true; });
    auto listening = CollectPending();
    Outcome outcome;
    Buy("gold_1", outcome);
    ASSERT_EQ(timeouts->entries.size(), 1u);
    // MakeBinding passes no time-out of its own, so the default applies.
    EXPECT_EQ(timeouts->entries[0]->delay, PurchasesAndroidBinding::DefaultBuyTimeout);

    // Runs the action directly on this thread, so the outcome can be checked without a Pump.
    timeouts->FireAll();
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->Error(), PurchaseErrorType::PaymentFailed);
    EXPECT_EQ(outcome.error->Reason(), PurchasesAndroidBinding::BuyTimeoutReason);
    EXPECT_EQ(binding->CurrentPurchaseSku(), std::nullopt);

    // The store answers after all: nothing bought is lost, and the ended buy is not called again.
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.9");
    // With no buy in progress an error has nobody to go to and is ignored, while the success
    // before it still counts as a pending purchase and is finished.
    bridge().SendBillingMessage("onPurchaseError", "FAILED;late");
    Pump();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(pending, std::vector<std::string>{"gold_1;GPA.9"});
    EXPECT_EQ(bridge().FinishedTransactions(), (Finished{{"gold_1", false}}));
}

TEST_F(PurchasesAndroidBindingTest, TheDefaultTimeoutRunsOnThePoolTimerAndLandsOnTheMainThread) {
    // Time moves only through Advance, so the 30 second limit is tested without waiting.
    auto clock = std::make_shared<engine::ManualTimerClock>();
    engine::ThreadPool pool(1, clock);
    bridge().ScriptBilling([](auto& s) { s.silent = true; });
    binding = std::make_shared<PurchasesAndroidBinding>(logger, identification,
                                                        std::make_shared<PoolTimeoutScheduler>(&pool),
                                                        std::chrono::seconds(30));
    Outcome first;
    Buy("gold_1", first);
    // One millisecond short of the 30000 limit. WaitIdle and Pump then give a timer that fired
    // early every chance to show itself before the zero is checked.
    clock->Advance(29999);
    ASSERT_TRUE(pool.WaitIdle());
    Pump();
    EXPECT_EQ(first.calls, 0);
    clock->Advance(1);
    // The time-out crosses from the pool thread to the main queue, so a single Pump could run
    // before it has been posted.
    EXPECT_TRUE(PumpUntil([&] { return first.calls == 1; }, Pump::MainQueue));
    ASSERT_TRUE(first.error);
    EXPECT_EQ(first.error->Error(), PurchaseErrorType::PaymentFailed);

    // An answered buy's timer is cancelled.
    Outcome second;
    Buy("gold_2", second);
    bridge().SendBillingMessage("onPurchaseError", "USER_CANCELED;no");
    Pump();
    // Twice the limit. A timer left running would raise calls to 2 or replace the UserCanceled
    // error.
    clock->Advance(60000);
    ASSERT_TRUE(pool.WaitIdle());
    Pump();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->Error(), PurchaseErrorType::UserCanceled);
}

TEST_F(PurchasesAndroidBindingTest, ABuyTheWrapperRefusesFailsAtOnce) {
    // Makes the Java call itself throw, which is a different path from an error message sent
    // later.
    platform::java::JavaVm::Get().ScriptThrow(platform::java::classes::BillingWrapper, "buyProduct",
                                              "java.lang.IllegalStateException", "billing not ready", 1);
    Outcome outcome;
    Buy("gold_1", outcome);
    // There is no Pump before this, so the failure must be reported from within BuyProduct.
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->Error(), PurchaseErrorType::PaymentFailed);
    EXPECT_EQ(binding->CurrentPurchaseSku(), std::nullopt);
    // A refused buy leaves no armed time-out behind, which could otherwise fail it a second time.
    EXPECT_EQ(timeouts->Armed(), 0u);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(PurchasesAndroidBindingTest, RestoreReportsTheListAndFinishesEveryRestoredPurchase) {
    struct Case {
        bool success;
        // Replaces the text the wrapper reports. When it is null, the answer is made from the
        // scripted success flag and purchases.
        std::optional<std::string> json;
        bool restored;
        Finished finished;
    };
    const std::vector<platform::java::BillingPurchase> two{{"vip", "GPA.1"}, {"pass", "GPA.2"}};
    // Finishing depends on the list and not on the success flag, so the second case reports an
    // error and still finishes both purchases. A valid object without a list is a success that
    // finishes nothing; text that is not JSON, or JSON that is an array, is a failure.
    const Case cases[] = {
        {true, std::nullopt, true, {{"vip", true}, {"pass", true}}},
        {false, std::nullopt, false, {{"vip", true}, {"pass", true}}},  // finished whatever Success says
        {true, R"({"Success":true})", true, {}},                        // no list: nothing restored
        {true, "not json", false, {}},
        {true, "[1,2]", false, {}},
    };
    for (const auto& c : cases) {
        // FinishedTransactions would otherwise add up over the cases. The binding is made again
        // after the reset, in the same order as in SetUp.
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
        binding = MakeBinding();
        bridge().ScriptBilling([&](auto& s) {
            s.restoreSuccess = c.success;
            s.restored = two;
            s.restoreJson = c.json;
        });
        std::optional<std::vector<RestoredPurchase>> restored;
        std::optional<PurchaseError> error;
        binding->RestorePurchases([&](const std::vector<RestoredPurchase>& list) { restored = list; },
                                  [&](const PurchaseError& e) { error = e; });
        Pump();
        const std::string label = c.json.value_or(c.success ? "success" : "failure");
        EXPECT_EQ(restored.has_value(), c.restored) << label;
        // Together with the line above this shows that exactly one of the two callbacks was used.
        EXPECT_EQ(error.has_value(), !c.restored) << label;
        if (error) {
            EXPECT_EQ(error->Error(), PurchaseErrorType::PurchaseRestoreFailed);
            EXPECT_EQ(error->Reason(), "Failed to restore purchases");
        }
        // Only the answer made from the script carries the two purchases, so the list is compared
        // just for that one.
        if (restored && !c.json) {
            EXPECT_EQ(*restored, (std::vector<RestoredPurchase>{{"vip", "GPA.1"}, {"pass", "GPA.2"}}));
        }
        EXPECT_EQ(bridge().FinishedTransactions(), c.finished) << label;
    }
}

TEST_F(PurchasesAndroidBindingTest, PayloadPlayerIdAndSubscriptionCalls) {
    // Pairs with an empty key or an empty value are left out, and the rest arrive in key order, so
    // offer comes before placement.
    binding->SetPayload({{"placement", "shop"}, {"", "x"}, {"empty", ""}, {"offer", "o-7"}});
    EXPECT_EQ(bridge().BillingPayload(),
              (std::vector<std::pair<std::string, std::string>>{{"offer", "o-7"}, {"placement", "shop"}}));

    // A blank id is not passed on, so only acc-9 is recorded.
    binding->SetPlayerId(" ");
    binding->SetPlayerId("acc-9");
    EXPECT_EQ(bridge().BillingPlayerIds(), std::vector<std::string>{"acc-9"});

    bridge().ScriptBilling([](auto& s) { s.buyAnswer = BillingAnswer::Hold; });
    // The old sku is handed to the wrapper as given, and its absence stays an absence. Null
    // callbacks are accepted here too, and the second call goes out although the first has had no
    // answer.
    binding->BuySubscription(PurchaseParams("pass", "store"), std::string("pass_old"), nullptr, nullptr);
    binding->BuySubscription(PurchaseParams("pass", "store"), std::nullopt, nullptr, nullptr);
    EXPECT_EQ(bridge().BillingBuys(), (std::vector<BillingBuy>{{true, "pass", "store", "pass_old"},
                                                              {true, "pass", "store", std::nullopt}}));

    // Neither setting reaches the store on Android; a debug line is the only effect checked.
    binding->SetStartPurchaseTimeout(8);
    binding->SetRetryPopupContent(RetryPopupConfig());
    EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Start purchase timeout set, but it was not implemented on Android yet."));
    EXPECT_TRUE(Logged(PlatformLogLevel::Debug, "Retry config set, but it was not implemented on Android yet."));
}

TEST_F(PurchasesAndroidBindingTest, ALaterBindingTakesTheMessagesOverAndAGoneOneGetsNone) {
    // Shares ownership with the fixture's member, so the first binding stays alive for the whole
    // test.
    auto first = binding;
    auto second = MakeBinding();
    std::vector<std::string> toFirst;
    std::vector<std::string> toSecond;
    auto a = first->PendingPurchaseSucceeded([&](const Purchase& p) { toFirst.push_back(p.OrderId()); });
    auto b = second->PendingPurchaseSucceeded([&](const Purchase& p) { toSecond.push_back(p.OrderId()); });
    // The receiver is an engine object found by name, and wrapper messages come in through it
    // whichever binding is current.
    ASSERT_NE(engine::Object::Find(BillingListener::ObjectName), nullptr);

    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.1");
    Pump();
    EXPECT_TRUE(toFirst.empty());
    EXPECT_EQ(toSecond, std::vector<std::string>{"GPA.1"});

    b.Unsubscribe();
    // Destroys the later binding. The first one does not take over again, so the next message
    // reaches neither.
    second.reset();
    bridge().SendBillingMessage("onPurchaseSuccess", "gold_1;GPA.2");
    Pump();  // nobody observes now: the message is received and goes nowhere
    EXPECT_TRUE(toFirst.empty());
    // Only GPA.1 was finished. With no binding observing, GPA.2 is neither reported nor finished.
    EXPECT_EQ(bridge().FinishedTransactions().size(), 1u);
}

}  // namespace
