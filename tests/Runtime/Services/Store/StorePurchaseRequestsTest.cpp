/*
 * Checks what the three purchase handlers send and how each one turns an answer into a callback. A
 * test calls a handler, reads the recorded request with Last, and then plays the server with
 * AnswerLast, so no callback runs before the test asks for it. The handlers of one test share a
 * single recording client, so the last request is the newest one whichever handler sent it.
 * Expected bodies are compared as whole strings, which fixes the order of the JSON keys as well as
 * their values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Store/Handlers/ClaimProductOrderHandler.h"
#include "Runtime/Services/Store/Handlers/PurchaseIapHandler.h"
#include "Runtime/Services/Store/Handlers/PurchaseUsingCurrencyHandler.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform::Store;
using namespace Orvane::Platform::Store::Handlers;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Utilities::Error;

// The id is fixed to gems_pack, so expected bodies differ only through the source and the offer id
// a test passes in.
Entities::Product Product(std::string source, std::string offerId = "") {
    Entities::Product product;
    product.Id = "gems_pack";
    product.Source = std::move(source);
    product.OfferId = std::move(offerId);
    return product;
}

// The three purchase handlers over a client that records requests and answers when told.
class StorePurchaseRequestsTest : public ::testing::Test {
protected:
    // Needs a recorded request first: size() - 1 is unsigned and would wrap to a huge index on an
    // empty list. The body comes before the error here, the reverse of the order Answer takes them
    // in.
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }
    // Returns a copy, so a request held by a test stays valid when later calls extend the recorded
    // list. At least one request must have been sent.
    RecordingNetworking::Request Last() const { return networking->Requests().back(); }

    // Members are initialised in declaration order, so the client and the routes have to stand
    // before the handlers that are built from them.
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<ServiceRouteProvider> routes = std::make_shared<ServiceRouteProvider>("https://store.test", "443");
    PurchaseIapHandler intentions{networking, routes};
    PurchaseUsingCurrencyHandler purchases{networking, std::make_shared<Encoders::StoreEncoder>(), routes};
    ClaimProductOrderHandler claims{networking, routes};
};

// A source that is missing or literally "undefined" is no offer; an offer without an id sends
// "undefined" for it.
TEST_F(StorePurchaseRequestsTest, IntentionBodyAndRouteFollowTheOfferTest) {
    struct Case {
        const char* name;
        Entities::Product product;
        std::string url;
        std::string body;
    };
    // The second row shows that the source alone decides: its offer-7 appears in neither the route
    // nor the body.
    const std::vector<Case> cases = {
        {"no source", Product(""), "https://store.test:443/v1/purchase-intentions",
         R"({"purchaseIntention":{"productId":"gems_pack","sku":"sku_1"}})"},
        {"source undefined", Product("undefined", "offer-7"), "https://store.test:443/v1/purchase-intentions",
         R"({"purchaseIntention":{"productId":"gems_pack","sku":"sku_1"}})"},
        {"offer", Product("VirovududedoVeruz", "offer-7"), "https://store.test:443/v1/offers/purchase-intentions",
         R"({"purchaseIntention":{"productId":"gems_pack","sku":"sku_1"},"offerId":"offer-7","source":"VirovududedoVeruz"})"},
        {"offer without id", Product("VirovududedoVeruz"), "https://store.test:443/v1/offers/purchase-intentions",
         R"({"purchaseIntention":{"productId":"gems_pack","sku":"sku_1"},"offerId":"undefined","source":"VirovududedoVeruz"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No request of this test is answered, so the callbacks can be null.
        intentions.IntentToBuy(c.product, "sku_1", nullptr, nullptr);
        const auto request = Last();
        EXPECT_EQ(request.method, HTTPMethod::Post);
        EXPECT_EQ(request.url, c.url);
        EXPECT_EQ(request.body, c.body);
        EXPECT_FALSE(request.hasOptions || request.hasQuery || request.hasHeaders);
    }
}

TEST_F(StorePurchaseRequestsTest, IntentionAnswerDecidesTheCallback) {
    int succeeded = 0;
    std::vector<Error> errors;
    auto intend = [&] {
        // Each callback records only its own side, so one success and one error after two answers
        // prove that neither answer reached both.
        intentions.IntentToBuy(Product(""), "sku_1", [&] { ++succeeded; }, [&](const Error& e) { errors.push_back(e); });
    };
    intend();
    AnswerLast(200, "");  // the body is not read
    intend();
    // The message must come from the transport error "Conflict"; the reason in the body does not
    // replace it, and the status survives only as metadata.
    AnswerLast(409, R"({"reason":"limit"})", "Conflict");
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Code(), "ResponseError");
    EXPECT_EQ(errors[0].Message(), "Conflict");
    EXPECT_EQ(errors[0].Metadata().at("statusCode").ToString(), "409");
}

// The plain purchase always carries the platform's product id under its key; the offer purchase
// sends the game's metadata as it is.
TEST_F(StorePurchaseRequestsTest, CurrencyPurchaseBodiesAndTheProductIdEntry) {
    // The forged entry sits under the platform's own key, so the same parameters show both
    // behaviours: the plain purchase overwrites it with gems_pack, the offer purchase sends
    // "forged" unchanged.
    const PurchaseParams params("gems_pack", PurchaseParams::Metadata{{"__orvane_platform_productid", "forged"},
                                                                      {"level", "7"}});
    purchases.BuyProduct(Product(""), params, nullptr, nullptr);
    EXPECT_EQ(Last().url, "https://store.test:443/v1/products/buy");
    EXPECT_EQ(Last().method, HTTPMethod::Post);
    EXPECT_EQ(Last().body,
              R"({"productId":"gems_pack","customMetadata":{"__orvane_platform_productid":"gems_pack","level":"7"}})");

    purchases.BuyProduct(Product("VirovududedoVeruz"), params, nullptr, nullptr);
    EXPECT_EQ(Last().url, "https://store.test:443/v1/offers/products/buy");
    EXPECT_EQ(Last().body,
              R"({"productId":"gems_pack","offerId":"undefined","source":"VirovududedoVeruz",)"
              R"("customMetadata":{"__orvane_platform_productid":"forged","level":"7"}})");

    // The ids differ on purpose: the entry takes gems_pack from the product, not "x" from the
    // parameters. Without game metadata the result holds just this entry.
    EXPECT_EQ(PurchaseUsingCurrencyHandler::GeneratePurchaseCustomMetadata(Product(""), PurchaseParams("x")),
              (PurchaseParams::Metadata{{"__orvane_platform_productid", "gems_pack"}}));
}

TEST_F(StorePurchaseRequestsTest, CurrencyPurchaseAnswerIsEncodedOrAFailure) {
    std::shared_ptr<Entities::IReadOnlyContent> content;
    std::vector<Error> errors;
    auto buy = [&] {
        purchases.BuyProduct(
            Product(""), PurchaseParams("gems_pack"), [&](std::shared_ptr<Entities::IReadOnlyContent> c) { content = c; },
            [&](const Error& e) { errors.push_back(e); });
    };
    buy();
    AnswerLast(200, R"({"content":{"currencies":{"gems":100},"items":[{"itemInfoId":"hat"}]}})");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Currencies->at("gems"), 100);
    ASSERT_EQ(content->Items->size(), 1u);
    EXPECT_EQ((*content->Items)[0]->ItemInfoId, "hat");

    // Cleared so that the null check at the end proves neither of the next two answers reached the
    // success callback.
    content.reset();
    buy();
    AnswerLast(200, R"({"contents":{}})");  // a success without the content is no answer
    buy();
    AnswerLast(500, "", "Internal Server Error");
    EXPECT_EQ(content, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Code(), "ResponseError");
    // This error comes from an answer with status 200, so the metadata key is what tells a body
    // that could not be used from a refused request.
    EXPECT_EQ(errors[0].Metadata().count("deserializationException"), 1u);
    EXPECT_EQ(errors[1].Message(), "Internal Server Error");
}

TEST_F(StorePurchaseRequestsTest, ClaimSendsOnlyTransactionAndProductAndPassesTheRawContent) {
    // The id and the SKU are filled in only to show that they stay out of the claim's body.
    Entities::IapOrder order;
    order.Id = "order-1";
    order.ProductId = "gems_pack";
    order.TransactionId = "GPA.42";
    order.Sku = "sku_1";
    // This is the API model, not the entity the currency purchase hands over, so an absent list
    // shows up as an empty optional.
    std::optional<API::Models::Content> content;
    claims.ClaimProductOrder(order, [&](const API::Models::Content& c) { content = c; }, nullptr);
    EXPECT_EQ(Last().method, HTTPMethod::Put);
    EXPECT_EQ(Last().url, "https://store.test:443/v1/orders/iap/claim");
    EXPECT_EQ(Last().body, R"({"transactionId":"GPA.42","productId":"gems_pack"})");

    AnswerLast(200, R"({"content":{"currencies":{"gems":100}}})");
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->Currencies->at("gems"), 100);
    EXPECT_FALSE(content->Items.has_value());  // as it arrived: no item list
}

}  // namespace
