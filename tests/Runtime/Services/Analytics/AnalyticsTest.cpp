/*
 * Drives the analytics service against fakes and reads the effects back from the Java bridge's
 * records, a recording logger and recording telemetry. The fixture resets process-wide state,
 * holds the fakes the service depends on and builds the service in one place, so a test adjusts
 * the fakes first and constructs afterwards. Construction already has effects, namely the init
 * call, the account headers and the session histogram, and later calls add to the same records.
 * The console logger test at the end needs no fixture, since it checks rendered text only.
 */
#include "Runtime/Services/Analytics/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Analytics/ConsoleAnalyticsLogger.h"
#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/BridgeServices.h"
#include "platform/java/JavaVm.h"
#include "protobuf/random.pb.h"
#include "tests/support/FakeInstallInfo.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/FakeTrackingTransparency.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingAnalyticsLogger.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingTelemetry.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Analytics;
using platform::java::BridgeServices;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The shared identification fake with the install and session facts analytics reads.
class InstallIdentification : public IdentificationStub {
public:
    // The overrides read plain fields at call time, so a test that wants other facts sets the
    // fields before it calls Make().
    std::string DeviceId() const override { return deviceId; }
    std::shared_ptr<IInstallInfo> CurrentInstall() const override { return currentInstall; }
    std::shared_ptr<IInstallInfo> FirstInstall() const override { return firstInstall; }
    bool IsReinstall() const override { return isReinstall; }
    std::int64_t SessionCount() const override { return sessionCount; }

    // Equals the first install's id and differs from the current install's, so mixing up device id
    // and install id at init would fail a test.
    std::string deviceId = "install-0";
    std::shared_ptr<IInstallInfo> firstInstall = std::make_shared<FakeInstallInfo>("install-0", 1700000000, "2.9", "290");
    std::shared_ptr<IInstallInfo> currentInstall = std::make_shared<FakeInstallInfo>("install-1", 1714564800, "3.0", "300");
    // True and 7 differ from zero values, so a fact that was not passed on would be noticed.
    bool isReinstall = true;
    std::int64_t sessionCount = 7;
};

// Every test gets a new fixture object and with it new fakes, but the bridge and the activity
// accessor are reached through static accessors and outlive it. Resetting them on both sides of a
// test keeps recorded calls from leaking into the next one.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    void TearDown() override {
        AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
    }

    // Reads the fixture's members at the moment of the call, so changes to legacyAppId, tracking
    // or the identification fields must come first. Replacing one of the pointers afterwards does
    // not affect a service that is already built.
    std::shared_ptr<Orvane::Platform::Analytics::Analytics> Make(std::string appId = "frostbite",
                                               std::vector<std::shared_ptr<IAnalyticsLogger>> loggers = {}) {
        auto options = std::make_shared<AnalyticsOptions>(std::move(appId), std::move(loggers));
        options->SetLegacyAndroidZarvoAppId(legacyAppId);
        return std::make_shared<Orvane::Platform::Analytics::Analytics>(options, identification, tracking, telemetry);
    }
    static BridgeServices& bridge() { return BridgeServices::Get(); }

    // Held by shared pointer so that a test can still raise events and read recordings on the same
    // objects after the service has received them.
    std::shared_ptr<InstallIdentification> identification = std::make_shared<InstallIdentification>();
    std::shared_ptr<FakeTrackingTransparency> tracking = std::make_shared<FakeTrackingTransparency>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::string legacyAppId;
};

