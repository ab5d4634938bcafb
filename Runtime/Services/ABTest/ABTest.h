#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/ABTest/ABTestOptions.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::ABTest {

// The player's A/B test memberships, as the SDK hands them out.
class IABTest {
public:
    virtual ~IABTest() = default;
    // The current configuration's tests (burnt and finished ones included); empty when it has none.
    virtual std::vector<ABTestTest> GetTests() = 0;
    // Opts the player out of every test that arrives from now on.
    virtual void DisableNewTests() = 0;
    virtual void ResetDisableNewTests() = 0;
    // Burns the named test among the known ones (adding it when unknown); the server learns of
    // it with the next parameter update.
    virtual void DisableSpecificTest(const std::string& testName) = 0;
};

// Learns the tests from the legacy remote config, keeps every test the player was told about,
// reports their versions back as "abt[name]" query parameters, marks each trackable membership
// for analytics and posts experiment memberships to the tracking service. Main thread only.
class ABTest : public IABTest {
public:
    static constexpr const char* DisableTestsKey = "KMR.ABTests.DisableTestsForUser";
    static constexpr const char* AttributionEvent = "ABTestAttribution";
    static constexpr const char* TrackingPath = "/api/v1/experiments/trackings";
    // Deployment setting: the experiment-tracking service's base URL.
    static constexpr const char* TrackingUrlSetting = "ab_test.tracking_url";

    ABTest(ABTestOptions options, std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig);

    std::vector<ABTestTest> GetTests() override;
    void DisableNewTests() override;
    void ResetDisableNewTests() override;
    void DisableSpecificTest(const std::string& testName) override;

    // Registers one more collection of "abt[name]" = version for the tests not finished, and
    // forces a download when asked.
    virtual void UpdateRemoteConfig(const std::vector<ABTestTest>& tests, bool forceUpdate);
    // Merges the configuration's tests into the known ones and reports them.
    virtual void ConfigUpdated();

private:
    void UpdateAnalytics(const std::vector<ABTestTest>& tests, const std::optional<KivraTracking>& tracking);
    void TrackKivraTests(const std::vector<ABTestTest>& tests, const std::optional<KivraTracking>& tracking);

    std::shared_ptr<IConfig> config;
    std::shared_ptr<ITestSerializer> localTestSerializer;
    std::shared_ptr<IABTestAnalyticsLogger> logger;
    KivraTrackingPost kivraTrackingPost;
    bool updateAllowed = true;
    engine::Subscription configUpdated;
};

}  // namespace Orvane::Platform::ABTest
