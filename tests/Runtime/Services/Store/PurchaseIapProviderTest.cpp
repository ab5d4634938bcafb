/*
 * Follows an in-app purchase through PurchaseIapProvider: the intention is declared to the
 * backend, and only its acceptance starts the buy on the platform. The platform's answer, a
 * pending-purchase event or the time limit then ends the wait. One flag marks a purchase as open
 * from the first step to whichever end comes, and while it is set another purchase is refused.
 * Tests play the two sides in that order, AnswerLast for the backend and then Succeed, Fail or
 * CompletePending for the platform. Subscribe skips the intention, the events and the flag.
 */
#include "Runtime/Services/Store/Providers/PurchaseIapProvider.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Store/Errors.h"
#include "engine/loop/Engine.h"
#include "tests/Runtime/Services/Store/StorePurchaseFixture.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/IdentificationStub.h"

namespace {

using namespace Orvane::Platform::Store;
using Orvane::Platform::Purchases::Purchase;
using Orvane::Platform::Purchases::PurchaseErrorType;
using Parameters = std::map<std::string, std::string>;

// Sets only the id and the price's sku. The rest keeps its defaults, and BuyProduct accepts such a
// product; a test that wants a subscription sets IsSubscription itself.
std::shared_ptr<Entities::Product> IapProduct(const std::string& id, const std::string& sku) {
    auto product = std::make_shared<Entities::Product>();
    product->Id = id;
    auto price = std::make_shared<Entities::Price>();
    price->Sku = sku;
    product->Price = price;
    return product;
}

class PurchaseIapProviderTest : public StorePurchaseFixture {
protected:
    // Fits the frames of 1.0 second that the tests step: one frame (1000 ms) leaves a purchase
    // waiting, and the three of PassTheTimeLimit (3000 ms) end it. A new value has to keep to both
    // sides of that.
    static constexpr std::int32_t kTimeoutMs = 2000;

    struct Result {
        // Counts successes and failures together, so 1 means exactly one answer of either kind.
        int calls = 0;
        std::optional<Entities::IapOrder> order;
        std::optional<Error> error;
    };

    PurchaseIapProviderTest() {
        // Only changes are reported, not the value at the time of subscribing: after one Buy the
        // list holds a single true.
        flagChanges = provider->OnIapPendingInSessionChanged([this](bool value) { flags.push_back(value); });
    }
    // The callbacks write to `result` by reference, so it has to live until the purchase is
    // answered or given up. The default parameters name gems_pack even when another product is
    // passed; the events take the id from the product.
    void Buy(const std::shared_ptr<Entities::Product>& product, Result& result,
             PurchaseParams params = PurchaseParams("gems_pack")) {
        provider->BuyProduct(
            product, params,
            [&result](const Entities::IapOrder& o) {
                ++result.calls;
                result.order = o;
            },
            [&result](const Error& e) {
                ++result.calls;
                result.error.emplace(e);
            });
    }
    // Steps frames until more than the platform-answer limit has passed.
    static void PassTheTimeLimit() {
        for (int i = 0; i < 3; ++i) engine::Engine::Tick(1.0f);
    }

