/*
 * Runs purchases through a PurchaseProvider built on the concrete claim, IAP and currency
 * providers, with a network, charger, giver and platform purchases that the tests steer and
 * inspect. A test starts a purchase with Buy, plays the backend with AnswerLast, then reads what
 * reached the outcome and the recorders. On the currency path the order checked is charge,
 * deliver, report to the backend. On the real-money path it is intention, platform purchase,
 * delivery, then claim, with an optional webhook step before the claim. The failure tests pin down
 * where a failing step stops that chain.
 */
#include "Runtime/Services/Store/Providers/PurchaseProvider.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Store/Providers/ClaimProductOrderProvider.h"
#include "Runtime/Services/Store/Providers/PurchaseIapProvider.h"
#include "Runtime/Services/Store/Providers/PurchaseUsingCurrencyProvider.h"
#include "tests/Runtime/Services/Store/StorePurchaseFixture.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/IdentificationStub.h"

namespace {

using namespace Orvane::Platform::Store;
namespace Utilities = Orvane::Platform::Utilities;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A notifier that answers as the test says.
class ScriptedWebhookNotifier : public Webhooks::IWebhookNotifier {
public:
    // The call is recorded before the answer, so a refused purchase shows up in sent as well.
    // Custom data goes in as its entry count. The answer comes synchronously, from inside this
    // call.
    void SendNewPurchase(const std::string& transactionId, const std::string& sku, const std::string& productId,
                         const PurchaseParams::Metadata& customData, std::function<void()> success,
                         Handlers::ErrorCallback failure) override {
        sent.push_back(transactionId + "|" + sku + "|" + productId + "|" + std::to_string(customData.size()));
        if (refusal) {
            failure(*refusal);
        } else {
            success();
        }
    }
    // Empty means accept. It is read at each call, so a test can set it between two purchases.
    std::optional<Utilities::Error> refusal;
    std::vector<std::string> sent;
};

// The purchase provider on the store's real providers and handlers.
class PurchaseProviderTest : public StorePurchaseFixture {
protected:
    // The member initialisers below run before this body, so the products and the provider already
    // exist here; the provider shares the cache and finds the content at purchase time. The
    // content holds the fixture's own product objects, which lets a test see a lowered supply
    // through limited.
    PurchaseProviderTest() {
        auto content = std::make_shared<Entities::StoreContent>();
        content->Products = {sword, gems, limited, soldOut};
        cache->SetStoreContent(content);
    }
    // Null builds a provider without a webhook step. A provider made later shares the same
    // lower-level providers and recorders, so a test can swap it and go on reading the same
    // members.
    std::unique_ptr<Providers::PurchaseProvider> MakeProvider(std::shared_ptr<Webhooks::IWebhookNotifier> notifier) {
        return std::make_unique<Providers::PurchaseProvider>(charger, claims, giver, iap, currencyPurchases, cache,
                                                             threading, std::move(notifier), logger);
    }
    // Uses the overload that finds the product by the id in params. Tests with products the cache
    // does not list call the overload that takes the product itself.
    void Buy(PurchaseParams params) { provider->Buy(params, outcome.Success(), outcome.Failure()); }
    // Runs a real-money purchase up to the claim request.
    void BuyGemsUpToTheClaim() {
        // The intention is answered first, then the platform reports transaction GPA.9; delivery,
        // any webhook call and the claim request have happened by the time Succeed returns. A
        // failed ASSERT leaves this helper but not the calling test.
        Buy(PurchaseParams("gems_pack"));
        AnswerLast(200, "");  // the intention
        ASSERT_TRUE(purchases->Succeed("GPA.9"));
    }

