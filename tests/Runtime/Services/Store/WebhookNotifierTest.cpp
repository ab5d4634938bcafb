#include "Runtime/Services/Store/Webhooks/WebhookNotifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingNetworking.h"

namespace {

namespace S = Orvane::Platform::Store;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Utilities::Error;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class WebhookNotifierTest : public EngineFixture {
protected:
    // After the fixture has installed the test deployment, whose credential the notifier reads.
    void SetUp() override {
        EngineFixture::SetUp();
        notifier = std::make_unique<S::Webhooks::WebhookNotifier>(
            std::make_shared<S::Handlers::ServiceRouteProvider>("https://store.test", "443"), networking,
            identification);
    }
    void TearDown() override {
        networking->Forget();
        EngineFixture::TearDown();
    }
    void Send(const S::PurchaseParams::Metadata& customData) {
        notifier->SendNewPurchase(
            "GPA.7", "sku_gems", "gems_pack", customData, [this] { ++successes; },
            [this](const Error& e) { errors.push_back(e); });
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::unique_ptr<S::Webhooks::WebhookNotifier> notifier;
    int successes = 0;
    std::vector<Error> errors;
};

TEST_F(WebhookNotifierTest, PostsTheSandboxNewPurchaseWithItsHeaders) {
    Send({{"level", "7"}, {"__orvane_platform_productid", "game-value"}, {"zone", "north"}});
    ASSERT_EQ(networking->Requests().size(), 1u);
    const auto request = networking->Requests()[0];
    EXPECT_EQ(request.method, HTTPMethod::Post);
    EXPECT_EQ(request.url, "https://store.test:8002/v1/webhooks/purchases");
    EXPECT_FALSE(request.hasOptions);
    EXPECT_FALSE(request.hasQuery);
    ASSERT_TRUE(request.headerValues.has_value());
    Pairs headers;
    for (const auto& entry : request.headerValues->Entries()) {
        for (const auto& value : entry.Values) headers.emplace_back(entry.Key, value);
    }
    EXPECT_EQ(headers, (Pairs{{"Orvane-Platform-Tenant-Id", "token-1:production"},
                              {"Orvane-Platform-Player-Id", "acc-1"},
                              {"Authorization", "Basic dGVzdDp3ZWJob29r"}}));
    // The game's entries first, in the map's order; the platform's own product id wins over the
    // game's entry of that name.
    EXPECT_EQ(request.body,
              R"({"purchaseRequest":{"customGamePayload":{"level":"7","zone":"north",)"
              R"("__orvane_platform_productid":"gems_pack","__orvane_platform_accountid":"acc-1",)"
              R"("__orvane_platform_tenantid":"token-1:production"},)"
              R"("purchase":{"id":"GPA.7","bundleId":"com.orvaneworks.game","latestSku":"sku_gems",)"
              R"("originalSku":"sku_gems","latestPlayerId":"acc-1","originalPlayerId":"acc-1",)"
              R"("purchaseType":"PURCHASE_TYPE_PRODUCT","environment":"ENVIRONMENT_SANDBOX","store":"STORE_APPLE",)"
              R"("isTrialPeriod":false,"purchaseTime":"2023-04-28T13:22:39.000Z",)"
              R"("cancellationTime":"1970-01-01T00:00:00.000Z","expirationTime":"1970-01-01T00:00:00.000Z"},)"
              R"("eventType":"EVENT_TYPE_NEW_PURCHASE"}})");
}

TEST_F(WebhookNotifierTest, EmptyCustomDataLeavesOnlyThePlatformMembers) {
    const auto body = S::Webhooks::WebhookNotifier::NewPurchaseBody("GPA.7", "sku", "gems_pack", {}, "acc-1", "t:prod",
                                                                    "com.game");
    EXPECT_EQ(body["purchaseRequest"]["customGamePayload"].dump(),
              R"({"__orvane_platform_productid":"gems_pack","__orvane_platform_accountid":"acc-1",)"
              R"("__orvane_platform_tenantid":"t:prod"})");
}

struct AnswerCase {
    const char* name;
    std::int32_t status;
    std::optional<std::string> networkError;
    const char* body;
    std::optional<std::string> message;  // none: success
};

class WebhookAnswers : public WebhookNotifierTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WebhookAnswers, OnlyStatus200Succeeds) {
    const AnswerCase c = GetParam();
    Send({});
    networking->Answer(0, c.status, c.networkError, c.body);
    if (!c.message) {
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(errors.empty());
        return;
    }
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Code(), "WebhookNotifierError");
    EXPECT_EQ(errors[0].Message(), *c.message);
    EXPECT_TRUE(errors[0].Metadata().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebhookAnswers,
    ::testing::Values(AnswerCase{"Ok", 200, std::nullopt, "", std::nullopt},
                      AnswerCase{"OkUnreadableBody", 200, std::nullopt, "<html>", std::nullopt},
                      AnswerCase{"NoContent", 204, std::nullopt, "", "Webhook response was 204 instead of 200 OK."},
                      AnswerCase{"ServerError", 500, std::nullopt, "", "Webhook response was 500 instead of 200 OK."},
                      AnswerCase{"NetworkError", 503, "Service Unavailable", "", "Service Unavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
