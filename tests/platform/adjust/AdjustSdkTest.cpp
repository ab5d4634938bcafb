/*
 * Checks what AdjustSdk keeps of its configuration, events and parameters, and when it reports an
 * attribution. The tests work on the one instance from Get, which is reset before and after each
 * of them. Start decides what follows: until it has run, events are dropped and attributions
 * refused. Calls are logged as well, including ones that have no other effect.
 */
#include "platform/adjust/AdjustSdk.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/async/MainThread.h"
#include "platform/java/JavaVm.h"

namespace {

using namespace platform::adjust;

class AdjustSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        AdjustSdk::ResetForTests();
    }
    void TearDown() override { AdjustSdk::ResetForTests(); }

    // The configuration as the attribution wrapper builds it.
    static AdjustConfig WrapperConfig(std::function<void(const AdjustAttribution&)> callback = nullptr) {
        // The options set below differ from the defaults checked in
        // ANewConfigurationHasTheSdkDefaults, so a setter without effect is noticed. The callback
        // is the exception: it stays empty unless the caller passes one.
        AdjustConfig config("wmex47cf0tpz", AdjustEnvironment::Production);
        config.SetLogLevel(AdjustLogLevel::Suppress);
        config.SetExternalDeviceId("device-7");
        config.DeactivateSkAdNetworkHandling();
        config.SetPreinstallTrackingEnabled(true);
        config.SetDefaultTracker("abc123");
        config.SetAttributionChangedDelegate(std::move(callback), "Adjust");
        return config;
    }
};

TEST_F(AdjustSdkTest, StartKeepsTheFirstConfiguration) {
    auto& sdk = AdjustSdk::Get();
    EXPECT_FALSE(sdk.IsStarted());
    sdk.Start(WrapperConfig([](const AdjustAttribution&) {}));
    // The second Start leaves the kept configuration as it was but still lands in the call log.
    sdk.Start(AdjustConfig("other", AdjustEnvironment::Sandbox));

    auto config = sdk.StartedConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken, "wmex47cf0tpz");
    // The casts pin the numeric values of the enums; the call log writes the environment as a
    // number too.
    EXPECT_EQ(static_cast<int>(config->environment), 1);
    EXPECT_EQ(static_cast<int>(config->logLevel), 7);
    EXPECT_EQ(config->externalDeviceId, "device-7");
    EXPECT_FALSE(config->skAdNetworkHandling);
    EXPECT_TRUE(config->preinstallTracking);
    EXPECT_EQ(config->defaultTracker, "abc123");
    EXPECT_EQ(config->sceneName, "Adjust");
    EXPECT_TRUE(config->attributionChangedCallback);
    EXPECT_EQ(sdk.Calls().Of("Start"), (std::vector<std::string>{"Start(wmex47cf0tpz,1)", "Start(other,0)"}));
}

TEST_F(AdjustSdkTest, ANewConfigurationHasTheSdkDefaults) {
    AdjustConfig config("t", AdjustEnvironment::Sandbox);
    EXPECT_EQ(config.logLevel, AdjustLogLevel::Info);
    EXPECT_TRUE(config.skAdNetworkHandling);
    EXPECT_FALSE(config.preinstallTracking);
    EXPECT_TRUE(config.defaultTracker.empty());
    EXPECT_FALSE(config.attributionChangedCallback);
}

TEST_F(AdjustSdkTest, EventsAreTrackedOnlyOnceStarted) {
    auto& sdk = AdjustSdk::Get();
    // This event is not held back until Start, so two tracked events are expected further down,
    // not three.
    sdk.TrackEvent(AdjustEvent("qzt8mk"));
    EXPECT_EQ(sdk.DroppedEvents(), 1);
    EXPECT_TRUE(sdk.TrackedEvents().empty());

    // Session parameters, unlike events, are accepted before Start.
    sdk.AddSessionCallbackParameter("fiu", "device-7");
    sdk.Start(WrapperConfig());
    AdjustEvent revenue("f8ra1h");
    revenue.SetRevenue(0.7 * 9.99, "USD");
    sdk.TrackEvent(AdjustEvent("qzt8mk"));
    sdk.TrackEvent(revenue);
    sdk.AppWillOpenUrl("kestro://open?x=1");

    auto events = sdk.TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventToken, "qzt8mk");
    EXPECT_FALSE(events[0].revenue);
    EXPECT_EQ(events[1].eventToken, "f8ra1h");
    EXPECT_DOUBLE_EQ(*events[1].revenue, 0.7 * 9.99);
    EXPECT_EQ(events[1].currency, "USD");
    EXPECT_EQ(sdk.OpenedUrls(), std::vector<std::string>{"kestro://open?x=1"});
    EXPECT_EQ(sdk.SessionCallbackParameters(),
              (std::vector<std::pair<std::string, std::string>>{{"fiu", "device-7"}}));
    // The first log entry is the event sent before Start, which shows that dropped events are
    // logged too.
    EXPECT_EQ(sdk.Calls().All().front(), "TrackEvent(qzt8mk)");
}

TEST_F(AdjustSdkTest, AttributionIsReportedFromAJavaThread) {
    // Both flags start opposite to the expected values, so a callback that never runs fails the
    // test. They are atomic because the callback runs on another thread; received is plain, so the
    // callback must have finished by the time ReportAttribution returns.
    std::atomic<bool> onJava{false}, onMain{true};
    AdjustAttribution received;
    AdjustSdk::Get().Start(WrapperConfig([&](const AdjustAttribution& a) {
        onJava = platform::java::JavaVm::IsJavaThread();
        onMain = engine::MainThread::IsMainThread();
        received = a;
    }));
    AdjustAttribution attribution;
    attribution.clickLabel = "spring_sale";
    attribution.trackerToken = "tk42";
    attribution.costAmount = 0.25;
    ASSERT_TRUE(AdjustSdk::Get().ReportAttribution(attribution));
    EXPECT_TRUE(onJava);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(received, attribution);
}

TEST_F(AdjustSdkTest, AttributionNeedsAStartedSdkWithACallback) {
    // Refused twice for different reasons: first nothing has been started, then the configuration
    // has no callback.
    EXPECT_FALSE(AdjustSdk::Get().ReportAttribution({}));
    AdjustSdk::Get().Start(WrapperConfig());
    EXPECT_FALSE(AdjustSdk::Get().ReportAttribution({}));
}

}  // namespace
