/*
 * Checks which form fields Loggly sends for exceptions and purchases, and when it sends them.
 * Exceptions arrive through the engine's log, which live components listen to, while purchases go
 * through a static call that needs no component. Tests that look at traffic first point the
 * endpoint at a local backend, then drain the requests and compare the bodies received. The
 * session counter, the instance, the config and the player data are static, so they are reset when
 * a test ends.
 */
#include "game/debug/Loggly.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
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
        Loggly::ResetForTests();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        EngineFixture::TearDown();
    }
    static std::string Model() { return platform::java::AndroidDevice::Get().State().deviceModel; }

    // Points the endpoint at a local backend and gives the bodies it received.
    void ServeLocally() {
        // The backend starts first because its URL goes into the config. Both settings are needed,
        // as the token is part of the path that is posted to.
        ASSERT_NE(backend.Start(), 0);
        Orvane::Platform::DeploymentConfig config;
        config.Set("loggly.base_url", backend.BaseUrl());
        config.Set("loggly.customer_token", kToken);
        Orvane::Platform::DeploymentConfig::SetForTests(config);
    }
    // Drains first, so posts still under way are included. The backend keeps requests from earlier
    // steps until ClearRequests is called.
    std::vector<std::string> Bodies() {
        DrainWebRequests();
        std::vector<std::string> bodies;
        for (const auto& r : backend.Requests()) bodies.push_back(r.body);
        return bodies;
    }
    // The key is assigned after the component has been created, so it has to be read when a form
    // is built, not at creation.
    static Loggly* NewComponent(const std::string& customKey = {}) {
        auto* loggly = engine::Object::Create("Loggly")->AddComponent<Loggly>();
        loggly->customKey = customKey;
        return loggly;
    }
    // Builds the expected body with the same WebForm class, so a comparison checks names, values
    // and order but not the encoding itself. An empty customKey leaves its field out.
    static std::string ExceptionBody(const std::string& customKey) {
        engine::WebForm form;
        for (const auto& [name, value] : Fields{{"LEVEL", "Exception"}, {"Message", "NullReferenceException: gone"},
                                                {"Stack_Trace", "at Squad.Update"}, {"Game", "Tarvo"},
                                                {"Retail Build", "True"}, {"ReleaseTag", "A8"}, {"Version", "3.0"},
                                                {"Editor", "false"}})
            form.AddField(name, value);
        if (!customKey.empty()) form.AddField(customKey, "true");
        form.AddField("Device_Model", Model());
        return form.Data();
    }

    // The URL test spells this value out again in its expected paths, so the two must change
    // together.
    static constexpr const char* kToken = "3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3";
    platform::backend::LocalHttpBackend backend;
};

// Before login a blank key adds nothing (nine fields); a named key adds one field between
// "Editor" and "Device_Model".
TEST_F(LogglyTest, AnExceptionIsPostedWithItsFieldsInOrder) {
    ServeLocally();
    // The second member is the field expected in the post: a key of spaces and tabs counts as
    // blank and adds none, while a space inside a name is kept.
    const struct { const char* customKey; const char* extra; } cases[] = {{"", ""}, {"  \t", ""}, {"QA Build", "QA Build"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customKey);
        // Drops the previous row's request, since the comparison expects exactly one body.
        backend.ClearRequests();
        auto* loggly = NewComponent(c.customKey);
        engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");
        EXPECT_EQ(Bodies(), std::vector<std::string>{ExceptionBody(c.extra)});
        EXPECT_EQ(loggly->level, "Exception");
        // A component left alive would post the next row's exception as well.
        engine::DestroyImmediate(loggly->gameObject());
    }
}

TEST_F(LogglyTest, AKnownPlayerIsNamedInTheExceptionPost) {
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_name("Kestrel");
    SessionData::JSONPlayerIdentifier = "5d1c-account";
    auto* loggly = NewComponent();
    loggly->HandleLog("boom", "at X", engine::LogType::Exception);
    const auto fields = loggly->ExceptionForm("boom", "at X").Fields();
    // Eleven fields are the usual nine plus the player's name and ID, which go in just before
    // "Editor".
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[7], (std::pair<std::string, std::string>{"Player Name", "Kestrel"}));
    EXPECT_EQ(fields[8], (std::pair<std::string, std::string>{"Player ID", "5d1c-account"}));
    EXPECT_EQ(fields[9].first, "Editor");
}

