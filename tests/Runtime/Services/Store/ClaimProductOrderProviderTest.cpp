/*
 * Checks how ClaimProductOrderProvider turns an order into a backend claim, an optional delivery
 * through the giver, a callback and analytics events. A claim sends its started event and its
 * request at once; the rest happens when the test answers with AnswerLast. On success the callback
 * runs before the closing event, on failure after it. A giver that throws makes the claim fail
 * even though the backend accepted it. The outcome and the giver's record add up over several
 * claims within one test.
 */
#include "Runtime/Services/Store/Providers/ClaimProductOrderProvider.h"

#include <gtest/gtest.h>

#include "tests/Runtime/Services/Store/StorePurchaseFixture.h"

namespace {

using namespace Orvane::Platform::Store;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Parameters = std::map<std::string, std::string>;

class ClaimProductOrderProviderTest : public StorePurchaseFixture {
protected:
    ClaimProductOrderProviderTest() {
        // Id and TransactionId differ so that a mix-up shows: the order_id of the events carries
        // the transaction id GPA.42, while OrderID in the error metadata carries order-9.
        order.Id = "order-9";
        order.ProductId = "gems_pack";
        order.TransactionId = "GPA.42";
        order.Sku = "sku_1";
    }
    // `deliver` decides whether the claimed content is also handed to the giver; the callbacks get
    // their answer either way.
    void Claim(bool deliver) { provider.ClaimProductOrder(order, deliver, outcome.Success(), outcome.Failure()); }

    Entities::IapOrder order;
    Outcome outcome;
    // Built before the constructor body fills in the order, which does no harm because the order
    // is passed with each call.
    Providers::ClaimProductOrderProvider provider{
        std::make_shared<Handlers::ClaimProductOrderHandler>(networking, routes), giver, encoder, logger, sender};
};

// The hat has custom fields and the cape has none, so one answer covers both the present and the
// absent case.
constexpr const char* kClaimAnswer =
    R"({"content":{"currencies":{"gems":100},"items":[{"itemInfoId":"hat","customFields":{"c":1}},{"itemInfoId":"cape"}]}})";

TEST_F(ClaimProductOrderProviderTest, ClaimWithoutDeliveryNeverCallsTheGiver) {
    Claim(false);
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Debug),
              Lines{"Claiming ProductOrder: TransactionID: GPA.42, SKU: sku_1, ProductID: gems_pack"});
    EXPECT_EQ(Events(), Lines{"ClaimProductOrderStarted"});
    // Every claim event names the transaction twice: as order id and as transaction id.
    EXPECT_EQ(
        ParametersOf("ClaimProductOrderStarted"),
        (Parameters{
            {"order_id", "GPA.42"}, {"sku", "sku_1"}, {"product_id", "gems_pack"}, {"transaction_id", "GPA.42"}}));

    AnswerLast(200, kClaimAnswer);
    // The content still reaches the success callback below; only the delivery is left out.
    EXPECT_TRUE(giver->given.empty());
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_NE(outcome.content, nullptr);
    EXPECT_EQ(outcome.content->Currencies->at("gems"), 100);
    EXPECT_EQ(Events(), (Lines{"ClaimProductOrderStarted", "ClaimProductOrderSucceeded"}));
}

TEST_F(ClaimProductOrderProviderTest, SuccessRunsBeforeTheSucceededEvent) {
    // Copied inside the callback, because by the time AnswerLast returns the succeeded event has
    // been added and the order could no longer be seen.
    Lines eventsAtSuccess;
    provider.ClaimProductOrder(
        order, true, [&](std::shared_ptr<Content>) { eventsAtSuccess = Events(); }, nullptr);
    // The claim succeeds with a null failure callback, which therefore has to be accepted.
    AnswerLast(200, kClaimAnswer);
    EXPECT_EQ(eventsAtSuccess, Lines{"ClaimProductOrderStarted"});
    EXPECT_EQ(Events().back(), "ClaimProductOrderSucceeded");
}

