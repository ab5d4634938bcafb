/*
 * Feeds a BugReporter through the engine's log: a test logs an exception, then reads the
 * reporter's queue, or ticks the engine until the queued forms have gone out to a local HTTP
 * backend. Queuing happens inside the log call, so tests that look at forms alone need no tick.
 * Tests that post call ServeLocally first, because the endpoint is read from the shared deployment
 * config. That config and the session data are static state, cleared when a test ends.
 */
#include "game/debug/BugReporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "game/meta/SessionData.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/AndroidDevice.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using platform::backend::RouteScript;

class BugReporterTest : public EngineFixture {
protected:
    // The engine comes up first because the reporter is an engine component. Session data is
    // cleared before it is created, so reports carry no player unless a test sets one.
    void SetUp() override {
        EngineFixture::SetUp();
        SessionData::ResetForTests();
        reporter = NewReporter();
    }
    // Drains requests while the config and the engine still exist. The backend is a member, so it
    // outlives this call and can still answer them.
    void TearDown() override {
        DrainWebRequests();
        SessionData::ResetForTests();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        EngineFixture::TearDown();
    }

    static BugReporter* NewReporter() { return engine::Object::Create("BugReporter")->AddComponent<BugReporter>(); }
    static std::string Model() { return platform::java::AndroidDevice::Get().State().deviceModel; }
    // Gives the first field with that name. A missing name is recorded as a non-fatal failure and
    // yields an empty string, since gtest's ASSERT macros need a function returning void.
    static std::string Field(const engine::WebForm& form, const std::string& name) {
        for (const auto& [key, value] : form.Fields())
            if (key == name) return value;
        ADD_FAILURE() << "no field " << name;
        return {};
    }
    // Reads the number from each queued form, oldest first, rather than from the entry's Index, so
    // it checks what would be sent.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (const auto& bug : reporter->queue) numbers.push_back(Field(bug.Form, "bugsthissession"));
        return numbers;
    }
    // The backend must be running before its URL is put into the config; a zero from Start counts
    // as failure.
    void ServeLocally() {
        ASSERT_NE(backend.Start(), 0);
        Orvane::Platform::DeploymentConfig config;
        config.Set("bug_reporter.base_url", backend.BaseUrl());
        Orvane::Platform::DeploymentConfig::SetForTests(config);
    }

    BugReporter* reporter = nullptr;
    platform::backend::LocalHttpBackend backend;
};

// Earlier lines of every kind go into the report as an HTML list, their text escaped; the
// reporter's own lines land in the log as well.
TEST_F(BugReporterTest, AReportCarriesTheExceptionTheGameAndTheLogSoFar) {
    // The component stays disabled while its queue is empty; queuing a report switches it on, as
    // the last check shows.
    EXPECT_FALSE(reporter->enabled());
    engine::Log::Info("Loaded <Game> & ready");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    // Handed straight to the handler. An assert joins the log list but, like the three lines
    // above, queues no report of its own.
    reporter->HandleLog("asserted", "", engine::LogType::Assert);
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");

    ASSERT_EQ(reporter->queue.size(), 1u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Comparing the whole list pins the order of the fields too. The exception being reported is
    // absent from its own "logs" field, and without a player the JSON has an empty "Player ID" and
    // no "Player Name".
    EXPECT_EQ(reporter->queue[0].Form.Fields(),
              (Fields{{"newbug", "NullReferenceException: gone"},
                      {"stacktrace", "at Squad.Update"},
                      {"bugsthissession", "1"},
                      {"json", R"({"Game":"Tarvo","Retail Build":"True","ReleaseTag":"A8","Version":"3.0","Player ID":""})"},
                      {"logs", "<ol>\n"
                               "<li>Log -- Loaded &lt;Game&gt; &amp; ready</li>\n"
                               "<li><span style='color:#FFA000;'>Warning</span> -- careful</li>\n"
                               "<li><span style='color:#CC0000;'>Error</span> -- broken</li>\n"
                               "<li>Assert -- asserted</li>\n"
                               "</ol>\n"},
                      {"deviceModel", Model() + " - Retail Build"}}));
    EXPECT_EQ(reporter->OldLog.back(), "Log -- Handler Function Complete");
    EXPECT_TRUE(reporter->enabled());
}

TEST_F(BugReporterTest, APlayerNameWithQuotesStillGivesWellFormedJson) {
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_name(R"(Kes "the" \ trel)");
    SessionData::JSONPlayerIdentifier = "5d1c-account";
    engine::Log::Exception("boom", "at X");
    ASSERT_EQ(reporter->queue.size(), 1u);
    const std::string json = Field(reporter->queue[0].Form, "json");
    // The exact text pins key order and escaping; nlohmann::json sorts object keys by default, so
    // the parsed value alone would not reveal a changed order. Parsing then shows that the name
    // comes back unchanged.
    EXPECT_EQ(json, R"({"Game":"Tarvo","Retail Build":"True","ReleaseTag":"A8","Version":"3.0",)"
                    R"("Player Name":"Kes \"the\" \\ trel","Player ID":"5d1c-account"})");
    EXPECT_EQ(nlohmann::json::parse(json).at("Player Name"), R"(Kes "the" \ trel)");
}

