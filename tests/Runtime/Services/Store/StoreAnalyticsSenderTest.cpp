/*
 * Checks how store operations become analytics messages: which event id and parameters each one
 * produces, when it is handed over, and how a purchase record gets its cost. The first fixture
 * joins a sender to a RecordingAnalytics, and Only reads back the single event recorded, so events
 * has to be cleared between two sends in one test. The second fixture adds a StoreCache with a
 * refund conversion and SKUs. Its tests let PurchaseInfoEvent work out cost and reference price
 * from that cache and send the record through the same sender.
 */
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Providers/Utils/PurchaseInfoEvent.h"
#include "catalog/modules/store/purchase_info.pb.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using namespace Orvane::Platform::Store;
using Orvane::Platform::Store::Providers::Utils::PurchaseInfoEvent;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class StoreAnalyticsSenderTest : public EngineFixture {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With too many
    // events the test fails but goes on with the last one. The reference points into events and
    // must not be used after a clear.
    const RecordingAnalytics::Event& Only() const {
        EXPECT_EQ(analytics->events.size(), 1u);
        return analytics->events.back();
    }

    // Declared before sender, whose initialiser takes this pointer; the test keeps its own share
    // to read the events.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Runs on a real PlatformThreading: calls made on the test's own thread are recorded at once,
    // while calls from another thread wait for an engine tick.
    Analytics::AnalyticsSender sender{analytics,
                                      std::make_shared<Orvane::Platform::Threading::PlatformThreading>()};
};

// One row of the table: the call to make and the event it must produce. The parameters are
// compared as a vector, so their order counts as well as their values.
struct OperationCase {
    const char* name;
    std::function<void(Analytics::IAnalyticsSender&)> call;
    std::string eventId;
    Pairs parameters;
};

