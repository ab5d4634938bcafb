/*
 * Runs the Adjust service against fakes of the SDK, the Java side and the tracking binding, and
 * reads back what reached the SDK. The tracking status drives it: while it is pending, calls only
 * give a warning; once it is granted or denied, the service fills a config, looks for the tracker
 * of a Xiaomi preinstall and starts the SDK a single time. Attributions travel the other way, from
 * the Java side through AdjustDelegate to subscribers on the main thread. SDK, delegate and Java
 * VM are shared by the whole process, so the fixture resets them around its cases.
 */
#include "Runtime/Services/Adjust/Adjust.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/Services/Adjust/AdjustDelegate.h"
#include "Runtime/Services/Adjust/AdjustOptionsAsset.h"
#include "Runtime/Services/Adjust/XiaomiValidator.h"
#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Object.h"
#include "platform/adjust/AdjustSdk.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/ScriptedTrackingBinding.h"

namespace {

using namespace Orvane::Platform::Adjust;
using Orvane::Platform::PlatformLogLevel;
using Orvane::Platform::Threading::PlatformThreading;
using Orvane::Platform::TrackingTransparency::ITrackingTransparencyNativeBinding;
using Orvane::Platform::TrackingTransparency::TrackingTransparencyCallback;
using Orvane::Platform::TrackingTransparency::TrackingTransparencyService;
using Orvane::Platform::TrackingTransparency::TrackingTransparencyStatus;
using platform::adjust::AdjustEnvironment;
using platform::adjust::AdjustEvent;
using platform::adjust::AdjustLogLevel;
using platform::adjust::AdjustSdk;
using platform::java::AndroidDevice;
using platform::java::JavaVm;
namespace classes = platform::java::classes;

// Used both as the bundle id of the service and in the MIUI package list. The install counts as a
// preinstall only while the two are equal.
constexpr const char* kPackage = "com.orvaneworks.game";
// The stack trace follows directly behind this text in the same log entry.
constexpr const char* kXiaomiFailure = "Failed to determine if it is a Xiaomi preinstall. Exception: ";

// Gives fixed ids that can be recognised further on: the device id turns up in the config and in
// the session parameter "fiu", the bundle id in the preinstall check.
class InstallIdentification : public IdentificationStub {
public:
    std::string DeviceId() const override { return "first-install-7"; }
    std::string BundleId() const override { return kPackage; }
};

class AdjustTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        JavaVm::ResetForTests();
        AndroidDevice::Get().ResetForTests();
        AdjustSdk::ResetForTests();
        AdjustDelegate::ResetForTests();
    }
    // Unfinished work could still touch the SDK or the delegate, so it is completed before they
    // are reset. The pool has to be idle before the drain, because its jobs may post to the main
    // queue; the other way round, such posts would be left for the next case.
    void TearDown() override {
        engine::ThreadPool::Default().WaitIdle();
        engine::MainThread::Drain();
        AdjustDelegate::ResetForTests();
        AdjustSdk::ResetForTests();
        JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    static AdjustOptions Options(std::vector<PreInstallTrackerData> trackers = {}) {
        AdjustOptions options;
        options.Token = "wmex47cf0tpz";
        options.PreInstallTrackers = std::move(trackers);
        return options;
    }
    std::shared_ptr<Adjust> Make(TrackingTransparencyStatus initial) { return Make(initial, Options()); }
    std::shared_ptr<Adjust> Make(TrackingTransparencyStatus initial, AdjustOptions options) {
        // The order matters: the binding needs its status before the tracking service is built on
        // it, and Create comes last, because a status that is already resolved starts the SDK
        // inside that call.
        binding->status = initial;
        tracking = std::make_shared<TrackingTransparencyService>(threading, std::nullopt, binding);
        return Adjust::Create(std::move(options), identification, tracking, logger, threading);
    }
    // Both settings are needed, MIUI itself and this package in its list. With a resolved status
    // this has to run before Make, since Create already carries out the check.
    static void XiaomiPreinstall() {
        AndroidDevice::Get().Script([](auto& s) {
            s.miuiPresent = true;
            s.miuiPreinstalledPackages = {kPackage};
        });
    }

    std::shared_ptr<PlatformThreading> threading = std::make_shared<PlatformThreading>();
    std::shared_ptr<ScriptedTrackingBinding> binding = std::make_shared<ScriptedTrackingBinding>();
    std::shared_ptr<TrackingTransparencyService> tracking;
    std::shared_ptr<InstallIdentification> identification = std::make_shared<InstallIdentification>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
};

