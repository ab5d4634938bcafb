/*
 * Checks when the telemetry service flushes, what a flush contains and what the export request
 * looks like on the wire. The basic fixture drives the service with a manual clock and a
 * one-thread pool, so time passes only when a test advances it, and a recording client keeps the
 * bodies in memory. A second fixture builds on the first and puts the real client in front of a
 * local HTTP server. There the answer also has to travel through the main queue, so advancing the
 * clock is not enough and the test pumps that queue too.
 */
#include "Runtime/Core/Telemetry/PlatformTelemetry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/TimerClock.h"
#include "engine/loop/Clock.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/StubApplicationEvents.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Telemetry;
using namespace networking_test;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

// Keeps every body it is asked to send.
class RecordingServiceClient : public PlatformTelemetry::ServiceClient {
public:
    engine::Task<void> SendFlushDispatcher(Serialization::TelemetryServiceRequestBody body, OnFail,
                                           OnSuccess) override {
        // A flush can run on the pool thread while the test thread reads through Bodies(), so both
        // sides take the mutex.
        std::lock_guard lock(mutex);
        bodies.push_back(nlohmann::ordered_json(body));
        // Neither callback is called, so tests on this client cover what is sent and not how an
        // answer is handled.
        co_return;
    }
    // Returns a copy made under the lock, so a caller can index into it while further sends append
    // to the original.
    std::vector<nlohmann::ordered_json> Bodies() const {
        std::lock_guard lock(mutex);
        return bodies;
    }

private:
    mutable std::mutex mutex;
    std::vector<nlohmann::ordered_json> bodies;
};

class PlatformTelemetryTest : public EngineFixture {
protected:
    // The interval is in milliseconds. The two null arguments stand where the export test passes
    // networking and threading; they can stay empty here because the client handed in only
    // records.
    std::unique_ptr<PlatformTelemetry> Make(double rate, std::int32_t interval = 10000) {
        auto options = std::make_shared<TelemetryOptions>();
        options->SetSamplingRate(rate);
        options->SetFlushInterval(interval);
        return std::make_unique<PlatformTelemetry>(options, identification, events, nullptr, nullptr, logger,
                                                   PlatformEnvironment::Production, PlatformType::Android, client,
                                                   &pool);
    }
    // Moves the pool's clock and lets what fell due run.
    void Advance(std::int64_t ms) {
        // Advancing comes first because it makes the timers due; WaitIdle then holds the test
        // until their work is done, so checks after this call see a settled state. A failed ASSERT
        // leaves only this helper: the test is marked as failed, but the caller carries on.
        clock->Advance(ms);
        ASSERT_TRUE(pool.WaitIdle());
    }
    // Looks only at the first scope of the first resource and keeps the order of the body. The
    // body is const, so the subscripts cannot create a missing key: the whole path has to exist.
    static std::vector<std::string> MetricNames(const nlohmann::ordered_json& body) {
        std::vector<std::string> names;
        for (const auto& m : body["resourceMetrics"][0]["scopeMetrics"][0]["metrics"]) names.push_back(m["name"]);
        return names;
    }

    // Has to stay above the pool: members are initialized in order of declaration, and the pool's
    // initializer reads the clock.
    std::shared_ptr<engine::ManualTimerClock> clock = std::make_shared<engine::ManualTimerClock>();
    engine::ThreadPool pool{1, clock};
    std::shared_ptr<TestIdentification> identification = std::make_shared<TestIdentification>();
    std::shared_ptr<StubApplicationEvents> events = std::make_shared<StubApplicationEvents>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingServiceClient> client = std::make_shared<RecordingServiceClient>();
};

TEST_F(PlatformTelemetryTest, DefaultRateNeverSendsNorLogsSampling) {
    auto telemetry = Make(0);
    telemetry->Metrics().CreateCounter("c")->Add(1);
    // Three default intervals of 10000 ms, so a running loop would have sent the counter by now.
    Advance(30000);
    EXPECT_TRUE(client->Bodies().empty());
    EXPECT_TRUE(logger->Texts(PlatformLogLevel::Info).empty());
    EXPECT_FALSE(telemetry->IsEnabled());
}

TEST_F(PlatformTelemetryTest, SamplingRateOutsideTheRangeDisables) {
    auto telemetry = Make(1);
    EXPECT_TRUE(telemetry->IsEnabled());
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info),
              (std::vector<std::string>{"[Telemetry] User was sampled, telemetry enabled."}));
    // An out-of-range rate is stored as 0 and not clamped to 1, and it switches off a service that
    // was already enabled.
    telemetry->UpdateSamplingRate(1.5);
    EXPECT_EQ(telemetry->Options()->SamplingRate(), 0);
    EXPECT_FALSE(telemetry->IsEnabled());
    telemetry->Metrics().CreateCounter("c")->Add(1);
    Advance(10000);
    EXPECT_TRUE(client->Bodies().empty());
}