// Every operation with the fields it sets, as the analytics service's parameters: an empty text
// (no placement, no reason) leaves its field out.
TEST_F(StoreAnalyticsSenderTest, EachOperationSendsItsMessageWithItsFields) {
    const auto placement = AnalyticsPlacement::StoreListing;
    // Parameter order is the message's, not the call's: CreateIntentionToBuyFailed takes the code
    // before the reason, but error_reason is listed first. Fields left at their default are
    // absent: with false and no extra product id, BuyProductSucceeded loses converted_currencies
    // and suplimentary_iap_product_id, and the empty transaction id of IapFailed is dropped too.
    // order_id is the fixed text not_implemented for BuyProductSucceeded. A list such as skus
    // travels as one JSON array text. Event ids may differ from method names, as IapFailed sends
    // IAPStoreFailed.
    const std::vector<OperationCase> cases = {
        {"attempted", [&](auto& s) { s.BuyProductAttempted("p1", "pu1", placement); },
         "catalog.modules.store.BuyProductAttempted",
         {{"purchase_id", "pu1"}, {"product_id", "p1"}, {"placement", "StoreListing"}}},
        {"attempted without placement", [](auto& s) { s.BuyProductAttempted("p1", "pu1", nullptr); },
         "catalog.modules.store.BuyProductAttempted", {{"purchase_id", "pu1"}, {"product_id", "p1"}}},
        {"succeeded", [&](auto& s) { s.BuyProductSucceeded(true, "p1", "pu1", placement, "gems_small"); },
         "catalog.modules.store.BuyProductSucceeded",
         {{"purchase_id", "pu1"},
          {"order_id", "not_implemented"},
          {"product_id", "p1"},
          {"placement", "StoreListing"},
          {"converted_currencies", "true"},
          {"suplimentary_iap_product_id", "gems_small"}}},
        {"succeeded plainly", [](auto& s) { s.BuyProductSucceeded(false, "p1", "pu1", nullptr, std::nullopt); },
         "catalog.modules.store.BuyProductSucceeded",
         {{"purchase_id", "pu1"}, {"order_id", "not_implemented"}, {"product_id", "p1"}}},
        {"failed", [&](auto& s) { s.BuyProductFailed("p1", "pu1", placement, "Purchase has failed"); },
         "catalog.modules.store.BuyProductFailed",
         {{"purchase_id", "pu1"}, {"product_id", "p1"}, {"placement", "StoreListing"}, {"reason", "Purchase has failed"}}},
        {"failed without reason", [](auto& s) { s.BuyProductFailed("p1", "pu1", nullptr, std::nullopt); },
         "catalog.modules.store.BuyProductFailed", {{"purchase_id", "pu1"}, {"product_id", "p1"}}},
        {"claim started", [](auto& s) { s.ClaimProductOrderStarted("t1", "gems_100", "p1", "t1"); },
         "catalog.modules.store.ClaimProductOrderStarted",
         {{"order_id", "t1"}, {"transaction_id", "t1"}, {"product_id", "p1"}, {"sku", "gems_100"}}},
        {"claim succeeded", [](auto& s) { s.ClaimProductOrderSucceeded("t1", "gems_100", "p1", "t1"); },
         "catalog.modules.store.ClaimProductOrderSucceeded",
         {{"order_id", "t1"}, {"transaction_id", "t1"}, {"product_id", "p1"}, {"sku", "gems_100"}}},
        {"claim failed",
         [](auto& s) { s.ClaimProductOrderFailed("t1", "gems_100", "p1", "t1", "500", "OrderClaimingFailure"); },
         "catalog.modules.store.ClaimProductOrderFailed",
         {{"order_id", "t1"},
          {"transaction_id", "t1"},
          {"product_id", "p1"},
          {"sku", "gems_100"},
          {"error_reason", "OrderClaimingFailure"},
          {"error_code", "500"}}},
        {"started", [&](auto& s) { s.BuyProductStarted("gems_100", placement, "p1"); },
         "catalog.modules.store.BuyProductStarted",
         {{"product_id", "p1"}, {"sku", "gems_100"}, {"placement", "StoreListing"}}},
        {"concurrent", [](auto& s) { s.ConcurrentIapNotAllowed("gems_100", "p1"); },
         "catalog.modules.store.ConcurrentIAPNotAllowed", {{"product_id", "p1"}, {"sku", "gems_100"}}},
        {"intention", [](auto& s) { s.CreateIntentionToBuySucceeded("gems_100", "p1"); },
         "catalog.modules.store.CreateIntentionToBuySucceeded", {{"product_id", "p1"}, {"sku", "gems_100"}}},
        {"intention failed", [](auto& s) { s.CreateIntentionToBuyFailed("gems_100", "p1", "ResponseError", "Not Found"); },
         "catalog.modules.store.CreateIntentionToBuyFailed",
         {{"product_id", "p1"}, {"sku", "gems_100"}, {"error_reason", "Not Found"}, {"error_code", "ResponseError"}}},
        {"iap started", [&](auto& s) { s.IapStarted("gems_100", "p1", placement); },
         "catalog.modules.store.IAPStarted",
         {{"product_id", "p1"}, {"sku", "gems_100"}, {"placement", "StoreListing"}}},
        {"iap succeeded", [](auto& s) { s.IapSucceeded("gems_100", "p1", "GPA.1"); },
         "catalog.modules.store.IAPSucceeded",
         {{"product_id", "p1"}, {"sku", "gems_100"}, {"transaction_id", "GPA.1"}}},
        {"iap failed", [](auto& s) { s.IapFailed("gems_100", "p1", "", "PurchaseFailed", "Purchase has failed"); },
         "catalog.modules.store.IAPStoreFailed",
         {{"product_id", "p1"},
          {"sku", "gems_100"},
          {"error_reason", "Purchase has failed"},
          {"error_code", "PurchaseFailed"}}},
        {"initialize", [](auto& s) { s.InitializeIap({"gems_100", "vip"}); }, "catalog.modules.store.InitializeIAP",
         {{"skus", R"(["gems_100","vip"])"}}},
        {"initialized", [](auto& s) { s.IapInitializationSucceeded(); },
         "catalog.modules.store.IAPInitializationSucceeded", {}},
        {"initialization failed", [](auto& s) { s.IapInitializationFailed("FailedToInitialize", "no billing"); },
         "catalog.modules.store.IAPInitializationFailed",
         {{"error_reason", "no billing"}, {"error_code", "FailedToInitialize"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one sender and recorder, and Only expects exactly one event, so the
        // previous row's event has to go first.
        analytics->events.clear();
        c.call(sender);
        const auto& event = Only();
        EXPECT_EQ(event.eventId, c.eventId);
        EXPECT_EQ(event.parameters, c.parameters);
        EXPECT_FALSE(event.oneTime);
    }
}

TEST_F(StoreAnalyticsSenderTest, ContentUpdateListsTheProductIdsInOrder) {
    Entities::StoreContent content;
    // The ids are out of alphabetical order on purpose of the check: a sender that sorted them
    // would give a, b, c and fail.
    for (const char* id : {"b", "a", "c"}) {
        auto product = std::make_shared<Entities::Product>();
        product->Id = id;
        content.Products.push_back(product);
    }
    sender.StoreContentUpdated(content);
    EXPECT_EQ(Only().parameters, (Pairs{{"product_ids", R"(["b","a","c"])"}}));
}

// Built on the calling thread, handed over on the main thread in dispatch order.
TEST_F(StoreAnalyticsSenderTest, CallsFromAnotherThreadReachAnalyticsAtTheNextFrameInOrder) {
    std::thread worker([&] {
        sender.BuyProductAttempted("p1", "pu1", nullptr);
        sender.BuyProductFailed("p1", "pu1", nullptr, "declined");
    });
    // Joining first means both calls have returned, so the empty list below shows that the events
    // are waiting and not that the worker was slow.
    worker.join();
    EXPECT_TRUE(analytics->events.empty());
    // One tick is enough to deliver both waiting events.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"catalog.modules.store.BuyProductAttempted",
                                                            "catalog.modules.store.BuyProductFailed"}));
}