TEST_F(AdjustTest, CallsBeforeTheTrackingStatusResolvesWarnAndReachNothing) {
    auto adjust = Make(TrackingTransparencyStatus::Pending);
    adjust->LogEvent("evt001");
    adjust->LogEvent(AdjustEvent("evt002"));
    adjust->AppWillOpen("orvane://open");

    EXPECT_FALSE(adjust->IsInitialized());
    // Before the start there is no level to report, and the getter answers 0 instead of failing.
    EXPECT_EQ(static_cast<int>(adjust->AdjustOwnLogLevel()), 0);
    EXPECT_FALSE(AdjustSdk::Get().IsStarted());
    EXPECT_TRUE(AdjustSdk::Get().Calls().All().empty());
    // One warning per call, in the order of the calls. Both LogEvent overloads report the same
    // method name.
    std::vector<std::string> warnings;
    for (const auto& l : logger->At(PlatformLogLevel::Warn)) warnings.push_back(l.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[Adjust] 'LogEvent' was called while service was not yet initialized.",
                            "[Adjust] 'LogEvent' was called while service was not yet initialized.",
                            "[Adjust] 'AppWillOpen' was called while service was not yet initialized.",
                        }));
}

// Granted and denied share one body, because the start depends only on the status being resolved
// and not on the answer.
class AdjustResolvedStatus : public AdjustTest, public ::testing::WithParamInterface<TrackingTransparencyStatus> {};

TEST_P(AdjustResolvedStatus, AStatusKnownAtConstructionStartsTheSdkBeforeCreateReturns) {
    std::shared_ptr<IAdjust> told;
    AdjustOptions options = Options();
    // Runs while Make is still executing, before `adjust` below has its value. The callback can
    // therefore reach the service only through its argument.
    options.Initialized = [&](const std::shared_ptr<IAdjust>& a) { told = a; };
    auto adjust = Make(GetParam(), options);

    ASSERT_TRUE(adjust->IsInitialized());
    EXPECT_EQ(told, adjust);
    EXPECT_EQ(adjust->AdjustOwnLogLevel(), AdjustLogLevel::Suppress);
    const auto config = AdjustSdk::Get().StartedConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->appToken, "wmex47cf0tpz");
    EXPECT_EQ(config->environment, AdjustEnvironment::Production);
    EXPECT_EQ(config->logLevel, AdjustLogLevel::Suppress);
    EXPECT_EQ(config->externalDeviceId, "first-install-7");
    EXPECT_FALSE(config->skAdNetworkHandling);
    EXPECT_TRUE(config->preinstallTracking);
    EXPECT_EQ(config->defaultTracker, "");
    // AdjustDelegate::Initialize writes this name and the attribution callback into the config, so
    // it has to run before the SDK is started with that config.
    EXPECT_EQ(config->sceneName, "Adjust");
    EXPECT_TRUE(static_cast<bool>(config->attributionChangedCallback));
    // The session parameter goes in before the start, so the first session carries it.
    EXPECT_EQ(AdjustSdk::Get().Calls().All(),
              (std::vector<std::string>{"AddSessionCallbackParameter(fiu,first-install-7)",
                                        "Start(wmex47cf0tpz,1)"}));
    ASSERT_EQ(logger->At(PlatformLogLevel::Debug).size(), 1u);
    EXPECT_EQ(logger->At(PlatformLogLevel::Debug)[0].text, "[Adjust] Service initialized");

    adjust->LogEvent("evt001");
    AdjustEvent revenue("evt002");
    revenue.SetRevenue(0.7 * 4.99, "USD");
    adjust->LogEvent(revenue);
    adjust->AppWillOpen("orvane://open");
    const auto events = AdjustSdk::Get().TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventToken, "evt001");
    // An event without revenue leaves the optional empty, which is not the same as a revenue of 0.
    EXPECT_FALSE(events[0].revenue.has_value());
    EXPECT_EQ(events[1].eventToken, "evt002");
    // The same expression stands on both sides and the comparison allows only a few units in the
    // last place. The amount must therefore arrive unrounded, as about 3.493 and not as 3.49.
    EXPECT_DOUBLE_EQ(events[1].revenue.value_or(0), 0.7 * 4.99);
    EXPECT_EQ(events[1].currency, "USD");
    EXPECT_EQ(AdjustSdk::Get().OpenedUrls(), std::vector<std::string>{"orvane://open"});
    // The same three calls gave three warnings while the status was pending.
    EXPECT_TRUE(logger->At(PlatformLogLevel::Warn).empty());
}