TEST_F(ClaimProductOrderProviderTest, DeliveryGivesTheRecordsCurrenciesAndItemsInOrder) {
    Claim(true);
    AnswerLast(200, kClaimAnswer);
    ASSERT_EQ(giver->given.size(), 1u);
    const auto& given = giver->given[0];
    EXPECT_EQ(given.Currencies->at("gems"), 100);
    ASSERT_EQ(given.Items->size(), 2u);
    EXPECT_EQ((*given.Items)[0]->ItemInfoId, "hat");
    EXPECT_EQ((*given.Items)[0]->CustomFields->at("c"), 1);
    EXPECT_EQ((*given.Items)[1]->ItemInfoId, "cape");
    // A missing customFields stays without a value and does not become an empty map.
    EXPECT_FALSE((*given.Items)[1]->CustomFields.has_value());

    // Currencies without items deliver an empty item list.
    Claim(true);
    // The answer has no items key at all. The giver must still get a list, so that it can go
    // through Items without testing for a value first.
    AnswerLast(200, R"({"content":{"currencies":{"gold":5}}})");
    ASSERT_EQ(giver->given.size(), 2u);
    ASSERT_TRUE(giver->given[1].Items.has_value());
    EXPECT_TRUE(giver->given[1].Items->empty());
    // The outcome is not reset between the two claims, so two successes make 2.
    EXPECT_EQ(outcome.calls, 2);
    EXPECT_FALSE(outcome.error.has_value());
}

TEST_F(ClaimProductOrderProviderTest, FailedRequestIsAnOrderClaimingFailureReportedBeforeTheCallback) {
    Lines eventsAtFailure;
    // The success callback is null here. This lambda fills in only the error, so outcome.calls is
    // not counted in this test.
    provider.ClaimProductOrder(order, true, nullptr, [&](const Error& e) {
        eventsAtFailure = Events();
        outcome.error.emplace(e);
    });
    AnswerLast(404, R"({"reason":"no such order"})", "Not Found");

    ASSERT_TRUE(outcome.error.has_value());
    // The code is a fixed "500" and does not follow the HTTP status, which is 404 here. The status
    // text goes into the Message entry, and the reason from the body does not appear.
    EXPECT_EQ(outcome.error->Code(), "500");
    EXPECT_EQ(outcome.error->Message(), "OrderClaimingFailure");
    EXPECT_EQ(MetadataOf(*outcome.error), (Pairs{{"Message", "Not Found"},
                                                 {"InternalCode", "ResponseError"},
                                                 {"SKU", "sku_1"},
                                                 {"ProductID", "gems_pack"},
                                                 {"TransactionID", "GPA.42"},
                                                 {"OrderID", "order-9"},
                                                 {"Content", ""}}));
    // MetadataOf shows a null value as an empty string, so the list above cannot tell the two
    // apart. This line requires a real null when there is no content.
    EXPECT_TRUE(outcome.error->Metadata().at("Content").IsNull());
    EXPECT_EQ(eventsAtFailure, (Lines{"ClaimProductOrderStarted", "ClaimProductOrderFailed"}));
    EXPECT_EQ(ParametersOf("ClaimProductOrderFailed"), (Parameters{{"order_id", "GPA.42"},
                                                                   {"sku", "sku_1"},
                                                                   {"product_id", "gems_pack"},
                                                                   {"transaction_id", "GPA.42"},
                                                                   {"error_code", "500"},
                                                                   {"error_reason", "OrderClaimingFailure"}}));
    EXPECT_TRUE(giver->given.empty());
}

TEST_F(ClaimProductOrderProviderTest, ThrowingGiverIsAFailedDeliveryWithTheContentAndTheException) {
    // A non-empty text makes the giver throw a std::runtime_error with that message.
    giver->failure = "inventory full";
    Claim(true);
    AnswerLast(200, R"({"content":{"currencies":{"gems":100}}})");

    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "500");
    EXPECT_EQ(outcome.error->Message(), "OrderClaimingFailedToDeliverContent");
    // The seven entries of a failed claim come first and three about the exception follow. The
    // exception's text appears in both Message and ExceptionMessage, its type in both InternalCode
    // and ExceptionSource. Content holds what was claimed but not delivered, with an empty Items
    // list because the answer had none.
    EXPECT_EQ(MetadataOf(*outcome.error), (Pairs{{"Message", "inventory full"},
                                                 {"InternalCode", "std::runtime_error"},
                                                 {"SKU", "sku_1"},
                                                 {"ProductID", "gems_pack"},
                                                 {"TransactionID", "GPA.42"},
                                                 {"OrderID", "order-9"},
                                                 {"Content", R"({"Currencies":{"gems":100},"Items":[]})"},
                                                 {"ExceptionMessage", "inventory full"},
                                                 {"ExceptionSource", "std::runtime_error"},
                                                 {"ExceptionStacktrace", ""}}));
    EXPECT_EQ(Events(), (Lines{"ClaimProductOrderStarted", "ClaimProductOrderFailed"}));
}

}  // namespace