TEST_F(StoreAnalyticsSenderTest, PurchaseInfoEncodesTheContentAndTheFirstCost) {
    auto content = std::make_shared<Entities::Content>();
    // Gold comes before gems here and in the checks below. Sorting by name would swap them, so the
    // test also fixes that insertion order is kept.
    content->Currencies = Entities::CurrencyAmounts{{"gold", 500}, {"gems", 5}};
    auto sword = std::make_shared<Entities::Item>();
    sword->ItemInfoId = "sword";
    sword->CustomFields = Entities::ObjectMap{{"level", 3}, {"tint", "red"}};
    auto shield = std::make_shared<Entities::Item>();
    shield->ItemInfoId = "shield";
    content->Items = std::vector<std::shared_ptr<Entities::IReadOnlyItem>>{sword, shield};

    // No SKU is passed, and the message then reads back an empty sku. The cost has two entries so
    // that the choice between them can be checked.
    sender.PurchaseInfo("p1", "pu1", std::nullopt, "", content, Entities::CurrencyAmounts{{"gold", 50}, {"gems", 2}},
                        0.0);
    const auto* info = Only().As<catalog::modules::store::PurchaseInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sku(), "");
    ASSERT_EQ(info->content().currencies_size(), 2);
    EXPECT_EQ(info->content().currencies(0).currency_type(), "gold");
    EXPECT_EQ(info->content().currencies(0).amount(), 500);
    EXPECT_EQ(info->content().currencies(1).currency_type(), "gems");
    ASSERT_EQ(info->content().items_size(), 2);
    EXPECT_EQ(info->content().items(0).item_id(), "sword");
    // No amount was set on the item; each item in the content is reported as a single one.
    EXPECT_EQ(info->content().items(0).amount(), 1);
    EXPECT_EQ(info->content().items(0).custom_fields(), R"({"level":3,"tint":"red"})");
    // The shield has no custom fields, which is encoded as the JSON text null and not as an empty
    // text or an empty object.
    EXPECT_EQ(info->content().items(1).custom_fields(), "null");
    // Only the first entry of the cost, in the map's order.
    EXPECT_EQ(info->currency_cost().currency_type(), "gold");
    EXPECT_EQ(info->currency_cost().amount(), 50);

    analytics->events.clear();
    sender.PurchaseInfo("p1", "pu1", "gems_100", "t1", std::make_shared<Entities::Content>(), Entities::CurrencyAmounts{},
                        4.99);
    // An empty cost leaves the sub-message unset, so a reader can tell no cost from a cost of 0.
    EXPECT_FALSE(Only().As<catalog::modules::store::PurchaseInfo>()->has_currency_cost());
}

