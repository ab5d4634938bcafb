/*
 * Runs the HTTP clock against a local server and checks how a reply becomes server time, how
 * failures are reported and which addresses are accepted. Sync only starts the request; the
 * outcome arrives through OnFinishSync while the engine is pumped, and the fixture collects it in
 * a vector the tests wait on. The address tests need no server, because the constructor itself
 * refuses a bad address.
 */
#include "Runtime/Core/Time/HttpClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/KMR/Core/Ntp/HTTPClock.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "platform/backend/LocalHttpBackend.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Platform::Time;
using platform::backend::RouteScript;

class HttpClockTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.Start(), 0);
        clock = std::make_unique<HttpClock>(HttpClockOptions{server.BaseUrl() + "/"});
        clock->OnFinishSync = [this](const SafeDateTimeClockSyncData& data) { results.push_back(data); };
    }
    void TearDown() override {
        // The clock goes first because its callback writes to results, which is declared later and
        // would otherwise be destroyed before it.
        clock.reset();
        server.Stop();
        EngineFixture::TearDown();
    }

    platform::backend::LocalHttpBackend server;
    std::unique_ptr<HttpClock> clock;
    std::vector<SafeDateTimeClockSyncData> results;
};

struct BodyCase { std::string body; std::optional<int64_t> unixMs; };
// Prints the body quoted and escaped, so the empty row and the one ending in a newline can be told
// apart in test output.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << testing::PrintToString(c.body); }

class HttpClockBodies : public HttpClockTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(HttpClockBodies, ADecimalCountOfSecondsIsThatInstant) {
    const BodyCase c = GetParam();
    server.SetRoute("GET", "/", RouteScript::Reply(200, c.body, "text/plain"));
    clock->Sync();
    // The request has only been started; readiness comes with the pumping below.
    EXPECT_FALSE(clock->IsReady());
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));

    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].path, "/");
    EXPECT_EQ(clock->IsReady(), c.unixMs.has_value());
    EXPECT_EQ(results[0].Success, c.unixMs.has_value());
    if (c.unixMs) {
        EXPECT_EQ(clock->GetServerTime(), *c.unixMs);
    } else {
        EXPECT_EQ(results[0].Message,
                  "[SafeDateTime] HttpClock - error while getting remote clock: failed to parse text to date " + c.body);
    }
}

// Seconds become milliseconds, so 1700000000 gives 1700000000000. A trailing newline is tolerated
// and a minus sign reaches back before 1970: -86400 is one day earlier. A row without a value must
// fail to parse, as fractions and empty text do.
INSTANTIATE_TEST_SUITE_P(Table, HttpClockBodies, ::testing::Values(
    BodyCase{"1700000000", 1700000000000},
    BodyCase{"1700000000\n", 1700000000000},
    BodyCase{"-86400", -86400000},
    BodyCase{"not a date", std::nullopt},
    BodyCase{"", std::nullopt},
    BodyCase{"17000000.5", std::nullopt},
    BodyCase{"99999999999999", std::nullopt}));  // beyond the year 9999

TEST_F(HttpClockTest, ErrorStatusReportsTheTransportText) {
    server.SetRoute("GET", "/", RouteScript::Reply(503, "busy", "text/plain"));
    clock->Sync();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(clock->IsReady());
    // The message carries the status line and not the body "busy".
    EXPECT_EQ(results[0].Message,
              "[SafeDateTime] HttpClock - error while getting remote clock: HTTP/1.1 503 Service Unavailable");
}

TEST_F(HttpClockTest, RoutineRunsOnAKeptObjectNamedHttpClock) {
    engine::Object* host = engine::Object::Find("HttpClock");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<EmptyRoutineHost>(), nullptr);
}

class HttpClockAddress : public EngineFixture {};

TEST_F(HttpClockAddress, PlainHttpIsRefusedOutsideTheLoopbackHost) {
    EXPECT_THROW(HttpClock(HttpClockOptions{"http://time.example.com/"}), std::invalid_argument);
    // This host merely begins with the loopback address, so comparing prefixes would wrongly let
    // it through.
    EXPECT_THROW(HttpClock(HttpClockOptions{"http://127.0.0.1.example.com/"}), std::invalid_argument);
}

TEST_F(HttpClockAddress, WithoutAnAddressBothClocksAskTheDeploymentsTimeService) {
    Orvane::Platform::DeploymentConfig config;
    config.Set(HttpClock::UrlSetting, "https://time.deploy.test/");
    Orvane::Platform::DeploymentConfig::SetForTests(config);
    EXPECT_EQ(HttpClock().Url(), "https://time.deploy.test/");
    EXPECT_EQ(KMR::Core::Ntp::HTTPClock().Url(), "https://time.deploy.test/");

    config.Set(HttpClock::UrlSetting, "http://time.deploy.test/");
    Orvane::Platform::DeploymentConfig::SetForTests(config);
    // An address taken from the deployment settings meets the same refusal of plain HTTP as one
    // passed in directly.
    EXPECT_THROW(HttpClock(), std::invalid_argument);
    // With no address configured at all, both clocks throw instead of falling back to a built-in
    // one. The empty configuration also removes the test's setting.
    Orvane::Platform::DeploymentConfig::SetForTests({});
    EXPECT_THROW(HttpClock(), std::invalid_argument);
    EXPECT_THROW(KMR::Core::Ntp::HTTPClock(), std::invalid_argument);
}

}  // namespace