INSTANTIATE_TEST_SUITE_P(GrantedOrDenied, AdjustResolvedStatus,
                         ::testing::Values(TrackingTransparencyStatus::Granted, TrackingTransparencyStatus::Denied));

TEST_F(AdjustTest, ALaterDenialStartsTheSdkOnTheMainThread) {
    auto adjust = Make(TrackingTransparencyStatus::Pending);
    // Joining makes sure the report is complete before the next check. If the service is still not
    // initialized then, the news is waiting in the main queue and the thread is not merely slow.
    std::thread([&] { binding->Resolve(TrackingTransparencyStatus::Denied); }).join();
    EXPECT_FALSE(adjust->IsInitialized());  // told on main, at the next drain

    ASSERT_TRUE(PumpUntil([&] { return adjust->IsInitialized(); }, Pump::MainQueue));
    EXPECT_TRUE(AdjustSdk::Get().IsStarted());
    // A second resolution report starts nothing again.
    binding->Resolve(TrackingTransparencyStatus::Granted);
    // Without this drain, a second start could still sit in the queue and escape the count below.
    engine::MainThread::Drain();
    EXPECT_EQ(AdjustSdk::Get().Calls().Count("Start"), 1u);
}

// `name` becomes part of the test's name through the lambda at the end of the table, so it has to
// be unique and made of letters and digits.
struct TrackerCase {
    const char* name;
    std::vector<PreInstallTrackerData> trackers;
    std::string manufacturer;
    std::string expected;
};

class PreInstallTrackerLookup : public ::testing::TestWithParam<TrackerCase> {};

// The lookup is static and works on the list alone, so neither a service nor the fixture is
// needed. An empty string is the answer for no tracker.
TEST_P(PreInstallTrackerLookup, MatchesTheManufacturerWithoutRegardToCase) {
    const TrackerCase& c = GetParam();
    EXPECT_EQ(Adjust::GetPreInstallTrackerByManufacturer(c.trackers, c.manufacturer), c.expected);
}

