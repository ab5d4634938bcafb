#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace platform::adjust {

enum class AdjustEnvironment : int32_t { Sandbox = 0, Production = 1 };

enum class AdjustLogLevel : int32_t {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,
};

// The attribution the SDK reports: where the install came from.
struct AdjustAttribution {
    std::string adid;
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;

    bool operator==(const AdjustAttribution&) const = default;
};

// The SDK's configuration record, filled before Start.
struct AdjustConfig {
    AdjustConfig(std::string appToken, AdjustEnvironment environment)
        : appToken(std::move(appToken)), environment(environment) {}

    std::string appToken;
    AdjustEnvironment environment;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    std::string externalDeviceId;
    bool skAdNetworkHandling = true;
    bool preinstallTracking = false;
    std::string defaultTracker;
    // Called with every attribution change, on a thread of the SDK's Java side.
    std::function<void(const AdjustAttribution&)> attributionChangedCallback;
    // The scene object that receives the SDK's callbacks.
    std::string sceneName;

    void SetLogLevel(AdjustLogLevel level) { logLevel = level; }
    void SetExternalDeviceId(std::string id) { externalDeviceId = std::move(id); }
    void DeactivateSkAdNetworkHandling() { skAdNetworkHandling = false; }
    void SetPreinstallTrackingEnabled(bool enabled) { preinstallTracking = enabled; }
    void SetDefaultTracker(std::string tracker) { defaultTracker = std::move(tracker); }
    void SetAttributionChangedDelegate(std::function<void(const AdjustAttribution&)> callback, std::string scene) {
        attributionChangedCallback = std::move(callback);
        sceneName = std::move(scene);
    }
};

// One event to track: a token and an optional revenue.
struct AdjustEvent {
    explicit AdjustEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}

    std::string eventToken;
    std::optional<double> revenue;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> callbackParameters;

    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

// Stand-in for the Adjust attribution SDK. It records the configuration it was started with,
// the tracked events, opened URLs and session parameters. Attribution changes are reported
// from a Java thread, never the main thread, as the real SDK's Java side does.
class AdjustSdk {
public:
    static AdjustSdk& Get();

    // Starts the SDK. Only the first start counts; a later one is recorded and ignored.
    void Start(const AdjustConfig& config);
    // Tracked only once started; before that the event is counted as dropped.
    void TrackEvent(const AdjustEvent& event);
    void AppWillOpenUrl(const std::string& url);
    void AddSessionCallbackParameter(const std::string& key, const std::string& value);

    bool IsStarted() const;
    std::optional<AdjustConfig> StartedConfig() const;
    std::vector<AdjustEvent> TrackedEvents() const;
    int DroppedEvents() const;
    std::vector<std::string> OpenedUrls() const;
    std::vector<std::pair<std::string, std::string>> SessionCallbackParameters() const;

    // Test control: the SDK's Java side reports an attribution change. Runs the started
    // configuration's callback on a Java thread and returns once it has run; false when the
    // SDK is not started or has no callback.
    bool ReportAttribution(const AdjustAttribution& attribution);

    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    mutable std::mutex mutex;
    std::optional<AdjustConfig> config;
    std::vector<AdjustEvent> events;
    int dropped = 0;
    std::vector<std::string> urls;
    std::vector<std::pair<std::string, std::string>> sessionParameters;
    sdk::CallLog calls;
};

}  // namespace platform::adjust