// Bugs reported by hand are always sent and share the number of the next automatic report;
// a repeated automatic exception is dropped.
TEST_F(BugReporterTest, RepeatsAreDroppedAndReportedBugsKeepTheNumber) {
    auto* label = engine::Object::Create("ErrorCount")->AddComponent<engine::Text>();
    reporter->ErrorCount = label;
    engine::Log::Exception(BugReporter::ReportedBug, "at OnScreenDebug.ReportBug");
    engine::Log::Exception(BugReporter::ReportedBug, "at OnScreenDebug.ReportBug");
    EXPECT_EQ(reporter->index, 0);
    EXPECT_EQ(label->text, "");

    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");
    engine::Log::Exception("NullReferenceException: gone", "at Squad.Update");
    EXPECT_EQ(label->text, "1");
    engine::Log::Exception("NullReferenceException: gone", "at Enemy.Update");  // another stack: another bug
    EXPECT_EQ(label->text, "2");

    // The form prints index + 1. Both hand-made reports see index 0 and print 1 without raising
    // it; the Squad exception also prints 1 and raises it to 1; its repeat is dropped; the Enemy
    // one prints 2 and leaves index at 2.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "1", "1", "2"}));
    EXPECT_EQ(reporter->index, 2);
    EXPECT_EQ(reporter->logged.size(), 2u);
    EXPECT_EQ(reporter->queue[3].Index, 1);
}

// "Net." is found after "at ", so the stack text may sit anywhere in the trace. A space occurs
// there too, so the blank row needs a rule of its own to fail.
TEST_F(BugReporterTest, AnIgnoreItemNeedsBothTextsAndBothToMatch) {
    const struct {
        const char* bug;
        const char* stack;
        bool ignored;
    } cases[] = {
        {"Timeout", "Net.", true},
        {"Timeout", " ", false},      // a blank stack text never matches
        {"", "Net.", false},
        {"timeout", "Net.", false},   // ordinal: case counts
        {"Timeout", "Squad.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bug) + " / " + c.stack);
        LogCapture log;
        // The fixture's reporter hears the same exceptions, so the queue checks use this one.
        auto* r = NewReporter();
        r->IgnoreList = {{"Unrelated", "Other."}, {c.bug, c.stack}};
        engine::Log::Exception("Timeout on connect", "at Net.Connect");
        EXPECT_EQ(r->queue.empty(), c.ignored);
        const std::string bypass = "Error tracking bypassed Timeout on connect\nat Net.Connect";
        EXPECT_EQ(log.Contains(bypass), c.ignored);
        if (c.ignored) {
            EXPECT_EQ(r->OldLog.back(), "Log -- " + bypass);
            // A bypassed exception is not remembered as already reported.
            EXPECT_TRUE(r->logged.empty());
        }
        // Otherwise this reporter would also hear the next row's exception.
        engine::DestroyImmediate(r->gameObject());
    }
}

// Reports go out oldest first, the next only once the one before has finished.
TEST_F(BugReporterTest, ReportsArePostedOneAtATimeInOrder) {
    ServeLocally();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Holds back the reply until the test releases it. A shared_future can be waited on by each
    // request in turn, and the ten-second cap keeps a failed test from hanging.
    backend.SetHandler("POST", "/bugs/", [released](const platform::backend::CapturedRequest&) {
        released.wait_for(std::chrono::seconds(10));
        return RouteScript::Reply(200, "ok", "text/plain");
    });
    engine::Log::Exception("first", "at A");
    engine::Log::Exception("second", "at B");
    engine::Log::Exception("third", "at C");
    // Bodies are copied before the first tick, because finished reports leave the queue.
    std::vector<std::string> expected;
    for (const auto& bug : reporter->queue) expected.push_back(bug.Form.Data());

    // One request per frame would bring the count to three here; it stays at one while the first
    // reply is held back.
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::Tick(1.0f / 60.0f);
        EXPECT_EQ(engine::WebRequest::InFlight(), 1u);
    }
    release.set_value();
    ASSERT_TRUE(PumpUntil([this] { return reporter->queue.empty(); }));
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_FALSE(reporter->enabled());

    std::vector<std::string> bodies;
    for (const auto& request : backend.Requests()) {
        EXPECT_EQ(request.Header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
        bodies.push_back(request.body);
    }
    EXPECT_EQ(bodies, expected);
}

TEST_F(BugReporterTest, AFailedPostIsLoggedOnceAndDropped) {
    ServeLocally();
    backend.SetRoute("POST", "/bugs/", RouteScript::Reply(500, "down", "text/plain"));
    LogCapture log;
    engine::Log::Exception("boom", "at X");
    ASSERT_TRUE(PumpUntil([this] { return reporter->queue.empty(); }));
    const std::string line = "Bug Handler Error from Server: HTTP/1.1 500 Internal Server Error";
    // The failure is logged as an error, not an exception, so it does not queue another report
    // that could fail in turn.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"boom", line}));
    EXPECT_EQ(reporter->OldLog.back(), "<span style='color:#CC0000;'>Error</span> -- " + line);
    EXPECT_EQ(backend.RequestCount(), 1u);
}

TEST_F(BugReporterTest, WithoutAnEndpointReportsAreDroppedUnsent) {
    // With an empty config the report is still queued, then discarded by the next tick without
    // starting a request.
    Orvane::Platform::DeploymentConfig::SetForTests({});
    engine::Log::Exception("boom", "at X");
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_TRUE(reporter->queue.empty());
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
}

}  // namespace