TEST_F(AnalyticsTest, InitGetsTheFourteenArgumentsInOrder) {
    auto analytics = Make();
    EXPECT_TRUE(analytics->IsInitialized());
    const auto inits = bridge().AnalyticsInits();
    ASSERT_EQ(inits.size(), 1u);
    const auto& init = inits[0];
    // The context pointer is compared by identity: init must get the very activity that the
    // accessor hands out.
    EXPECT_EQ(init.activity, AndroidActivityAccessor::Instance().Context().Ptr());
    EXPECT_FALSE(init.debug);
    EXPECT_EQ(init.appId, "android-frostbite");
    EXPECT_EQ(init.accountId, "acc-1");
    EXPECT_EQ(init.deviceId, "install-0");
    EXPECT_EQ(init.installId, "install-1");
    // The install times are given in Unix seconds and sent as UTC text: 1700000000 becomes
    // 2023-11-14T22:13:20Z and 1714564800 becomes 2024-05-01T12:00:00Z.
    EXPECT_EQ(init.firstInstallDate, "2023-11-14T22:13:20Z");
    EXPECT_EQ(init.installDate, "2024-05-01T12:00:00Z");
    EXPECT_EQ(init.firstGameVersion, "2.9");
    EXPECT_EQ(init.firstBuildNumber, "290");
    EXPECT_TRUE(init.isReinstall);
    EXPECT_EQ(init.sessionCount, 7);
    EXPECT_TRUE(init.callback);
    // The fixture leaves legacyAppId unset here, and init then carries no value rather than a
    // blank text.
    EXPECT_EQ(init.legacyAppId, std::nullopt);
}

TEST_F(AnalyticsTest, AppIdGetsTheAndroidPrefixOnlyWhenMissing) {
    // The prefix check is case-sensitive, so "Android-frostbite" does not count as prefixed and
    // gets a second, lower-case prefix.
    const std::pair<std::string, std::string> cases[] = {
        {"frostbite", "android-frostbite"},
        {"android-frostbite", "android-frostbite"},
        {"Android-frostbite", "android-Android-frostbite"},
        {"", "android-"},
    };
    for (const auto& [given, sent] : cases) {
        // SetUp runs once per test and not once per case. Without these resets the second case
        // would find two recorded inits and fail the size check.
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
        auto analytics = Make(given);
        ASSERT_EQ(bridge().AnalyticsInits().size(), 1u);
        EXPECT_EQ(bridge().AnalyticsInits()[0].appId, sent) << given;
    }
}

TEST_F(AnalyticsTest, LegacyAppIdAndAHugeSessionCountReachInit) {
    legacyAppId = "legacy-7";
    // The session count is 64 bits wide here but 32 bits at the bridge. The largest 64-bit value
    // must be clamped to 2147483647, where plain truncation would give -1.
    identification->sessionCount = std::numeric_limits<std::int64_t>::max();
    auto analytics = Make();
    const auto init = bridge().AnalyticsInits().at(0);
    EXPECT_EQ(init.legacyAppId, "legacy-7");
    EXPECT_EQ(init.sessionCount, std::numeric_limits<std::int32_t>::max());
}

TEST_F(AnalyticsTest, EachPlayerUpdatePutsTheAccountIdUnderBothReservedKeys) {
    auto analytics = Make();
    // The player known at construction is published without any update event. AnalyticsHeaderCalls
    // logs each call in order, while AnalyticsHeaders holds the value now in force for a key.
    EXPECT_EQ(bridge().AnalyticsHeaderCalls(), (Pairs{{"OVNAccountId", "acc-1"}, {"KMRPlayerId", "acc-1"}}));

    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-2"));
    EXPECT_EQ(bridge().AnalyticsHeaderCalls(), (Pairs{{"OVNAccountId", "acc-1"},
                                                      {"KMRPlayerId", "acc-1"},
                                                      {"OVNAccountId", "acc-2"},
                                                      {"KMRPlayerId", "acc-2"}}));
}

TEST_F(AnalyticsTest, WithoutAPlayerNoHeaderIsSetUntilOneArrives) {
    // Must be cleared before Make(), because the constructor reads the current player. The missing
    // player gives a blank account id at init and no header calls.
    identification->player = nullptr;
    auto analytics = Make();
    EXPECT_TRUE(bridge().AnalyticsHeaderCalls().empty());
    EXPECT_EQ(bridge().AnalyticsInits().at(0).accountId, "");
    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-3"));
    EXPECT_EQ(bridge().AnalyticsHeaders().at("KMRPlayerId"), "acc-3");
}

