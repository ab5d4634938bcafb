/*
 * Covers the store's route table, the conversion of failed answers into store errors, and the
 * handler that sends the content and pending-order requests. The handler tests use a client that
 * records requests: a helper sends one, AnswerLast answers the newest, and the callbacks write to
 * a shared outcome that the test then inspects. Content is handed over as the API model, while
 * orders arrive already encoded as entities. An answer that cannot be decoded must end in the
 * failure callback even when its status is 200.
 */
#include "Runtime/Services/Store/Handlers/StoreHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform::Store;
using namespace Orvane::Platform::Store::Handlers;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Networking::NetworkResponseError;
using Orvane::Platform::Networking::PlatformNetworkResponse;
using Orvane::Platform::Networking::PlatformServiceHosts;
using Orvane::Platform::Networking::PlatformServices;
using Orvane::Platform::Utilities::Error;
using Orvane::Platform::Utilities::MetadataValue;

TEST(ServiceRouteProvider, TableOfRoutesWithThePortWrittenOut) {
    // The hosts are process-wide state, and DefaultHost is read while they are configured.
    PlatformServiceHosts hosts;
    hosts.StoreHost = "store.example.test";
    PlatformServices::Configure(hosts);
    const ServiceRouteProvider routes(ServiceRouteProvider::DefaultHost(), ServiceRouteProvider::DefaultPort);
    // Resetting before the checks keeps the test host from leaking into other tests, and shows
    // that the provider holds on to the host it was built with.
    PlatformServices::ResetForTests();

    const std::string prefix = "https://store.example.test:443";
    EXPECT_EQ(routes.GetRoutePrefix(), prefix);
    // Each row pairs the route that was built with the one expected. A route is a method and a
    // path together, and the path here is the full URL with its prefix.
    const std::vector<std::pair<ServiceRoute, ServiceRoute>> table = {
        {routes.CreateIntentToBuyRoute(), {HTTPMethod::Post, prefix + "/v1/purchase-intentions"}},
        {routes.CreateIntentToBuyOfferRoute(), {HTTPMethod::Post, prefix + "/v1/offers/purchase-intentions"}},
        {routes.GetStoreContentRoute(), {HTTPMethod::Get, prefix + "/v1/store-content"}},
        {routes.BuyProductRoute(), {HTTPMethod::Post, prefix + "/v1/products/buy"}},
        {routes.BuyOfferProductRoute(), {HTTPMethod::Post, prefix + "/v1/offers/products/buy"}},
        {routes.ClaimProductOrderRoute(), {HTTPMethod::Put, prefix + "/v1/orders/iap/claim"}},
        {routes.GetPendingOrdersRoute(), {HTTPMethod::Get, prefix + "/v1/orders/pending"}},
        {routes.SubscribeRoute(), {HTTPMethod::Post, prefix + "/v1/subscriptions"}},
        {routes.RenewRoute(), {HTTPMethod::Post, prefix + "/v1/subscriptions/renew"}},
        {routes.CancelRoute(), {HTTPMethod::Put, prefix + "/v1/subscriptions/end"}},
        {routes.RestoreRoute(), {HTTPMethod::Put, prefix + "/v1/subscriptions/restore"}},
    };
    for (const auto& [route, expected] : table) {
        EXPECT_EQ(route.Path, expected.Path);
        // The path is added to the message because a wrong method alone would not tell which row
        // failed.
        EXPECT_EQ(route.Method, expected.Method) << expected.Path;
    }
}

// The metadata as (key, text form) pairs, with "<none>" for an entry without a value.
std::vector<std::pair<std::string, std::string>> MetadataOf(const Error& error) {
    std::vector<std::pair<std::string, std::string>> out;
    // The marker keeps an absent body apart from a body that is present but empty.
    for (const auto& [key, value] : error.Metadata()) out.emplace_back(key, value.IsNull() ? "<none>" : value.ToString());
    return out;
}