TEST_F(LogglyTest, OnlyExceptionsAreCountedAndPostedUpToTheSessionLimit) {
    ServeLocally();
    auto* loggly = NewComponent();
    EXPECT_EQ(loggly->LogsPerSession, 1000);
    engine::Log::Info("plain");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    // Calls the handler directly with an assert, which is neither counted nor posted.
    loggly->HandleLog("asserted", "", engine::LogType::Assert);
    EXPECT_EQ(Loggly::logsThisSession, 0);
    EXPECT_TRUE(Bodies().empty());

    // Starts just below the limit of 1000. The counter goes to 999 and 1000, and both are posted;
    // the third exception raises it to 1001 and is not sent. The limit itself is thus still
    // allowed, and counting goes on beyond it.
    Loggly::logsThisSession = 998;
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");  // the 999th
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");  // the 1000th
    engine::Log::Exception("over the limit", "at Squad.Update");
    EXPECT_EQ(Loggly::logsThisSession, 1001);
    EXPECT_EQ(Bodies().size(), 2u);

    // A new component starts the count again.
    NewComponent();
    // The older component is still alive here, yet the shared counter is back at zero.
    EXPECT_EQ(Loggly::logsThisSession, 0);
}

// Each live component posts every exception and counts it on the one shared counter; a
// destroyed one posts no more.
TEST_F(LogglyTest, EveryLiveComponentPostsAndTheLastCreatedIsTheInstance) {
    ServeLocally();
    auto* first = NewComponent();
    auto* second = NewComponent();
    EXPECT_EQ(Loggly::Instance.Get(), second);
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");
    EXPECT_EQ(Bodies().size(), 2u);
    // Creating the second component left the counter at 0; one exception heard by two components
    // then raises it to 2.
    EXPECT_EQ(Loggly::logsThisSession, 2);

    // Destroying the object also ends its listening to the log, so the next exception gives a
    // single post.
    engine::DestroyImmediate(first->gameObject());
    backend.ClearRequests();
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");
    EXPECT_EQ(Bodies().size(), 1u);
}

TEST_F(LogglyTest, BeforeLoginThePurchaseRecordHasEightFields) {
    // The price is sent as text with two decimals. Unlike an exception post, a purchase has no
    // level, message, stack trace or "Editor" field.
    EXPECT_EQ(Loggly::PurchaseForm("TestPuchase", 0.79f).Fields(),
              (Fields{{"Price", "0.79"}, {"inIAPId", "TestPuchase"}, {"Purchase", "true"}, {"Game", "Tarvo"},
                      {"Retail Build", "True"}, {"ReleaseTag", "A8"}, {"Version", "3.0"}, {"Device_Model", Model()}}));
}

TEST_F(LogglyTest, AKnownPlayerAddsNameAndId) {
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_name("Kestrel");
    SessionData::JSONPlayerIdentifier = "5d1c-account";
    const auto fields = Loggly::PurchaseForm("com.orvaneworks.kestrofront.hc2", 9.99f).Fields();
    // The eight fields gain name and ID, placed between "Version" and "Device_Model".
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"Price", "9.99"}));
    EXPECT_EQ(fields[7], (std::pair<std::string, std::string>{"Player Name", "Kestrel"}));
    EXPECT_EQ(fields[8], (std::pair<std::string, std::string>{"Player ID", "5d1c-account"}));
    EXPECT_EQ(fields[9].first, "Device_Model");
}

TEST_F(LogglyTest, PostsTheFormToTheCustomerInput) {
    ServeLocally();
    EXPECT_EQ(Loggly::URL(), backend.BaseUrl() + "/inputs/3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3/tag/http/");

    Loggly::LogglyPurchase("TestPuchase", 0.79f);
    // The purchase call does not wait for its post, so the request must have arrived before the
    // first entry is read.
    ASSERT_TRUE(backend.WaitForRequests(1));
    const auto request = backend.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/inputs/3b0c7e21-5a9f-4d36-8e02-6c1f9b47d0a3/tag/http/");
    EXPECT_EQ(request.Header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    // The form is built afresh for comparison; this shows that it is sent unaltered, while the
    // field tests check its contents.
    EXPECT_EQ(request.body, Loggly::PurchaseForm("TestPuchase", 0.79f).Data());
}

TEST_F(LogglyTest, WithoutAConfiguredEndpointNothingIsPosted) {
    Orvane::Platform::DeploymentConfig::SetForTests({});
    Loggly::LogglyPurchase("TestPuchase", 0.79f);
    // Checked straight after the call, with no tick between: no request was even started.
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
}

}  // namespace