// The purchase record's cost and reference price, from a catalogue with one real-money SKU.
class PurchaseInfoEventTest : public StoreAnalyticsSenderTest {
protected:
    // The base SetUp runs first so that the engine fixture is ready. The cache gets its content
    // here without products; tests add theirs through Listed.
    void SetUp() override {
        StoreAnalyticsSenderTest::SetUp();
        auto content = std::make_shared<Entities::StoreContent>();
        auto refund = std::make_shared<Entities::RefundConversion>();
        refund->CurrencyType = "gems";
        // What one gem is worth in real money. A price is divided by it: 4.99 at 0.01 per gem
        // makes 499 gems.
        refund->RealMoneyValue = 1.0;
        content->RefundConversion = refund;
        AddSku(*content, "gems_100", 4.99f);
        // 2.5 and 3.5 are exact in binary, so at a rate of 1.0 they are true ties and show the
        // rounding rule.
        AddSku(*content, "half_low", 2.5f);
        AddSku(*content, "half_high", 3.5f);
        cache.SetStoreContent(content);
    }
    static void AddSku(Entities::StoreContent& content, const std::string& sku, float referencePrice) {
        auto entry = std::make_shared<Entities::ProductSku>();
        // Widening keeps the float's error: 4.99f becomes about 4.98999977, not 4.99. Expected
        // values have to be widened in the same way.
        entry->ReferencePrice = static_cast<double>(referencePrice);
        content.ProductSkus[sku] = entry;
    }
    // Builds a product and adds it to the cached catalogue in one step. With a SKU it is a
    // real-money product; with std::nullopt and currencies it is bought with those. The content is
    // empty but not null.
    std::shared_ptr<Entities::Product> Listed(const std::string& id, std::optional<std::string> sku,
                                              Entities::CurrencyAmounts currencies = {}) {
        auto product = std::make_shared<Entities::Product>();
        product->Id = id;
        auto price = std::make_shared<Entities::Price>();
        price->Sku = std::move(sku);
        price->Currencies = std::move(currencies);
        product->Price = price;
        product->Content = std::make_shared<Entities::Content>();
        // The cache hands out a pointer to const, but SetUp created the object non-const, so it
        // may be changed through the cast. This relies on the cache giving back the stored object
        // itself; a product added to a copy would be lost.
        std::const_pointer_cast<Entities::StoreContent>(cache.StoreContent())->Products.push_back(product);
        return product;
    }
    // Changes the stored conversion in place, so it affects every later price conversion in the
    // same test.
    void SetRealMoneyValue(double value) {
        std::const_pointer_cast<Entities::RefundConversion>(cache.StoreContent()->RefundConversion)->RealMoneyValue =
            value;
    }
    const catalog::modules::store::PurchaseInfo& Sent() {
        const auto* info = Only().As<catalog::modules::store::PurchaseInfo>();
        EXPECT_NE(info, nullptr);
        // Returned when the event is of another type: the test then fails on its expectations
        // instead of reading through a null pointer. It is static so that the returned reference
        // stays valid.
        static const catalog::modules::store::PurchaseInfo none;
        return info ? *info : none;
    }

    Cache::StoreCache cache;
};

TEST_F(PurchaseInfoEventTest, RealMoneyCostIsTheReferencePriceInTheRefundCurrencyRoundedHalfToEven) {
    struct Case {
        const char* sku;
        double realMoneyValue;
        std::int64_t gems;
    };
    // Both inputs of the first case are widened floats, so the quotient lands just under 499 and
    // has to be rounded, as cutting it off would give 498. The ties go to the even neighbour, 2.5
    // to 2 and 3.5 to 4. A listed product whose SKU has no entry still gives a result, with 0
    // gems.
    for (const Case c : {Case{"gems_100", 0.01f, 499}, Case{"half_low", 1.0, 2}, Case{"half_high", 1.0, 4},
                         Case{"unknown_sku", 1.0, 0}}) {
        SCOPED_TRACE(c.sku);
        SetRealMoneyValue(c.realMoneyValue);
        // The id is made from the SKU, so each case looks up its own product among those added by
        // earlier rounds.
        const auto product = Listed(std::string("p_") + c.sku, c.sku);
        EXPECT_EQ(PurchaseInfoEvent::ConvertReferencePriceToCurrency(cache, product->Id),
                  (Entities::CurrencyAmounts{{"gems", c.gems}}));
    }
    // A product that is not listed gives no value at all, which differs from the 0 gems of a
    // listed product with an unknown SKU.
    EXPECT_EQ(PurchaseInfoEvent::ConvertReferencePriceToCurrency(cache, "not_listed"), std::nullopt);
}