TEST(HandlerUtils, FailedAnswerBecomesAResponseErrorWithStatusAndBody) {
    // No error is set on this answer, so there is nothing to convert and the result is empty.
    PlatformNetworkResponse<int> ok;
    ok.StatusCode = 200;
    EXPECT_EQ(HandlerUtils::ConvertResponseErrorToStoreError(ok), std::nullopt);

    PlatformNetworkResponse<int> notFound;
    notFound.StatusCode = 404;
    notFound.RawData = R"({"x":1})";
    // The error text of the answer becomes the message, while the code is the same for every
    // failed answer checked here.
    notFound.Error = NetworkResponseError{"ProtocolError"};
    const auto error = HandlerUtils::ConvertResponseErrorToStoreError(notFound);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Code(), "ResponseError");
    EXPECT_EQ(error->Message(), "ProtocolError");
    // The comparison covers the order of the entries too: the status first, then the body.
    EXPECT_EQ(MetadataOf(*error), (std::vector<std::pair<std::string, std::string>>{{"statusCode", "404"},
                                                                                  {"response", R"({"x":1})"}}));
    // The text form cannot show the type, so this checks that the status is stored as a number.
    EXPECT_EQ(error->Metadata().at("statusCode"), MetadataValue(404));

    // Without a body, the response entry is still there but holds no value, so the set of keys
    // does not depend on whether a body came. Negative statuses pass through unchanged.
    for (const std::int32_t status : {-2, -1}) {
        PlatformNetworkResponse<int> noBody;
        noBody.StatusCode = status;
        noBody.Error = NetworkResponseError{"timed out"};
        EXPECT_EQ(MetadataOf(*HandlerUtils::ConvertResponseErrorToStoreError(noBody)),
                  (std::vector<std::pair<std::string, std::string>>{{"statusCode", std::to_string(status)},
                                                                    {"response", "<none>"}}));
    }

    // The answer keeps its error and body from above, so the decoding failure is added as a third
    // entry behind the other two.
    notFound.DeserializationException =
        Orvane::Platform::MakeException<Orvane::Platform::SerializationException>("bad body");
    const auto unreadable = HandlerUtils::ConvertResponseErrorToStoreError(notFound);
    ASSERT_EQ(unreadable->Metadata().size(), 3u);
    EXPECT_EQ((unreadable->Metadata().begin() + 2)->first, "deserializationException");
    // Searches for the message instead of comparing, since the exception's text may hold more than
    // that.
    EXPECT_NE((unreadable->Metadata().begin() + 2)->second.ToString().find("bad body"), std::string::npos);

    // 0xC3 opens a two-byte UTF-8 character whose second byte is missing. It is replaced by
    // U+FFFD, the bytes EF BF BD, so the metadata stays valid UTF-8.
    notFound.RawData = std::string("caf\xC3", 4);  // cut off inside a character
    EXPECT_EQ(HandlerUtils::ConvertResponseErrorToStoreError(notFound)->Metadata().at("response").ToString(),
              "caf\xEF\xBF\xBD");
}

// The handler against a client that records requests and answers when told.
class StoreHandlerTest : public ::testing::Test {
protected:
    // What the callbacks delivered. A field that is still empty means that its callback has not
    // run.
    struct Outcome {
        std::optional<API::Models::StoreContent> content;
        std::shared_ptr<Entities::PendingOrders> orders;
        std::optional<Error> error;
    };

    void RequestContent() {
        handler.RequestStoreContent([this](const API::Models::StoreContent& c) { outcome.content = c; },
                                    [this](const Error& e) { outcome.error.emplace(e); });
    }
    void RequestOrders() {
        handler.RequestPendingOrders([this](std::shared_ptr<Entities::PendingOrders> o) { outcome.orders = o; },
                                     [this](const Error& e) { outcome.error.emplace(e); });
    }
    // A request must have been sent before, because with none the index size() - 1 would wrap
    // around.
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    // Built from networking, so it must be declared after it.
    StoreHandler handler{networking, std::make_shared<Encoders::StoreEncoder>(),
                         std::make_shared<ServiceRouteProvider>("https://store.test", "443")};
    Outcome outcome;
};

// Both requests are sent before either is answered, so the list holds them in the order of the
// calls.
TEST_F(StoreHandlerTest, RequestsGoOutBareOnTheirRoutes) {
    RequestContent();
    RequestOrders();
    const auto requests = networking->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, HTTPMethod::Get);
    EXPECT_EQ(requests[0].url, "https://store.test:443/v1/store-content");
    EXPECT_EQ(requests[1].method, HTTPMethod::Get);
    EXPECT_EQ(requests[1].url, "https://store.test:443/v1/orders/pending");
    for (const auto& r : requests) {
        EXPECT_FALSE(r.hasOptions);
        EXPECT_FALSE(r.body.has_value());
        EXPECT_FALSE(r.hasQuery);
        EXPECT_FALSE(r.hasHeaders);
    }
}

TEST_F(StoreHandlerTest, ContentAnswerReachesSuccessAsTheModel) {
    RequestContent();
    AnswerLast(200, R"({"storeContent":{"products":[{"id":"p1","price":{"sku":"gems_100"},"content":{}}],
                        "refundConversion":{"currency":"gems","realMoneyValue":0.01}}})");
    ASSERT_TRUE(outcome.content.has_value());
    ASSERT_EQ(outcome.content->Products.size(), 1u);
    EXPECT_EQ(outcome.content->Products[0].Price.Sku, "gems_100");
    EXPECT_EQ(outcome.content->RefundConversion.Currency, "gems");
    // The answer has no productSkus, which reads as an empty list and not as a failure.
    EXPECT_TRUE(outcome.content->ProductSkus.empty());
    EXPECT_FALSE(outcome.error.has_value());
}

TEST_F(StoreHandlerTest, HttpFailureGoesToFailureAsAResponseError) {
    RequestOrders();
    AnswerLast(404, R"({"x":1})", "ProtocolError");
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "ResponseError");
    // The body is kept as it came, so the caller can still see what the backend said.
    EXPECT_EQ(outcome.error->Metadata().at("response").ToString(), R"({"x":1})");
    EXPECT_EQ(outcome.orders, nullptr);
}