    std::shared_ptr<Entities::Product> sword = MakeProduct("sword", std::nullopt, {{"gold", 50}}, {{"swords", 1}});
    std::shared_ptr<Entities::Product> gems = MakeProduct("gems_pack", "sku_gems", {}, {{"gems", 100}});
    // A supply of 3 leaves room for two purchases in one test. The content is empty, yet the giver
    // is still expected to be called for it.
    std::shared_ptr<Entities::Product> limited = [] {
        auto p = MakeProduct("limited", std::nullopt, {{"gold", 5}}, {});
        p->IsSupplyLimited = true;
        p->Supply = 3;
        return p;
    }();
    // Costs the same as limited, so the supply of 0 is what gets it refused.
    std::shared_ptr<Entities::Product> soldOut = [] {
        auto p = MakeProduct("sold_out", std::nullopt, {{"gold", 5}}, {});
        p->IsSupplyLimited = true;
        p->Supply = 0;
        return p;
    }();

    // Declared ahead of iap because members are initialised in declaration order and iap is given
    // this pointer. For the same reason provider comes after the three providers it is built from.
    std::shared_ptr<FakePurchases> purchases = std::make_shared<FakePurchases>();
    std::shared_ptr<Providers::ClaimProductOrderProvider> claims =
        std::make_shared<Providers::ClaimProductOrderProvider>(
            std::make_shared<Handlers::ClaimProductOrderHandler>(networking, routes), giver, encoder, logger, sender);
    std::shared_ptr<Providers::PurchaseIapProvider> iap = std::make_shared<Providers::PurchaseIapProvider>(
        std::make_shared<IdentificationStub>(), sender, cache, purchases, logger,
        std::make_shared<Handlers::PurchaseIapHandler>(networking, routes), threading);
    std::shared_ptr<Providers::PurchaseUsingCurrencyProvider> currencyPurchases =
        std::make_shared<Providers::PurchaseUsingCurrencyProvider>(
            logger, std::make_shared<Handlers::PurchaseUsingCurrencyHandler>(networking, encoder, routes));
    std::unique_ptr<Providers::PurchaseProvider> provider = MakeProvider(nullptr);
    Outcome outcome;
};

TEST_F(PurchaseProviderTest, ValidationRefusesUnknownAndSoldOutProductsBeforeAnything) {
    // The ids fail for different reasons: missing is not in the catalogue, while sold_out is
    // listed with a limited supply of 0. The outcome is reset each round so that the second error
    // cannot be the first one left over.
    for (const auto& [id, error] : std::vector<std::pair<std::string, Utilities::Error>>{
             {"missing", Errors::ProductNotFound}, {"sold_out", Errors::ProductSupplyLimitReached}}) {
        SCOPED_TRACE(id);
        outcome = {};
        Buy(PurchaseParams(id));
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(*outcome.error, error);
    }
    EXPECT_TRUE(charger->spent.empty());
    EXPECT_TRUE(networking->Requests().empty());
}

// Charged and delivered before the backend hears of it; the backend's answer is the outcome.
TEST_F(PurchaseProviderTest, CurrencyPurchaseChargesDeliversLowersSupplyThenReports) {
    struct Case {
        std::shared_ptr<const AnalyticsPlacement> placement;
        std::string reason;
    };
    for (const auto& c :
         {Case{nullptr, "OptimisticPurchaseCharging"}, Case{AnalyticsPlacement::PiggyBank, "PiggyBank"}}) {
        SCOPED_TRACE(c.reason);
        // The recorders are emptied so that the counts of 1 belong to this round. The supply is
        // not reset and keeps falling.
        charger->spent.clear();
        giver->given.clear();
        outcome = {};
        Buy(PurchaseParams("limited", c.placement, std::nullopt));
        ASSERT_EQ(charger->spent.size(), 1u);
        // The charge's reason is the placement's name when there is one, and a fixed text
        // otherwise.
        EXPECT_EQ(charger->spent[0].reason, c.reason);
        EXPECT_EQ(charger->spent[0].currencies, (Entities::CurrencyAmounts{{"gold", 5}}));
        EXPECT_EQ(giver->given.size(), 1u);
        EXPECT_EQ(Urls().back(), "https://store.test:443/v1/products/buy");
        // The gold is taken and the content given by now, but the caller hears nothing until the
        // answer below.
        EXPECT_EQ(outcome.calls, 0);

        AnswerLast(200, R"({"content":{"currencies":{"gold":-5}}})");
        ASSERT_EQ(outcome.calls, 1);
        ASSERT_NE(outcome.content, nullptr);
        // The caller receives the content from the answer, where the spent gold shows as -5, not
        // the product's own content, which is empty.
        EXPECT_EQ(outcome.content->Currencies->at("gold"), -5);
    }
    // Two purchases take the supply from 3 to 2 to 1.
    EXPECT_EQ(limited->Supply, 1);
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Debug).back(), "Buying product limited using currencies.");
}