TEST_F(AnalyticsTest, SetIdentifierIgnoresReservedKeysAndSendsTheTextForm) {
    auto analytics = Make();
    // Construction has already made two header calls, so the comparison below starts behind them
    // and sees only what SetIdentifier added.
    const size_t before = bridge().AnalyticsHeaderCalls().size();
    analytics->SetIdentifier("OVNAccountId", "someone-else");
    analytics->SetIdentifier("KMRPlayerId", 5);
    analytics->SetIdentifier("level", 12);
    // A bool is written as "True" here, with a capital, unlike the lower-case "true" that protobuf
    // event fields get.
    analytics->SetIdentifier("vip", true);
    analytics->SetIdentifier("ratio", 0.5);
    analytics->SetIdentifier("name", "Ana");
    const auto calls = bridge().AnalyticsHeaderCalls();
    EXPECT_EQ(Pairs(calls.begin() + before, calls.end()),
              (Pairs{{"level", "12"}, {"vip", "True"}, {"ratio", "0.5"}, {"name", "Ana"}}));
    EXPECT_EQ(bridge().AnalyticsHeaders().at("OVNAccountId"), "acc-1");
}

TEST_F(AnalyticsTest, EventsReachZarvoAndEveryLoggerWithTheSameMap) {
    auto extra = std::make_shared<RecordingAnalyticsLogger>();
    auto analytics = Make("frostbite", {extra});

    // The parameter with the blank value must survive as a pair of its own, which is why the count
    // sent along is 2.
    analytics->SendEvent("game-start", AnalyticsParameters{{"myKey", "myValue"}, {"a", ""}}, true);
    // Absent parameters reach the bridge and the extra logger as an empty map with count 0, so the
    // event itself is not dropped.
    analytics->SendEvent("no-parameters", std::nullopt, false);

    const auto sent = bridge().AnalyticsEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].eventId, "game-start");
    EXPECT_EQ(sent[0].parameters, (Pairs{{"myKey", "myValue"}, {"a", ""}}));
    EXPECT_EQ(sent[0].count, 2);
    EXPECT_TRUE(sent[0].oneTime);
    EXPECT_EQ(sent[1].eventId, "no-parameters");
    EXPECT_TRUE(sent[1].parameters.empty());
    EXPECT_EQ(sent[1].count, 0);
    EXPECT_FALSE(sent[1].oneTime);

    ASSERT_EQ(extra->events.size(), 2u);
    EXPECT_EQ(extra->events[0].parameters, (Pairs{{"myKey", "myValue"}, {"a", ""}}));
    EXPECT_TRUE(extra->events[1].parameters.empty());
}

TEST_F(AnalyticsTest, TheLoggerSetHoldsEachLoggerOnce) {
    auto extra = std::make_shared<RecordingAnalyticsLogger>();
    // The same logger is offered three times, twice in the constructor list and once through
    // AddLogger, yet one event must reach it once.
    auto analytics = Make("frostbite", {extra, extra});
    analytics->AddLogger(extra);
    analytics->SendEvent("one", std::nullopt, false);
    EXPECT_EQ(extra->events.size(), 1u);

    analytics->RemoveLogger(extra);
    analytics->SendEvent("two", std::nullopt, false);
    EXPECT_EQ(extra->events.size(), 1u);
    // Removing the extra logger leaves the bridge in place: it has both events, while the logger's
    // own count stays at 1.
    EXPECT_EQ(bridge().AnalyticsEvents().size(), 2u);
}

TEST_F(AnalyticsTest, ALoggerFailureEndsTheFanOutAndReachesTheCaller) {
    auto failing = std::make_shared<RecordingAnalyticsLogger>();
    failing->throwOnEvent = true;
    auto after = std::make_shared<RecordingAnalyticsLogger>();
    // Order matters: the failing logger stands ahead of the other one, so the exception leaves
    // SendEvent before the second logger is called. The bridge has its event by then, and nothing
    // takes it back.
    auto analytics = Make("frostbite", {failing, after});
    EXPECT_THROW(analytics->SendEvent("boom", std::nullopt, false), std::runtime_error);
    EXPECT_EQ(bridge().AnalyticsEvents().size(), 1u);  // Zarvo comes first
    EXPECT_TRUE(after->events.empty());
}