    std::shared_ptr<FakePurchases> purchases = std::make_shared<FakePurchases>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<Entities::Product> gems = IapProduct("gems_pack", "sku_gems");
    // Held by pointer so that a test can destroy the provider early and check that its listener is
    // gone.
    std::unique_ptr<Providers::PurchaseIapProvider> provider = std::make_unique<Providers::PurchaseIapProvider>(
        identification, sender, cache, purchases, logger,
        std::make_shared<Handlers::PurchaseIapHandler>(networking, routes), threading, kTimeoutMs);
    std::vector<bool> flags;
    // Declared last and therefore destroyed first, before the vector its callback writes to and
    // before the provider.
    engine::Subscription flagChanges;
};

TEST_F(PurchaseIapProviderTest, PurchaseDeclaresTheIntentionThenBuysOnThePlatformWithThePayload) {
    Result result;
    // The metadata has one entry under a key that the platform also fills and one of the game's
    // own, to show how the two sets are merged.
    Buy(gems, result,
        PurchaseParams("gems_pack", AnalyticsPlacement::StoreListing,
                       PurchaseParams::Metadata{{"__orvane_platform_productid", "game-value"}, {"level", "7"}}));
    EXPECT_TRUE(provider->IsIapPendingInSession());
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Debug),
              Lines{"Declaring Intent to buy product: gems_pack, SKU: sku_gems."});
    // The intention's event goes out when it is asked for, before the backend answers.
    EXPECT_EQ(Events(), (Lines{"BuyProductStarted", "CreateIntentionToBuySucceeded"}));
    EXPECT_EQ(ParametersOf("BuyProductStarted"),
              (Parameters{{"sku", "sku_gems"}, {"product_id", "gems_pack"}, {"placement", "StoreListing"}}));
    EXPECT_EQ(Urls(), Lines{"https://store.test:443/v1/purchase-intentions"});
    // Nothing is bought on the platform before the backend has accepted the intention.
    EXPECT_TRUE(purchases->buys.empty());

    AnswerLast(200, "");
    ASSERT_EQ(purchases->buys.size(), 1u);
    const auto& bought = purchases->buys[0];
    EXPECT_EQ(bought.Sku(), "sku_gems");
    EXPECT_EQ(bought.PurchaseLocation(), "StoreListing");
    // A game entry under a platform key replaces the platform's value.
    EXPECT_EQ(bought.CustomMetadata(),
              (std::map<std::string, std::string>{{"__orvane_platform_productid", "game-value"},
                                                  {"__orvane_platform_tenantid", "token-1:production"},
                                                  {"__orvane_platform_accountid", "acc-1"},
                                                  {"level", "7"}}));
    // This event marks the start of the platform step, so it comes only after the intention is
    // answered.
    EXPECT_EQ(Events().back(), "IAPStarted");

    ASSERT_TRUE(purchases->Succeed("GPA.7"));
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.order.has_value());
    EXPECT_EQ(result.order->TransactionId, "GPA.7");
    EXPECT_EQ(result.order->Sku, "sku_gems");
    EXPECT_EQ(result.order->ProductId, "gems_pack");
    EXPECT_EQ(ParametersOf("IAPSucceeded"),
              (Parameters{{"sku", "sku_gems"}, {"product_id", "gems_pack"}, {"transaction_id", "GPA.7"}}));
    EXPECT_FALSE(provider->IsIapPendingInSession());
    // The flag goes up once and down once; the steps in between do not toggle it.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(PurchaseIapProviderTest, SecondPurchaseWhileOneWaitsIsRefusedAndTheFirstGoesOn) {
    Result first, second;
    Buy(gems, first);
    AnswerLast(200, "");
    // Remembers how many events the first purchase caused, so that the comparison below covers
    // only those of the second.
    const auto eventsBefore = Events().size();
    Buy(IapProduct("coins_pack", "sku_coins"), second);

    ASSERT_TRUE(second.error.has_value());
    EXPECT_EQ(*second.error, Errors::ConcurrentIapPurchaseNotAllowed);
    const auto events = Events();
    EXPECT_EQ(Lines(events.begin() + eventsBefore, events.end()),
              (Lines{"BuyProductStarted", "ConcurrentIAPNotAllowed"}));
    EXPECT_EQ(ParametersOf("ConcurrentIAPNotAllowed"),
              (Parameters{{"sku", "sku_coins"}, {"product_id", "coins_pack"}}));
    // The refusal comes before the intention, so the backend still has only the first purchase's
    // request.
    EXPECT_EQ(networking->Requests().size(), 1u);

    // The refused purchase must leave the first one's callbacks in place, or this answer would
    // reach no one.
    ASSERT_TRUE(purchases->Succeed());
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.order.has_value());
}