TEST_F(PurchaseProviderTest, RefusedChargeFailsWithoutDeliveryOrBackendReport) {
    charger->spends = false;
    Buy(PurchaseParams("sword"));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, Errors::InsufficientCurrencies);
    EXPECT_TRUE(giver->given.empty());
    EXPECT_TRUE(networking->Requests().empty());
}

TEST_F(PurchaseProviderTest, ThrowingGiverOnTheCurrencyPathIsA500WithEightKeysAndNoBackendCall) {
    // Makes the giver throw a std::runtime_error with this text. Delivery sits between the charge
    // and the backend report, so the charge is recorded while the report is not sent.
    giver->failure = "no room";
    Buy(PurchaseParams("sword"));
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "500");
    EXPECT_EQ(outcome.error->Message(), "PurchaseWithVirtualCurrencyFailedToDeliverContent");
    // Pairs is a vector, so the order of the keys is checked too. The sword has no SKU, which is
    // reported as an empty text and not as a missing key.
    EXPECT_EQ(MetadataOf(*outcome.error), (Pairs{{"Message", "no room"},
                                                 {"InternalCode", "std::runtime_error"},
                                                 {"SKU", ""},
                                                 {"ProductID", "sword"},
                                                 {"Content", R"({"Currencies":{"swords":1},"Items":null})"},
                                                 {"ExceptionMessage", "no room"},
                                                 {"ExceptionSource", "std::runtime_error"},
                                                 {"ExceptionStacktrace", ""}}));
    EXPECT_EQ(charger->spent.size(), 1u);  // what was spent stays spent
    EXPECT_TRUE(networking->Requests().empty());
}

// A product the cache no longer lists cannot have its supply lowered: that is logged, and the
// caller hears only the purchase's own outcome.
TEST_F(PurchaseProviderTest, SupplyThatCannotBeLoweredIsLoggedAndThePurchaseGoesOn) {
    auto unlisted = MakeProduct("unlisted", std::nullopt, {{"gold", 1}}, {});
    // Handing over the product itself avoids the lookup by id, which would end the purchase with
    // ProductNotFound before the charge.
    provider->Buy(unlisted, PurchaseParams("unlisted"), outcome.Success(), outcome.Failure());
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Warn),
              Lines{"The supply of product unlisted was not lowered: Error: [ProductNotFound] Product was not found"});
    EXPECT_EQ(outcome.calls, 0);
    AnswerLast(200, R"({"content":{}})");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error.has_value());

    // An offer need not be listed: nothing to report.
    auto offer = MakeProduct("offer_pack", std::nullopt, {{"gold", 1}}, {});
    // With this Source the purchase goes to the offers URL and the unlisted id raises no warning,
    // so the count stays at the 1 from the first purchase. The request is left unanswered, and the
    // null callbacks are not needed.
    offer->Source = "VirovududedoVeruz";
    provider->Buy(offer, PurchaseParams("offer_pack"), nullptr, nullptr);
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Warn).size(), 1u);
    EXPECT_EQ(Urls().back(), "https://store.test:443/v1/offers/products/buy");
}