TEST_F(PlatformTelemetryTest, FlushesOnlyDirtyInstrumentsEveryInterval) {
    auto telemetry = Make(1);
    auto counter = telemetry->Metrics().CreateCounter("orvane.c", "d");
    telemetry->Metrics().CreateGauge("orvane.g");
    counter->Add(2);
    // One millisecond short of the interval; the next Advance(1) reaches 10000 exactly, which pins
    // the flush to the boundary.
    Advance(9999);
    EXPECT_TRUE(client->Bodies().empty());
    Advance(1);
    ASSERT_EQ(client->Bodies().size(), 1u);
    // The gauge was never recorded into: it goes once, with no points.
    EXPECT_EQ(MetricNames(client->Bodies()[0]), (std::vector<std::string>{"orvane.c", "orvane.g"}));
    EXPECT_TRUE(client->Bodies()[0]["resourceMetrics"][0]["scopeMetrics"][0]["metrics"][1]["gauge"]["dataPoints"]
                    .empty());
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info).back(), "[Telemetry] Flushing metrics");

    Advance(10000);  // nothing changed
    EXPECT_EQ(client->Bodies().size(), 1u);
    // Only the counter changes again, so the flush at 30000 ms carries it alone. The gauge has had
    // its one empty entry and stays out.
    counter->Add(1);
    Advance(10000);
    ASSERT_EQ(client->Bodies().size(), 2u);
    EXPECT_EQ(MetricNames(client->Bodies()[1]), (std::vector<std::string>{"orvane.c"}));
}

TEST_F(PlatformTelemetryTest, BackgroundFlushesAndPausesForegroundRunsOneLoop) {
    auto telemetry = Make(1);
    auto counter = telemetry->Metrics().CreateCounter("c");
    counter->Add(1);
    // Neither Advance nor WaitIdle stands between the event and the check, so the body has to be
    // with the client by the time Raise returns.
    events->background.Raise();
    EXPECT_TRUE(telemetry->IsPaused());
    ASSERT_EQ(client->Bodies().size(), 1u);
    counter->Add(1);
    // Five intervals pass with a changed counter, and the paused service still sends nothing.
    Advance(50000);
    EXPECT_EQ(client->Bodies().size(), 1u);

    events->foreground.Raise();
    // A second foreground event with no background event in between must not start another loop. A
    // single pending timer shows that, and the same count after the next flush shows that the loop
    // rearms itself just once.
    events->foreground.Raise();
    EXPECT_FALSE(telemetry->IsPaused());
    EXPECT_EQ(pool.PendingTimers(), 1u);
    Advance(10000);
    EXPECT_EQ(client->Bodies().size(), 2u);
    EXPECT_EQ(pool.PendingTimers(), 1u);
}

TEST_F(PlatformTelemetryTest, DisposeStopsTheLoopAndNonPositiveIntervalDoesNotSpin) {
    // An interval of 0 acts as one second: nothing is sent by 999 ms, and one flush comes at 1000
    // ms.
    auto telemetry = Make(1, 0);
    auto counter = telemetry->Metrics().CreateCounter("c");
    counter->Add(1);
    Advance(999);
    EXPECT_TRUE(client->Bodies().empty());
    Advance(1);
    EXPECT_EQ(client->Bodies().size(), 1u);

    // Dispose leaves no timer behind. A new measurement and a background event, which would
    // otherwise flush at once, add nothing to the one body already sent.
    telemetry->Dispose();
    EXPECT_EQ(pool.PendingTimers(), 0u);
    counter->Add(1);
    events->background.Raise();
    Advance(10000);
    EXPECT_EQ(client->Bodies().size(), 1u);
    telemetry.reset();
    Advance(10000);  // no wake-up touches the destroyed service
}

// The real client, telling when the collector's answer has been handled.
class AnsweredClient : public TelemetryServiceClient {
public:
    using TelemetryServiceClient::TelemetryServiceClient;
    // Replaces the caller's callbacks with two that set the flag, so it turns true on success and
    // on error alike. Both capture this, so the client has to outlive the request.
    engine::Task<void> SendFlushDispatcher(Serialization::TelemetryServiceRequestBody body, OnFail,
                                           OnSuccess) override {
        return TelemetryServiceClient::SendFlushDispatcher(
            std::move(body), [this](const Logging::Remote::ErrorResponse&) { answered = true; },
            [this] { answered = true; });
    }
    std::atomic<bool> answered{false};
};