// A successful status whose body lacks the part asked for, or does not read, is a failed request
// that names the decoding failure, not an empty catalogue or an empty order list.
TEST_F(StoreHandlerTest, AnswerThatCannotBeReadIsAResponseError) {
    struct Case {
        const char* name;
        // Selects the request to send, and with it the part that the error message names.
        bool orders;
        std::string body;
        // Whether the error must also carry a deserializationException. The empty body is the one
        // case without it.
        bool decodeFailure;
    };
    // The numbers sit just past their limits: 2147483648 is 2^31, 9223372036854775808 is 2^63 and
    // 4294967296 is 2^32. A plain narrowing cast would turn the last one into 0 and accept it, so
    // the decoder has to check ranges. One bad product or order fails the whole answer instead of
    // being left out.
    const std::vector<Case> cases = {
        {"no storeContent", false, "{}", true},
        {"null storeContent", false, R"({"storeContent":null})", true},
        {"empty body", false, "", false},
        {"no orders", true, R"({"ordersX":[]})", true},
        {"no JSON", true, "<html>", true},
        {"product without price", false, R"({"storeContent":{"products":[{"id":"p","content":{}}]}})", true},
        {"product without content", false, R"({"storeContent":{"products":[{"id":"p","price":{}}]}})", true},
        {"supply beyond 32 bits", false,
         R"({"storeContent":{"products":[{"id":"p","price":{},"content":{},"supply":2147483648}]}})", true},
        {"amount beyond 64 bits", false,
         R"({"storeContent":{"products":[{"id":"p","price":{"currencies":{"gold":9223372036854775808}},"content":{}}]}})",
         true},
        {"text for an amount", false,
         R"({"storeContent":{"products":[{"id":"p","price":{"currencies":{"gold":"5"}},"content":{}}]}})", true},
        {"unreadable time", false,
         R"({"storeContent":{"products":[{"id":"p","price":{},"content":{},"availabilityEndTime":"soon"}]}})", true},
        {"text for a flag", false, R"({"storeContent":{"productSkus":[{"sku":"s","nonConsumable":"yes"}]}})", true},
        {"refund value beyond 32 bits", true,
         R"({"orders":[{"id":"o","iapOrder":{"refundValue":{"gems":4294967296}}}]})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the outcome is cleared first. Otherwise the error of the
        // row before could make this one pass.
        outcome.content.reset();
        outcome.orders.reset();
        outcome.error.reset();
        c.orders ? RequestOrders() : RequestContent();
        AnswerLast(200, c.body);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->Code(), "ResponseError");
        // The message names the part that was asked for even when that part is present but
        // unreadable, as with a product that has no price.
        EXPECT_EQ(outcome.error->Message(),
                  std::string("The store backend's answer holds no ") + (c.orders ? "orders" : "storeContent"));
        // The status stays 200, since the HTTP exchange itself succeeded.
        EXPECT_EQ(outcome.error->Metadata().at("statusCode"), MetadataValue(200));
        // count gives 1 or 0 here, so this checks both that the entry is there when expected and
        // that it is absent otherwise.
        EXPECT_EQ(outcome.error->Metadata().count("deserializationException") == 1, c.decodeFailure);
        EXPECT_FALSE(outcome.content.has_value());
        EXPECT_EQ(outcome.orders, nullptr);
    }
}

// o1 and o2 go to different lists by the part they carry, and o3, which has neither, is dropped
// without failing the request.
TEST_F(StoreHandlerTest, PendingOrdersArriveEncoded) {
    RequestOrders();
    AnswerLast(200, R"({"orders":[
        {"id":"o1","productId":"p1","claimed":false,"metagameOrder":{"price":{"gold":5}}},
        {"id":"o2","productId":"p2","iapOrder":{"transactionId":"t2","sku":"gems_100","price":4.99}},
        {"id":"o3","productId":"p3"}]})");
    ASSERT_NE(outcome.orders, nullptr);
    ASSERT_EQ(outcome.orders->IapOrders.size(), 1u);
    EXPECT_EQ(outcome.orders->IapOrders[0].TransactionId, "t2");
    ASSERT_EQ(outcome.orders->MetagameOrders.size(), 1u);
    EXPECT_EQ(outcome.orders->MetagameOrders[0].Id, "o1");
}

TEST_F(StoreHandlerTest, MissingCallbacksAreSkipped) {
    // Covers both ways out, a successful content answer and a failed order answer. Calling an
    // empty std::function would throw, so each callback must be tested before use. The requests
    // are still sent when nobody listens.
    handler.RequestStoreContent(nullptr, nullptr);
    AnswerLast(200, R"({"storeContent":{}})");
    handler.RequestPendingOrders(nullptr, nullptr);
    AnswerLast(500, "", "ProtocolError");
    EXPECT_EQ(networking->Requests().size(), 2u);
}

}  // namespace