TEST_F(PurchaseIapProviderTest, RefusedIntentionClearsTheFlagSoTheNextPurchaseIsAllowed) {
    Result refused, next;
    Buy(gems, refused);
    AnswerLast(403, "", "Forbidden");
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->Code(), "ResponseError");
    // CreateIntentionToBuySucceeded stands for the intention being asked for, not for the
    // backend's consent, so a refusal puts the succeeded and the failed event in the same list.
    EXPECT_EQ(Events(), (Lines{"BuyProductStarted", "CreateIntentionToBuySucceeded", "CreateIntentionToBuyFailed"}));
    EXPECT_EQ(ParametersOf("CreateIntentionToBuyFailed"), (Parameters{{"sku", "sku_gems"},
                                                                      {"product_id", "gems_pack"},
                                                                      {"error_code", "ResponseError"},
                                                                      {"error_reason", "Forbidden"}}));
    EXPECT_FALSE(provider->IsIapPendingInSession());
    EXPECT_TRUE(purchases->buys.empty());

    Buy(gems, next);
    EXPECT_FALSE(next.error.has_value());
    // The second request shows that the purchase went ahead; a flag left set would have refused it
    // with the count still at 1.
    EXPECT_EQ(networking->Requests().size(), 2u);
}

// The failure carries `PurchaseFailed` with the single entry "error": the platform's reason, or
// the platform error's text form when it gave none.
TEST_F(PurchaseIapProviderTest, PlatformFailureIsPurchaseFailedWithTheReason) {
    // `expected` is the text of the "error" entry. With an empty reason it becomes the type's
    // name, a colon, a space and nothing more, as in "UserCanceled: ".
    struct Case {
        PurchaseErrorType type;
        std::string reason;
        std::string expected;
    };
    for (const Case& c : {Case{PurchaseErrorType::PaymentFailed, "card declined", "card declined"},
                          Case{PurchaseErrorType::UserCanceled, "", "UserCanceled: "}}) {
        SCOPED_TRACE(c.expected);
        Result result;
        Buy(gems, result);  // no placement: an empty purchase location
        AnswerLast(200, "");
        EXPECT_EQ(purchases->buys.back().PurchaseLocation(), "");
        ASSERT_TRUE(purchases->Fail(c.type, c.reason));

        ASSERT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->Code(), "PurchaseFailed");
        EXPECT_EQ(result.error->Message(), "Purchase has failed");
        EXPECT_EQ(MetadataOf(*result.error), (std::vector<std::pair<std::string, std::string>>{{"error", c.expected}}));
        // The event has only the general code and message; the platform's reason is found in the
        // error's metadata alone.
        EXPECT_EQ(ParametersOf("IAPStoreFailed"), (Parameters{{"sku", "sku_gems"},
                                                              {"product_id", "gems_pack"},
                                                              {"error_code", "PurchaseFailed"},
                                                              {"error_reason", "Purchase has failed"}}));
        EXPECT_FALSE(provider->IsIapPendingInSession());
    }
    EXPECT_TRUE(Errors::PurchaseFailed.Metadata().empty());  // the shared entry is untouched
}

TEST_F(PurchaseIapProviderTest, SubscriptionProductIsRefusedWithoutEvents) {
    auto pass = IapProduct("vip", "sku_vip");
    // BuyProduct turns a subscription away before it sends an event or sets the flag.
    pass->IsSubscription = true;
    Result result;
    Buy(pass, result);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, Errors::SubscriptionsNotSupported);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(provider->IsIapPendingInSession());
}