// The first entry with a matching manufacturer decides. In FirstMatchWins "Samsung" is passed
// over, "Xiaomi" gives "x1" and "x2" is not reached. This holds even if the matching entry has no
// tracker: MatchWithoutTracker gives an empty string although a later entry offers "x2".
INSTANTIATE_TEST_SUITE_P(Table, PreInstallTrackerLookup, ::testing::Values(
    TrackerCase{"NoTrackers", {}, "Xiaomi", ""},
    TrackerCase{"Capitals", {{"XIAOMI", "abc123"}}, "Xiaomi", "abc123"},
    TrackerCase{"LowerCase", {{"xiaomi", "abc123"}}, "XiaoMI", "abc123"},
    TrackerCase{"FirstMatchWins", {{"Samsung", "s1"}, {"Xiaomi", "x1"}, {"xiaomi", "x2"}}, "Xiaomi", "x1"},
    TrackerCase{"NoMatch", {{"Samsung", "s1"}}, "Xiaomi", ""},
    TrackerCase{"MatchWithoutTracker", {{"Xiaomi", ""}, {"Xiaomi", "x2"}}, "Xiaomi", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdjustTest, AXiaomiPreinstallGetsTheTrackerOfItsManufacturerEntry) {
    XiaomiPreinstall();
    auto adjust = Make(TrackingTransparencyStatus::Granted, Options({{"Samsung", "s1"}, {"XIAOMI", "abc123"}}));

    ASSERT_TRUE(adjust->IsInitialized());
    EXPECT_EQ(AdjustSdk::Get().StartedConfig()->defaultTracker, "abc123");
    const auto debug = logger->At(PlatformLogLevel::Debug);
    // The third message is the one about the finished initialization, which comes after the
    // tracker has been set.
    ASSERT_EQ(debug.size(), 3u);
    EXPECT_EQ(debug[0].text, "[Adjust] Adding tracker for xiaomi preinstall");
    EXPECT_EQ(debug[1].text, "[Adjust] Setting default tracker");
    // The manufacturer is logged as the device spells it, "Xiaomi", and not as "XIAOMI", the
    // spelling in the options.
    EXPECT_EQ(debug[1].fields, (std::map<std::string, std::string>{{"manufacturer", "Xiaomi"}, {"tracker", "abc123"}}));
    const auto miuiCalls = JavaVm::Get().CallsTo(classes::MiuiInit, "isPreinstalledPAIPackage");
    // One start asks MIUI once.
    ASSERT_EQ(miuiCalls.size(), 1u);
}

TEST_F(AdjustTest, AXiaomiPreinstallWithoutATrackerWarnsAndStillStarts) {
    XiaomiPreinstall();
    auto adjust = Make(TrackingTransparencyStatus::Granted, Options({{"Samsung", "s1"}}));

    ASSERT_TRUE(adjust->IsInitialized());
    EXPECT_TRUE(AdjustSdk::Get().IsStarted());
    // An entry for another manufacturer is not used as a fallback. The tracker stays empty, and
    // the start goes on without it.
    EXPECT_EQ(AdjustSdk::Get().StartedConfig()->defaultTracker, "");
    const auto warnings = logger->At(PlatformLogLevel::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "[Adjust] No preinstall tracker found for manufacturer");
    EXPECT_EQ(warnings[0].fields, (std::map<std::string, std::string>{{"manufacturer", "Xiaomi"}}));
}

TEST_F(AdjustTest, AnInstallThatIsNoXiaomiPreinstallGetsNoTracker) {
    // MIUI is present and answers, but its list names another package. The result is a plain no,
    // not a failed check.
    AndroidDevice::Get().Script([](auto& s) {
        s.miuiPresent = true;
        s.miuiPreinstalledPackages = {"com.other.game"};
    });
    // Capturing begins before Make, because the preinstall check runs while the service is being
    // created.
    LogCapture engineLog;
    auto adjust = Make(TrackingTransparencyStatus::Granted, Options({{"Xiaomi", "abc123"}}));

    EXPECT_EQ(AdjustSdk::Get().StartedConfig()->defaultTracker, "");
    // A plain no is a normal outcome and must leave the engine log empty, unlike the failing
    // checks in the next case.
    EXPECT_TRUE(engineLog.Entries().empty());
    EXPECT_EQ(logger->At(PlatformLogLevel::Debug).size(), 1u);  // only "Service initialized"
}

TEST_F(AdjustTest, AFailingXiaomiCheckCountsAsNoPreinstallAndLogsTheStackTrace) {
    struct Failure {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing. They can
        // still call XiaomiPreinstall, which is a static member of the fixture.
        void (*script)();
        std::string trace;
    };
    // The two rounds fail at different depths. Without a script the MIUI class cannot be found at
    // all; in the second round the class exists and its method throws, so the expected trace also
    // names the method.
    const std::vector<Failure> failures = {
        {"no MIUI class", [] {}, "java.lang.ClassNotFoundException: miui.os.MiuiInit"},
        {"the call throws",
         [] {
             XiaomiPreinstall();
             JavaVm::Get().ScriptThrow(classes::MiuiInit, "isPreinstalledPAIPackage", "java.lang.SecurityException",
                                       "denied");
         },
         "java.lang.SecurityException: denied\n\tat miui.os.MiuiInit.isPreinstalledPAIPackage"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // SetUp runs once for the whole case, so each round has to clear the Java VM and the
        // device itself before its script is applied.
        JavaVm::ResetForTests();
        AndroidDevice::Get().ResetForTests();
        f.script();
        LogCapture engineLog;
        // The validator is called directly, without a service. The Java exception must not get out
        // of it; the caller sees false, and the reason is only in the log.
        EXPECT_FALSE(XiaomiValidator(kPackage).IsPreInstall());
        const auto entries = engineLog.Entries();
        ASSERT_EQ(entries.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix and leaves open what follows the trace in the entry.
        EXPECT_EQ(entries[0].text.rfind(kXiaomiFailure + f.trace, 0), 0u) << entries[0].text;
    }
}

TEST_F(AdjustTest, AttributionChangesFromTheJavaSideReachSubscribersOnTheMainThread) {
    std::vector<AdjustAttribution> seen;
    std::vector<bool> onMain;
    auto sub = AdjustDelegate::AttributionChangedDelegate.Subscribe([&](const AdjustAttribution& a) {
        seen.push_back(a);
        onMain.push_back(engine::MainThread::IsMainThread());
    });
    auto adjust = Make(TrackingTransparencyStatus::Granted);
    ASSERT_TRUE(static_cast<bool>(AdjustDelegate::instance));

    AdjustAttribution attribution;
    // Two strings and an amount are set and the other fields keep their defaults. The comparison
    // of the whole struct below covers both kinds.
    attribution.trackerToken = "trk42";
    attribution.clickLabel = "spring";
    attribution.costAmount = 0.25;
    ASSERT_TRUE(AdjustSdk::Get().ReportAttribution(attribution));
    EXPECT_TRUE(seen.empty());  // handed to main first

    // The subscriber runs only when the main queue is pumped, so the case has to do that itself
    // before it looks at the result.
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }, Pump::MainQueue));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], attribution);
    EXPECT_TRUE(onMain[0]);
}

