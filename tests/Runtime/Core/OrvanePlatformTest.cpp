/*
 * Takes the platform facade through creation, disposal and the reset on application load, and
 * checks what becomes of the static shared instance at each point. Service doubles write their
 * names into one DisposalLog owned by the fixture, so a test can compare the recorded sequence
 * with the expected one or make chosen steps throw. Creating a facade also publishes it as the
 * shared instance, which is why the fixture resets that instance around each test. The last test
 * uses real telemetry and remote log loops instead, on a pool with a manual clock, and counts what
 * their clients send after disposal.
 */
#include "Runtime/Core/OrvanePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/PlatformLogger.h"
#include "Runtime/Core/Logging/Remote/RemoteLogger.h"
#include "Runtime/Core/Telemetry/PlatformTelemetry.h"
#include "Runtime/Services/DeepLink/DeepLinkService.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/TimerClock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMetagameConnection.h"
#include "tests/support/FakeRemoteConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/StubApplicationEvents.h"

namespace {

using namespace Orvane::Platform;

// What the services' disposals did, in order; a named step throws instead when asked.
struct DisposalLog {
    std::vector<std::string> steps;
    std::vector<std::string> throwing;

    void Step(const std::string& name) {
        // The name goes in before the throw, so a failing step still shows in the sequence and the
        // whole order can be compared even when some disposals fail.
        steps.push_back(name);
        if (std::find(throwing.begin(), throwing.end(), name) != throwing.end())
            throw std::runtime_error(name + " failed to dispose");
    }
};

// Like the doubles below, it replaces the inherited Dispose without calling it, so a disposal
// leaves just the log entry. The log is held by reference and must outlive the double.
class DisposingAnalytics : public RecordingAnalytics {
public:
    explicit DisposingAnalytics(DisposalLog& log) : log(log) {}
    void Dispose() override { log.Step("Analytics"); }
    DisposalLog& log;
};

class DisposingNotifications : public Notifications::NotificationCenter {
public:
    explicit DisposingNotifications(DisposalLog& log) : log(log) {}
    void Dispose() override { log.Step("NotificationCenter"); }
    DisposalLog& log;
};

class DisposingRemoteConfig : public FakeRemoteConfig {
public:
    explicit DisposingRemoteConfig(DisposalLog& log) : log(log) {}
    void Dispose() override { log.Step("RemoteConfig"); }
    DisposalLog& log;
};

class DisposingConnection : public FakeMetagameConnection {
public:
    explicit DisposingConnection(DisposalLog& log) : log(log) {}
    void Dispose() override { log.Step("MetagameConnection"); }
    DisposalLog& log;
};

class DisposingDeepLink : public DeepLink::DeepLinkService {
public:
    // The overriding Dispose uses the log alone, so the base can be built with three null pointers
    // here.
    explicit DisposingDeepLink(DisposalLog& log) : DeepLinkService(nullptr, nullptr, nullptr), log(log) {}
    void Dispose() override { log.Step("DeepLink"); }
    DisposalLog& log;
};

// Records through the stub's onDispose callback instead of a subclass. The lambda captures the
// caller's log by reference, so that log, not this function's frame, has to outlive the returned
// events.
std::shared_ptr<StubApplicationEvents> DisposingEvents(DisposalLog& log) {
    auto events = std::make_shared<StubApplicationEvents>();
    events->onDispose = [&log] { log.Step("ApplicationEvents"); };
    return events;
}

class OrvanePlatformTest : public EngineFixture {
protected:
    // The base fixture is set up first and torn down last, so both resets of the facade run while
    // the engine fixture is in place.
    void SetUp() override {
        EngineFixture::SetUp();
        OrvanePlatform::ResetForTests();
    }
    void TearDown() override {
        OrvanePlatform::ResetForTests();
        EngineFixture::TearDown();
    }

    // The result may be dropped by the caller: Create also stores the facade as the shared
    // instance, which then keeps it alive.
    static std::shared_ptr<OrvanePlatform> NewFacade() {
        return OrvanePlatform::Create(OrvanePlatformOptions("survivor", PlatformEnvironment::Production));
    }

    // A facade holding every service that the disposal reaches, each writing to `log`.
    std::shared_ptr<OrvanePlatform> FullFacade() {
        auto facade = NewFacade();
        facade->SetAnalytics(std::make_shared<DisposingAnalytics>(log));
        facade->SetNotificationCenter(std::make_shared<DisposingNotifications>(log));
        facade->SetRemoteConfig(std::make_shared<DisposingRemoteConfig>(log));
        facade->SetMetagameConnection(std::make_shared<DisposingConnection>(log));
        facade->SetDeepLink(std::make_shared<DisposingDeepLink>(log));
        facade->SetApplicationEvents(DisposingEvents(log));
        return facade;
    }

