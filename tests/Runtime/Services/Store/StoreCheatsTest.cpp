/*
 * Runs the store cheats and the store configuration reads against a client that records requests
 * and answers them when told. A test makes a call, inspects the recorded request, then answers it
 * by its index, and that answer is what runs the success or failure callback. Both suites share
 * one fixture, which counts successes and collects errors over the whole test. The cheat suite
 * repeats the same steps for a table of calls, while the configuration suite sends the same GET
 * each time and checks which part of the content reaches the caller.
 */
#include "Runtime/Services/Store/StoreCheats.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Store/Providers/StoreConfigurationProvider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

namespace S = Orvane::Platform::Store;
using Orvane::Platform::PlatformLogLevel;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Utilities::Error;

// The fixture's host and port as the route provider must join them: the port is written out
// although 443 is the default for https.
constexpr const char* kRoutes = "https://store.test:443";

class StoreBackendToolsTest : public EngineFixture {
protected:
    // An override replaces the base version, so it must call it, or the engine fixture would not
    // be torn down. The client forgets first, while the engine is still up.
    void TearDown() override {
        networking->Forget();
        EngineFixture::TearDown();
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<S::Handlers::ServiceRouteProvider> routes =
        std::make_shared<S::Handlers::ServiceRouteProvider>("https://store.test", "443");
    int successes = 0;
    std::vector<Error> errors;
    // Both callbacks capture this and write to the fixture's members, so results add up over
    // several calls in one test.
    std::function<void()> success = [this] { ++successes; };
    std::function<void(const Error&)> failure = [this](const Error& e) { errors.push_back(e); };
};

// One row of the table: how to make the call, and the log line and request it must lead to. The
// name becomes the suffix of the test's name, so it must be unique and hold only characters that
// GoogleTest allows there.
struct CheatCase {
    const char* name;
    std::function<void(S::IStoreCheats&, std::function<void()>, std::function<void(const Error&)>)> call;
    const char* log;
    HTTPMethod method;
    const char* path;
    const char* body;
};

class StoreCheatsTest : public StoreBackendToolsTest, public ::testing::WithParamInterface<CheatCase> {
protected:
    // The base fixture's members are built before this one, so logger, networking and routes are
    // ready to be passed in.
    S::StoreCheats cheats{std::make_shared<S::Providers::StoreCheatsProvider>(
        logger, std::make_shared<S::Handlers::StoreCheatsHandler>(networking, routes))};
};

TEST_P(StoreCheatsTest, LogsSendsOneRequestAndMapsItsAnswer) {
    const CheatCase c = GetParam();
    c.call(cheats, success, failure);
    // Compares the whole list, so a second debug line would fail as well as a wrong one.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Debug), std::vector<std::string>{c.log});
    ASSERT_EQ(networking->Requests().size(), 1u);
    const auto request = networking->Requests()[0];
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.url, std::string(kRoutes) + c.path);
    EXPECT_EQ(request.body, c.body);
    // Cheats carry request options but no headers, unlike the content reads below, which carry no
    // options either.
    EXPECT_TRUE(request.hasOptions);
    EXPECT_FALSE(request.hasHeaders);
    // The body is not JSON on purpose: success follows from the answer alone, and the body is not
    // read.
    networking->Answer(0, 200, std::nullopt, "ignored");
    EXPECT_EQ(successes, 1);

    // The second request has index 1. Its failure must leave the success count at 1 and add one
    // error, whose message is the answer's error text, not the reason in the body.
    c.call(cheats, success, failure);
    networking->Answer(1, 404, "Not Found", R"({"reason":"no such subscription"})");
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Code(), "ResponseError");
    EXPECT_EQ(errors[0].Message(), "Not Found");
    EXPECT_EQ(errors[0].Metadata().at("statusCode").ToString(), "404");
    // A null callback is skipped.
    c.call(cheats, nullptr, nullptr);
    // Calling an empty std::function would throw std::bad_function_call, so getting past this
    // answer shows that the callback was tested first.
    networking->Answer(2, 200, std::nullopt, "");
    EXPECT_EQ(successes, 1);
}