// The real client against a local collector.
class TelemetryExportTest : public PlatformTelemetryTest {
protected:
    void SetUp() override {
        PlatformTelemetryTest::SetUp();
        platform::java::JavaVm::ResetForTests();
        // Freezes the wall clock so that the start time in the exported point can be compared with
        // an exact number.
        engine::Clock::SetNowForTests(1766700000000);
        ASSERT_NE(backend.Start(), 0);
        Networking::PlatformServices::ResetForTests();
        Networking::PlatformServiceHosts hosts;
        hosts.TelemetryHost = "127.0.0.1";
        Networking::PlatformServices::Configure(hosts);
        ASSERT_TRUE(Networking::PlatformServices::TrustOrigin(backend.BaseUrl()));
        backend.SetRoute("POST", "/v1/metrics", RouteScript::Reply(200, "{}"));
    }
    void TearDown() override {
        backend.Stop();
        Networking::PlatformServices::ResetForTests();
        engine::Clock::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        PlatformTelemetryTest::TearDown();
    }

    LocalHttpBackend backend;
    std::shared_ptr<RecordingThreading> threading = std::make_shared<RecordingThreading>();
    // Built from threading, declared just above, and from identification in the base fixture, so
    // both exist before it.
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        threading, identification, std::make_shared<AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<RecordingBinding>());
};

TEST_F(TelemetryExportTest, PostsOtlpJsonWithTheTenantAsServiceName) {
    auto options = std::make_shared<TelemetryOptions>();
    options->SetSamplingRate(1);
    auto serviceClient = std::make_shared<AnsweredClient>(networking, threading, backend.BaseUrl());
    PlatformTelemetry telemetry(options, identification, events, networking, threading, logger,
                                PlatformEnvironment::Production, PlatformType::Android, serviceClient, &pool);
    telemetry.Metrics().CreateCounter("orvane.platform.sdk.metagame.disconnections", "Number of metagame disconnections")
        ->Add(2);
    // Makes the flush due, which starts the request; the pump on the next line lets the answer be
    // handled.
    Advance(10000);
    ASSERT_TRUE(PumpUntil([&] { return serviceClient->answered.load(); }, Pump::MainQueue));
    ASSERT_EQ(backend.RequestCount(), 1u);

    const auto sent = backend.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/metrics");
    // A substring search accepts a charset suffix, and value_or turns a missing header into a
    // failed check instead of an exception.
    EXPECT_NE(sent.Header("Content-Type").value_or("").find("application/json"), std::string::npos);
    const auto body = nlohmann::json::parse(sent.body);
    const auto& resource = body["resourceMetrics"][0]["resource"];
    EXPECT_EQ(resource["attributes"][0]["key"], "service.name");
    EXPECT_EQ(resource["attributes"][0]["value"]["stringValue"], "P:production");
    EXPECT_EQ(resource["droppedAttributesCount"], 0);
    const auto& metric = body["resourceMetrics"][0]["scopeMetrics"][0]["metrics"][0];
    EXPECT_EQ(metric["name"], "orvane.platform.sdk.metagame.disconnections");
    EXPECT_EQ(metric["description"], "Number of metagame disconnections");
    // In OTLP, temporality 1 means delta: a point holds what was added since the previous export,
    // not a running total.
    EXPECT_EQ(metric["sum"]["aggregationTemporality"], 1);
    EXPECT_EQ(metric["sum"]["isMonotonic"], true);
    const auto& point = metric["sum"]["dataPoints"][0];
    EXPECT_EQ(point["asDouble"], 2);
    // Milliseconds become nanoseconds: 1766700000000 ms gives 1766700000000000000 ns, which still
    // fits a signed 64-bit integer.
    EXPECT_EQ(point["startTimeUnixNano"], 1766700000000LL * 1000000);
    // Attributes are looked up by position, so their order is fixed by this test as well as their
    // content.
    EXPECT_EQ(point["attributes"][0]["key"], "game_id");
    EXPECT_EQ(point["attributes"][2]["value"]["stringValue"], "android");
}

TEST_F(TelemetryExportTest, DefaultAddressIsTheConfiguredTelemetryHost) {
    TelemetryServiceClient serviceClient(networking, threading);
    EXPECT_EQ(serviceClient.BaseAddress(), "https://127.0.0.1");
}

}  // namespace