TEST_F(AnalyticsTest, AProtobufMessageIsSentUnderItsFullName) {
    auto analytics = Make();
    protos::ProtoRandomSeed seed;
    seed.set_wseed(7);
    // The parameter key comes out as "wSeed", the field's name in the proto schema, not the
    // lower-cased form used in the generated setter.
    analytics->SendEvent(&seed, true);
    // The cast picks the message overload. A null message sends nothing, so only the first event
    // is recorded.
    analytics->SendEvent(static_cast<const google::protobuf::Message*>(nullptr), false);
    const auto sent = bridge().AnalyticsEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventId, "protos.ProtoRandomSeed");
    EXPECT_EQ(sent[0].parameters, (Pairs{{"wSeed", "7"}}));
    EXPECT_TRUE(sent[0].oneTime);
}

TEST_F(AnalyticsTest, ASessionLengthIsRecordedUnchangedInTheSessionHistogram) {
    auto analytics = Make();
    // The histogram already exists once the service is built, before any session has closed. It
    // has blank description and unit and no tags or bounds.
    auto histogram = telemetry->HistogramNamed("orvane.platform.sdk.analytics.session_duration");
    ASSERT_TRUE(histogram);
    EXPECT_EQ(histogram->description, "");
    EXPECT_EQ(histogram->unit, "");
    EXPECT_EQ(histogram->tags, std::nullopt);
    EXPECT_EQ(histogram->bounds, std::nullopt);

    // Closing the session at the bridge must lead to exactly one observation. The fractional part
    // shows that the number is neither rounded nor converted on the way.
    bridge().CloseAnalyticsSession(93500.5);
    const auto observed = histogram->Observations();
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].value, 93500.5);
    EXPECT_EQ(observed[0].tags, std::nullopt);
}

TEST_F(AnalyticsTest, UploadOnRequestAndOnDisposeAfterWhichPlayerUpdatesAreIgnored) {
    auto analytics = Make();
    analytics->TriggerAllEventsUpload();
    EXPECT_EQ(bridge().AnalyticsUploads(), 1);
    // Dispose triggers an upload of its own, taking the count from 1 to 2, and ends the reaction
    // to player updates, so the header count taken next must not grow.
    analytics->Dispose();
    EXPECT_EQ(bridge().AnalyticsUploads(), 2);
    const size_t headers = bridge().AnalyticsHeaderCalls().size();
    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-9"));
    EXPECT_EQ(bridge().AnalyticsHeaderCalls().size(), headers);
}

TEST_F(AnalyticsTest, TrackingConsentListenersHearTrueOnlyForGranted) {
    using Status = FakeTrackingTransparency::ResolvedStatus;
    for (Status status : {Status::Granted, Status::Denied}) {
        // A resolved fake would already carry an answer into the second pass, so each status gets
        // a new one, put in place before Make() passes it on.
        tracking = std::make_shared<FakeTrackingTransparency>();
        auto analytics = Make();
        std::vector<bool> heard;
        analytics->AddTrackingConsentListener([&](bool granted) { heard.push_back(granted); });
        EXPECT_TRUE(heard.empty());
        tracking->Resolve(status);
        // This listener is added after the answer is known and is told at once, while the first
        // had to wait for Resolve. Both get the same value, so Denied gives {false, false}.
        analytics->AddTrackingConsentListener([&](bool granted) { heard.push_back(granted); });
        const bool granted = status == Status::Granted;
        EXPECT_EQ(heard, (std::vector<bool>{granted, granted}));
    }
}

TEST(ConsoleAnalyticsLogger, RendersOneLinePerPairBehindThePrefix) {
    EXPECT_EQ(ConsoleAnalyticsLogger::Render("game-start", AnalyticsParameters{{"myKey", "myValue"}, {"n", "2"}}, true),
              "[ConsoleAnalyticsLogger] LogEvent eventId:game-start oneTime:True\nparameters: myKey: myValue\nn: 2\n");
    // Every pair brings its own line break, so without parameters the text ends right after
    // "parameters: ".
    EXPECT_EQ(ConsoleAnalyticsLogger::Render("e", {}, false),
              "[ConsoleAnalyticsLogger] LogEvent eventId:e oneTime:False\nparameters: ");
}

}  // namespace