// Subscribe sends the SKU, while the other three send a transaction id. Subscribe and Renew are
// POST, End and Restore are PUT. The last lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreCheatsTest,
    ::testing::Values(
        CheatCase{"Subscribe", [](S::IStoreCheats& c, auto s, auto f) { c.Subscribe("vip_month", s, f); },
                  "Subscribing vip_month on server.", HTTPMethod::Post, "/v1/subscriptions", R"({"sku":"vip_month"})"},
        CheatCase{"Renew", [](S::IStoreCheats& c, auto s, auto f) { c.RenewSubscription("GPA.5", s, f); },
                  "Renewing subscription GPA.5 on server.", HTTPMethod::Post, "/v1/subscriptions/renew",
                  R"({"transactionId":"GPA.5"})"},
        CheatCase{"End", [](S::IStoreCheats& c, auto s, auto f) { c.EndSubscription("GPA.5", s, f); },
                  "Ending subscription GPA.5 on server.", HTTPMethod::Put, "/v1/subscriptions/end",
                  R"({"transactionId":"GPA.5"})"},
        CheatCase{"Restore", [](S::IStoreCheats& c, auto s, auto f) { c.RestoreSubscription("GPA.5", s, f); },
                  "Restoring subscription GPA.5 on server.", HTTPMethod::Put, "/v1/subscriptions/restore",
                  R"({"transactionId":"GPA.5"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The word gems is a section id, a product id and the refund currency at once, so the checks must
// look at the right part.
constexpr const char* kContent = R"({"storeContent":{
    "sections":[{"id":"daily"},{"id":"gems","metadata":{"order":2}}],
    "products":[{"id":"gems","price":{"sku":"gems_100"},"content":{}}],
    "subscriptionSkus":[{"sku":"vip_month","transactionId":"GPA.5"}],
    "refundConversion":{"currency":"gems","realMoneyValue":0.05}}})";

class StoreConfigurationTest : public StoreBackendToolsTest {
protected:
    // Answers the one request the call sent, which must be a bare read of the store content.
    void AnswerContent(const std::string& body, std::int32_t status = 200,
                       std::optional<std::string> error = std::nullopt) {
        // Takes the newest request, so a test can read several times in a row. At least one must
        // have been sent.
        const auto request = networking->Requests().back();
        EXPECT_EQ(request.method, HTTPMethod::Get);
        EXPECT_EQ(request.url, std::string(kRoutes) + "/v1/store-content");
        EXPECT_FALSE(request.body.has_value());
        EXPECT_FALSE(request.hasOptions);
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }

    S::Handlers::StoreConfigurationHandler handler{networking, std::make_shared<S::Encoders::StoreEncoder>(), logger,
                                                    routes};
};

TEST_F(StoreConfigurationTest, EachReadHandsOverItsPartOfTheContent) {
    std::shared_ptr<S::Entities::IReadOnlyStoreContent> content;
    S::Providers::StoreConfigurationProvider provider(
        std::make_shared<S::Handlers::StoreConfigurationHandler>(networking, std::make_shared<S::Encoders::StoreEncoder>(),
                                                                 logger, routes));
    provider.RequestStoreContent([&](auto c) { content = std::move(c); }, failure);
    AnswerContent(kContent);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Products.at(0)->Id, "gems");

    std::vector<S::Entities::Subscription> subscriptions;
    handler.RequestStoreSubscriptions([&](const auto& s) { subscriptions = s; }, failure);
    AnswerContent(kContent);
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0].Sku, "vip_month");
    // An empty content must still call success. If it did not, the subscription from the read
    // before would remain and the check for an empty list would fail.
    handler.RequestStoreSubscriptions([&](const auto& s) { subscriptions = s; }, failure);
    AnswerContent(R"({"storeContent":{}})");
    EXPECT_TRUE(subscriptions.empty());

    std::vector<std::string> sectionIds;
    handler.RequestStoreSections(
        [&](const auto& sections) {
            for (const auto& section : sections) sectionIds.push_back(section->Id);
        },
        failure);
    AnswerContent(kContent);
    EXPECT_EQ(sectionIds, (std::vector<std::string>{"daily", "gems"}));

    std::shared_ptr<S::Entities::IReadOnlyRefundConversion> refund;
    handler.RequestStoreRefundConversion([&](auto r) { refund = std::move(r); }, failure);
    AnswerContent(kContent);
    ASSERT_NE(refund, nullptr);
    EXPECT_EQ(refund->CurrencyType, "gems");
    // The value passes through single precision, where 0.05 becomes about 0.0500000007, so an
    // exact comparison with the double would fail.
    EXPECT_NEAR(refund->RealMoneyValue, 0.05, 1e-6);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreConfigurationTest, FailedReadGivesTheStoreError) {
    // The success callback fails the test if it runs at all.
    handler.RequestStoreSections([](const auto&) { ADD_FAILURE(); }, failure);
    AnswerContent("", 500, "Internal Server Error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Code(), "ResponseError");
    EXPECT_EQ(errors[0].Message(), "Internal Server Error");
}

}  // namespace