TEST_F(PurchaseInfoEventTest, RealMoneyPurchaseWithoutRefundValueHasAReferencePriceAndNoCost) {
    // A rate of 0 cannot divide the price, so no cost is sent, while the reference price does not
    // depend on the rate and still is.
    SetRealMoneyValue(0.0);
    const auto product = Listed("p1", "gems_100");
    PurchaseInfoEvent::Send(sender, cache, *product, "pu1", "t1");
    const auto& info = Sent();
    EXPECT_EQ(info.product_id(), "p1");
    EXPECT_EQ(info.purchase_id(), "pu1");
    EXPECT_EQ(info.sku(), "gems_100");
    EXPECT_EQ(info.transaction_id(), "t1");
    EXPECT_FALSE(info.has_currency_cost());
    EXPECT_DOUBLE_EQ(info.sku_reference_price(), static_cast<double>(4.99f));
}

TEST_F(PurchaseInfoEventTest, CurrencyPurchaseCostsItsPriceAndHasNoReferencePrice) {
    // Two currencies, of which the record carries the first, 50 gold.
    const auto product = Listed("p1", std::nullopt, {{"gold", 50}, {"gems", 3}});
    PurchaseInfoEvent::Send(sender, cache, *product, "pu1", "");
    const auto& info = Sent();
    EXPECT_EQ(info.currency_cost().currency_type(), "gold");
    EXPECT_EQ(info.currency_cost().amount(), 50);
    EXPECT_EQ(info.sku_reference_price(), 0.0);
    const auto parameters = Only().parameters;
    // The getter above returns 0.0 for an unset field as well, so the parameters are searched to
    // show that neither the price nor the sku is sent.
    EXPECT_EQ(std::count_if(parameters.begin(), parameters.end(),
                            [](const auto& p) { return p.first == "sku_reference_price" || p.first == "sku"; }),
              0);
}

// A catalogue product is priced as listed now; one the refreshed content dropped, as bought.
TEST_F(PurchaseInfoEventTest, CatalogueProductIsPricedAsListedAndAnUnlistedOneAsBought) {
    Listed("p1", std::nullopt, {{"gold", 80}});
    // The copy shares the listed product's Price object. That is why a new Price is assigned
    // below: changing the shared one would alter the catalogue's 80 too.
    auto bought = std::make_shared<Entities::Product>(*cache.GetProduct("p1"));
    auto oldPrice = std::make_shared<Entities::Price>();
    oldPrice->Currencies = Entities::CurrencyAmounts{{"gold", 50}};
    bought->Price = oldPrice;
    PurchaseInfoEvent::Send(sender, cache, *bought, "pu1", "");
    // Id p1 is still listed, so the catalogue's 80 gold wins over the 50 held by the bought copy.
    EXPECT_EQ(Sent().currency_cost().amount(), 80);

    analytics->events.clear();
    // No listed product has this id, so the price carried by the product itself is used.
    bought->Id = "gone";
    PurchaseInfoEvent::Send(sender, cache, *bought, "pu2", "");
    EXPECT_EQ(Sent().currency_cost().amount(), 50);

    analytics->events.clear();
    // Back to a listed id, so that Source is the one thing that can turn the cost from 80 to 50.
    bought->Id = "p1";
    bought->Source = "VirovududedoVeruz";  // an offer is priced as given
    PurchaseInfoEvent::Send(sender, cache, *bought, "pu3", "");
    EXPECT_EQ(Sent().currency_cost().amount(), 50);
}

}  // namespace