    // The order in which disposal has to reach the services. The strings must match those the
    // doubles pass to Step.
    const std::vector<std::string> allSteps = {"Analytics",          "NotificationCenter", "RemoteConfig",
                                               "MetagameConnection", "DeepLink",           "ApplicationEvents"};
    // GoogleTest builds a new fixture object per test, so the log starts empty each time and
    // outlives the facades held in a test body.
    DisposalLog log;
};

TEST_F(OrvanePlatformTest, CreationRecordsTheEnvironmentAndReplacesTheSharedInstance) {
    auto first = NewFacade();
    EXPECT_EQ(first->Environment(), PlatformEnvironment::Production);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), first);
    // The first facade is still held and not disposed, so this shows that creation replaces a live
    // shared instance.
    auto second = OrvanePlatform::Create(OrvanePlatformOptions("survivor", PlatformEnvironment::Staging));
    EXPECT_EQ(second->Environment(), PlatformEnvironment::Staging);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), second);
    // Services that were not started read as none.
    EXPECT_EQ(second->Analytics(), nullptr);
    EXPECT_EQ(second->MetagameConnection(), nullptr);
    EXPECT_EQ(second->Experimental(), nullptr);
}

TEST_F(OrvanePlatformTest, DisposeRunsTheServicesInOrderThenClearsTheSharedInstanceWithoutLogging) {
    // The name differs from the fixture's `log`, which the doubles write to and which a local of
    // that name would hide.
    LogCapture engineLog;
    auto facade = FullFacade();
    facade->Dispose();
    EXPECT_EQ(log.steps, allSteps);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), nullptr);
    EXPECT_TRUE(engineLog.Entries().empty());
    // The disposed facade keeps its references for whoever still reads them.
    EXPECT_NE(facade->Analytics(), nullptr);
    EXPECT_NE(facade->MetagameConnection(), nullptr);
}

TEST_F(OrvanePlatformTest, WithoutTheOptionalServicesOnlyThoseStartedAreDisposed) {
    auto facade = NewFacade();
    facade->SetMetagameConnection(std::make_shared<DisposingConnection>(log));
    facade->SetApplicationEvents(DisposingEvents(log));
    // Analytics, notifications, remote config and deep link are unset here. Disposal has to pass
    // over them and keep the order of the remaining two.
    EXPECT_NO_THROW(facade->Dispose());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(log.steps, (std::vector<std::string>{"MetagameConnection", "ApplicationEvents"}));
    EXPECT_EQ(OrvanePlatform::SharedInstance(), nullptr);
}

// The parameter lists the steps that throw. They must be in disposal order, since the test takes
// the front one as the first failure.
class ThrowingDisposal : public OrvanePlatformTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// A failing service neither stops the disposal of the others nor leaves the facade shared, which
// would refuse every later build; the caller hears of the first failure.
TEST_P(ThrowingDisposal, RunsEveryStepClearsTheSharedInstanceAndRethrowsTheFirstFailure) {
    log.throwing = GetParam();
    auto facade = FullFacade();
    try {
        facade->Dispose();
        // FAIL returns from the test body, so the checks after the catch run only if a failure was
        // thrown.
        FAIL() << "no failure reached the caller";
    } catch (const std::runtime_error& e) {
        // With NotificationCenter and DeepLink both throwing, the message has to be
        // "NotificationCenter failed to dispose"; the later DeepLink failure must not replace it.
        EXPECT_EQ(e.what(), GetParam().front() + " failed to dispose");
    }
    EXPECT_EQ(log.steps, allSteps);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), nullptr);
}

// The single failures sit at the first, fourth and last of the six steps; the final set has two
// failures in one disposal.
INSTANTIATE_TEST_SUITE_P(Steps, ThrowingDisposal,
                         ::testing::Values(std::vector<std::string>{"Analytics"},
                                           std::vector<std::string>{"MetagameConnection"},
                                           std::vector<std::string>{"ApplicationEvents"},
                                           std::vector<std::string>{"NotificationCenter", "DeepLink"}));

TEST_F(OrvanePlatformTest, DisposingAnOlderFacadeLeavesTheNewerOneShared) {
    auto older = FullFacade();
    older->Dispose();
    auto newer = NewFacade();
    // The older facade is already disposed, so this call must neither repeat its six steps nor
    // clear the instance, which now belongs to the newer facade.
    older->Dispose();
    EXPECT_EQ(OrvanePlatform::SharedInstance(), newer);
    EXPECT_EQ(log.steps, allSteps) << "a second disposal disposes nothing again";

    // An older facade that was never disposed does not clear the newer one either.
    auto stale = NewFacade();
    // This creation displaces `stale` as the shared instance, so disposing `stale` may clear the
    // instance only if it is still the one stored there.
    auto newest = NewFacade();
    stale->Dispose();
    EXPECT_EQ(OrvanePlatform::SharedInstance(), newest);
}