TEST_F(AdjustTest, TheReceiverIsMadeOnceAndKeptAcrossScenesUntilReset) {
    platform::adjust::AdjustConfig first("tok", AdjustEnvironment::Production);
    AdjustDelegate::Initialize(first, threading);
    // The config refers to the receiver by the name of its object, so this text and the object
    // name checked below have to stay the same.
    EXPECT_EQ(first.sceneName, "Adjust");
    ASSERT_TRUE(static_cast<bool>(AdjustDelegate::instance));
    engine::Object* receiver = AdjustDelegate::instance.Get()->gameObject();
    EXPECT_EQ(receiver->name, "Adjust");
    EXPECT_EQ(engine::Object::Find("Adjust"), receiver);

    // A second configuration while the receiver exists is left as it was.
    platform::adjust::AdjustConfig second("tok", AdjustEnvironment::Production);
    // Nothing is written into the config while a receiver exists. Code that needs a new config
    // filled in has to call Reset first.
    AdjustDelegate::Initialize(second, threading);
    EXPECT_EQ(second.sceneName, "");
    EXPECT_FALSE(static_cast<bool>(second.attributionChangedCallback));

    // Besides forgetting the receiver, Reset destroys its object. Were the object left in the
    // scene, the next Initialize could add a second one of the same name.
    AdjustDelegate::Reset();
    EXPECT_FALSE(static_cast<bool>(AdjustDelegate::instance));
    EXPECT_EQ(engine::Object::Find("Adjust"), nullptr);
}

TEST_F(AdjustTest, ClearedDelegatesHearNoMoreAttributions) {
    int calls = 0;
    auto sub = AdjustDelegate::AttributionChangedDelegate.Subscribe([&](const AdjustAttribution&) { ++calls; });
    // Called directly, this reaches the subscriber at once, with no pumping needed. The change to
    // the main thread takes place earlier, on the way from the SDK to this method.
    AdjustDelegate::CallAttributionChanged({});
    AdjustDelegate::ClearDelegates();
    AdjustDelegate::CallAttributionChanged({});
    EXPECT_EQ(calls, 1);
}

TEST(AdjustOptionsAsset, OptionsTakeTheAndroidTokenAndTheTrackers) {
    AdjustOptionsAsset asset;
    // The two tokens differ, so taking the one for the wrong platform would show.
    asset._iOSToken = "iosiosiosios";
    asset._androidToken = "wmex47cf0tpz";
    asset._preInstallTrackers = {{"Xiaomi", "abc123"}};
    const AdjustOptions options = asset.ToAdjustOptions();
    EXPECT_EQ(options.Token, "wmex47cf0tpz");
    EXPECT_EQ(options.PreInstallTrackers, asset._preInstallTrackers);
    // The conversion leaves the callback empty. Code that wants to be told of the start sets it on
    // the returned options before calling Create.
    EXPECT_FALSE(static_cast<bool>(options.Initialized));
}

}  // namespace