TEST_F(PurchaseIapProviderTest, PendingPurchaseEventCompletesOnlyTheWaitingSku) {
    const Purchase noSku("", "GPA.0");
    // A null pointer and a purchase without a sku are treated alike, which gives the same log line
    // twice.
    provider->IapOnPurchaseEvent(nullptr);
    provider->IapOnPurchaseEvent(&noSku);
    // No purchase is waiting for this sku, so the event only leaves a warning.
    purchases->CompletePending("sku_other", "GPA.1");
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Error),
              (Lines{"IAP purchase event got a null response", "IAP purchase event got a null response"}));
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Warn),
              Lines{"IAP Purchase Event completed for sku that was never request: sku_other"});

    Result result;
    Buy(gems, result);
    AnswerLast(200, "");
    // This ends the wait in place of the platform's direct answer. The transaction id is taken
    // from the event.
    purchases->CompletePending("sku_gems", "GPA.pending");
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.order.has_value());
    EXPECT_EQ(result.order->TransactionId, "GPA.pending");
    EXPECT_EQ(result.order->Sku, "sku_gems");
    EXPECT_EQ(result.order->ProductId, "gems_pack");  // from the waiting purchase
    EXPECT_FALSE(provider->IsIapPendingInSession());

    // The platform's own later answer finds no waiting slot.
    ASSERT_TRUE(purchases->Succeed("GPA.late"));
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.order->TransactionId, "GPA.pending");

    // Destroying the provider has to remove its listener, since the platform object lives on and
    // would otherwise call into a destroyed provider.
    provider.reset();
    EXPECT_EQ(purchases->PendingListeners(), 0u);
}

// The platform ignores a buy while one of its own is open and never answers it: the wait gives up
// after its time limit, fails the purchase and clears the flag.
TEST_F(PurchaseIapProviderTest, UnansweredPlatformPurchaseFailsAfterTheTimeLimit) {
    // Opens a purchase that does not come from the provider, so the fake ignores the provider's
    // own buy below and never answers it.
    purchases->Buy(Orvane::Platform::Purchases::PurchaseParams("sku_elsewhere"),
                   Orvane::Platform::Purchases::PurchaseSuccess{}, nullptr);
    Result result;
    Buy(gems, result);
    AnswerLast(200, "");
    EXPECT_EQ(purchases->ignoredBuys, 1);
    // 1 second of the 2 second limit: the purchase must still be waiting.
    engine::Engine::Tick(1.0f);
    EXPECT_EQ(result.calls, 0);
    EXPECT_TRUE(provider->IsIapPendingInSession());

    PassTheTimeLimit();
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->Code(), "PurchaseFailed");
    // Checks that there is a single entry and that its key is "error"; its text is left open.
    EXPECT_EQ(result.error->Metadata().size(), 1u);
    EXPECT_EQ(result.error->Metadata().begin()->first, "error");
    EXPECT_FALSE(provider->IsIapPendingInSession());
    EXPECT_EQ(Events().back(), "IAPStoreFailed");

    // A purchase that is answered in time is not failed later.
    ASSERT_TRUE(purchases->Succeed());
    Result answered;
    Buy(gems, answered);
    AnswerLast(200, "");
    ASSERT_TRUE(purchases->Succeed());
    // The limit runs out after the answer. The count stays at 1 only if the answer also ended the
    // wait.
    PassTheTimeLimit();
    EXPECT_EQ(answered.calls, 1);
    EXPECT_TRUE(answered.order.has_value());
}

TEST_F(PurchaseIapProviderTest, SubscribeSendsOnlyThePlatformKeysAndLeavesTheFlagAlone) {
    Result result;
    // The location is passed as plain text and there are no parameters for metadata. The failure
    // callback may be null.
    provider->Subscribe(
        IapProduct("vip", "sku_vip"), "settings", [&](const Entities::IapOrder& o) { result.order = o; }, nullptr);
    EXPECT_TRUE(networking->Requests().empty());  // no intention
    ASSERT_EQ(purchases->buys.size(), 1u);
    EXPECT_EQ(purchases->buys[0].PurchaseLocation(), "settings");
    // The product id entry comes from the product itself, as there is no game metadata that could
    // replace it.
    EXPECT_EQ(purchases->buys[0].CustomMetadata(),
              (std::map<std::string, std::string>{{"__orvane_platform_productid", "vip"},
                                                  {"__orvane_platform_tenantid", "token-1:production"},
                                                  {"__orvane_platform_accountid", "acc-1"}}));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(provider->IsIapPendingInSession());
    ASSERT_TRUE(purchases->Succeed("GPA.sub"));
    EXPECT_EQ(result.order->TransactionId, "GPA.sub");
}

}  // namespace