TEST_F(OrvanePlatformTest, DisposeOfTheLastReferenceThroughTheSharedInstanceIsSafe) {
    FullFacade();  // only the shared instance holds it now
    // Disposal clears the shared instance, the facade's last lasting owner, while Dispose is still
    // running on that facade. The six recorded steps show that it got to its end.
    OrvanePlatform::SharedInstance()->Dispose();
    EXPECT_EQ(OrvanePlatform::SharedInstance(), nullptr);
    EXPECT_EQ(log.steps, allSteps);
}

TEST_F(OrvanePlatformTest, ApplicationLoadResetLogsOnlyWhenAFacadeIsShared) {
    {
        // The inner scope ends this capture before the second one starts, so each sees just its
        // own part of the test.
        LogCapture engineLog;
        OrvanePlatform::ResetOnApplicationLoad();
        EXPECT_TRUE(engineLog.Entries().empty());
    }
    LogCapture engineLog;
    auto facade = FullFacade();
    OrvanePlatform::ResetOnApplicationLoad();
    EXPECT_EQ(engineLog.Infos(), std::vector<std::string>{"[OrvanePlatform] Resetting state."});
    // Together with the check above, this rules out entries of other levels: the one info line is
    // the whole output.
    EXPECT_EQ(engineLog.Entries().size(), 1u);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), nullptr);
    EXPECT_TRUE(log.steps.empty()) << "the reset touches no service";
    // Unlike Dispose, the reset only lets go of the shared instance; the facade stays usable for
    // those who hold it.
    EXPECT_FALSE(facade->IsDisposed());
}

// ---- the flush loops ---------------------------------------------------------------------------

class CountingTelemetryClient : public Telemetry::PlatformTelemetry::ServiceClient {
public:
    // Counts the request and finishes without calling either callback. The co_return is what makes
    // the body a coroutine, so no Task has to be built by hand.
    engine::Task<void> SendFlushDispatcher(Telemetry::Serialization::TelemetryServiceRequestBody, OnFail,
                                           OnSuccess) override {
        ++sent;
        co_return;
    }
    // Atomic because a send may run on a pool thread while the test thread reads the count.
    std::atomic<int> sent{0};
};

class CountingLogClient : public Logging::Remote::ILoggingServiceClient<Logging::Remote::LoggingServiceRequestBody> {
public:
    engine::Task<void> SendFlushDispatcher(Logging::Remote::LoggingServiceRequestBody,
                                           std::function<void(const Logging::Remote::ErrorResponse&)>,
                                           std::function<void()>) override {
        ++sent;
        co_return;
    }
    std::atomic<int> sent{0};
};

TEST_F(OrvanePlatformTest, DisposeStopsTheTelemetryAndRemoteLogLoops) {
    // Time moves only through Advance, so the flush intervals can pass without real waiting.
    auto clock = std::make_shared<engine::ManualTimerClock>();
    // Declared before the telemetry and the remote logger, which receive its address; locals are
    // destroyed in reverse order, so the pool goes after them.
    engine::ThreadPool pool{1, clock};
    auto identification = std::make_shared<networking_test::TestIdentification>();
    auto events = std::make_shared<StubApplicationEvents>();
    auto recording = std::make_shared<RecordingLogger>();

    auto telemetryOptions = std::make_shared<TelemetryOptions>();
    telemetryOptions->SetSamplingRate(1);
    auto telemetryClient = std::make_shared<CountingTelemetryClient>();
    auto telemetry = std::make_shared<Telemetry::PlatformTelemetry>(
        telemetryOptions, identification, events, nullptr, nullptr, recording, PlatformEnvironment::Production,
        PlatformType::Android, telemetryClient, &pool);
    auto logClient = std::make_shared<CountingLogClient>();
    auto remote = std::make_shared<Logging::Remote::RemoteLogger>(
        logClient, identification, events, "session-1", std::make_shared<RemoteLoggerOptions>(true, 5),
        &pool);
    Logging::PlatformLogger::Parts parts;
    parts.RemoteLogger = remote;
    auto logger = std::make_shared<Logging::PlatformLogger>(std::move(parts));

    auto facade = NewFacade();
    facade->SetTelemetry(telemetry);
    facade->SetLogger(logger);
    // Proves that timers were running before the disposal. Without this, the zero expected
    // afterwards would also hold for loops that never started.
    ASSERT_EQ(pool.PendingTimers(), 2u);

    facade->Dispose();
    EXPECT_EQ(pool.PendingTimers(), 0u);
    // A new metric and a new log message give a loop that is still alive something to send; with
    // nothing queued, zero sends would prove little.
    telemetry->Metrics().CreateCounter("orvane.c")->Add(1);
    remote->Log(Logging::LogMessage{});
    clock->Advance(60000);
    // Work that the clock made due runs on the pool, so the counts mean something only once the
    // pool is idle.
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_EQ(telemetryClient->sent.load(), 0);
    EXPECT_EQ(logClient->sent.load(), 0);
    // The application events no longer reach the disposed loops either.
    events->background.Raise();
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_EQ(telemetryClient->sent.load(), 0);
    EXPECT_EQ(logClient->sent.load(), 0);
}

}  // namespace