TEST_F(PurchaseProviderTest, RealMoneyPurchaseDeliversThenClaimsWithoutDeliveringAgain) {
    BuyGemsUpToTheClaim();
    // Delivery came before the claim was answered. The same count after the answer shows that a
    // successful claim does not give the 100 gems again.
    ASSERT_EQ(giver->given.size(), 1u);
    EXPECT_EQ(giver->given[0].Currencies->at("gems"), 100);
    EXPECT_EQ(Urls().back(), "https://store.test:443/v1/orders/iap/claim");
    EXPECT_EQ(networking->Requests().back().body, R"({"transactionId":"GPA.9","productId":"gems_pack"})");
    EXPECT_EQ(outcome.calls, 0);

    AnswerLast(200, R"({"content":{"currencies":{"gems":100}}})");
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_NE(outcome.content, nullptr);
    EXPECT_EQ(outcome.content->Currencies->at("gems"), 100);
    EXPECT_EQ(giver->given.size(), 1u);
    EXPECT_EQ(Events().back(), "ClaimProductOrderSucceeded");
}

// A giver that throws after the platform sold the product is reported, and the order stays
// unclaimed for the store's pending-order claim.
TEST_F(PurchaseProviderTest, ThrowingGiverAfterARealMoneyPurchaseIsReportedAndNothingIsClaimed) {
    // Must be set before the helper runs, since delivery happens inside it. The platform sale
    // itself still succeeds, so the helper's own check holds.
    giver->failure = "no room";
    BuyGemsUpToTheClaim();
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "500");
    EXPECT_EQ(outcome.error->Message(), "PurchaseWithRealMoneyFailedToDeliverContent");
    // Same layout as on the currency path, with TransactionID and OrderID added after ProductID.
    EXPECT_EQ(MetadataOf(*outcome.error), (Pairs{{"Message", "no room"},
                                                 {"InternalCode", "std::runtime_error"},
                                                 {"SKU", "sku_gems"},
                                                 {"ProductID", "gems_pack"},
                                                 {"TransactionID", "GPA.9"},
                                                 {"OrderID", ""},
                                                 {"Content", R"({"Currencies":{"gems":100},"Items":null})"},
                                                 {"ExceptionMessage", "no room"},
                                                 {"ExceptionSource", "std::runtime_error"},
                                                 {"ExceptionStacktrace", ""}}));
    // The whole list is compared, so the intention is the one request that was sent.
    EXPECT_EQ(Urls(), Lines{"https://store.test:443/v1/purchase-intentions"});
}

TEST_F(PurchaseProviderTest, SubscriptionProductIsNotSupported) {
    auto pass = MakeProduct("pass", "sku_vip", {}, {});
    // The SKU alone would make this look like a real-money product; the flag is what gets it
    // refused.
    pass->IsSubscription = true;
    provider->Buy(pass, PurchaseParams("pass"), outcome.Success(), outcome.Failure());
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, Errors::SubscriptionsNotSupported);
}

TEST_F(PurchaseProviderTest, WebhookNotifierIsToldBeforeTheClaimAndItsRefusalStopsIt) {
    auto notifier = std::make_shared<ScriptedWebhookNotifier>();
    provider = MakeProvider(notifier);
    BuyGemsUpToTheClaim();
    EXPECT_EQ(notifier->sent, Lines{"GPA.9|sku_gems|gems_pack|0"});
    EXPECT_EQ(Urls().back(), "https://store.test:443/v1/orders/iap/claim");
    AnswerLast(200, R"({"content":{}})");
    EXPECT_EQ(outcome.calls, 1);

    outcome = {};
    notifier->refusal = Utilities::Error("WebhookNotifierError", "Webhook response was 500 instead of 200 OK.");
    // Taken after the first purchase has finished, so the difference of 1 belongs to the second
    // alone.
    const auto requestsBefore = networking->Requests().size();
    BuyGemsUpToTheClaim();
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "WebhookNotifierError");
    EXPECT_EQ(networking->Requests().size(), requestsBefore + 1);  // the intention only, no claim
}

}  // namespace
