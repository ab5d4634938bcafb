#include "game/debug/Loggly.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/web/WebRequest.h"
#include "game/meta/SessionData.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/AndroidDevice.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class LogglyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SessionData::ResetForTests();
    }
    void TearDown() override {
        // Let the fire-and-forget post finish before the engine is reset.
        DrainWebRequests();
        SessionData::ResetForTests();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        EngineFixture::TearDown();
    }
    static std::string Model() { return platform::java::AndroidDevice::Get().State().deviceModel; }
};

TEST_F(LogglyTest, BeforeLoginThePurchaseRecordHasEightFields) {
    EXPECT_EQ(Loggly::PurchaseForm("TestPuchase", 0.79f).Fields(),
              (Fields{{"Price", "0.79"}, {"inIAPId", "TestPuchase"}, {"Purchase", "true"}, {"Game", "Tarvo"},
                      {"Retail Build", "True"}, {"ReleaseTag", "A8"}, {"Version", "3.0"}, {"Device_Model", Model()}}));
}

TEST_F(LogglyTest, AKnownPlayerAddsNameAndId) {
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_name("Kestrel");
    SessionData::JSONPlayerIdentifier = "5d1c-account";
    const auto fields = Loggly::PurchaseForm("com.orvaneworks.kestrofront.hc2", 9.99f).Fields();
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"Price", "9.99"}));
    EXPECT_EQ(fields[7], (std::pair<std::string, std::string>{"Player Name", "Kestrel"}));
    EXPECT_EQ(fields[8], (std::pair<std::string, std::string>{"Player ID", "5d1c-account"}));
    EXPECT_EQ(fields[9].first, "Device_Model");
}

TEST_F(LogglyTest, PostsTheFormToTheCustomerInput) {
    platform::backend::LocalHttpBackend backend;
    ASSERT_NE(backend.Start(), 0);
    Orvane::Platform::DeploymentConfig config;
    config.Set("loggly.base_url", backend.BaseUrl());
    config.Set("loggly.customer_token", "3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3");
    Orvane::Platform::DeploymentConfig::SetForTests(config);
    EXPECT_EQ(Loggly::URL(), backend.BaseUrl() + "/inputs/3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3/tag/http/");

    Loggly::LogglyPurchase("TestPuchase", 0.79f);
    ASSERT_TRUE(backend.WaitForRequests(1));
    const auto request = backend.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/inputs/3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3/tag/http/");
    EXPECT_EQ(request.Header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, Loggly::PurchaseForm("TestPuchase", 0.79f).Data());
}

TEST_F(LogglyTest, WithoutAConfiguredEndpointNothingIsPosted) {
    Orvane::Platform::DeploymentConfig::SetForTests({});
    Loggly::LogglyPurchase("TestPuchase", 0.79f);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
}

}  // namespace
