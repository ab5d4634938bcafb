#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/Services/Adjust/AdjustOptions.h"
#include "Runtime/Services/Adjust/IAdjust.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Adjust {

// Wraps the Adjust attribution SDK: configures and starts it once the ad-tracking status is
// known (granted or denied alike), forwards events and opened URLs, marks Xiaomi pre-installs with
// their default tracker and relays attribution changes through `AdjustDelegate`. Calls made
// before the start are logged and dropped, never queued.
class Adjust : public IAdjust, public IAdjustInternal, public std::enable_shared_from_this<Adjust> {
    struct Key {};

public:
    // The deployment setting (config/deploy.json) that holds the game's app token.
    static constexpr const char* AppTokenSetting = "adjust.app_token";

    // Makes the service and waits for the tracking status; when it is already resolved the SDK
    // starts before this returns. Made only through here, so `Initialized` can be handed the
    // service itself.
    static std::shared_ptr<Adjust> Create(AdjustOptions options, std::shared_ptr<IPlatformIdentification> identification,
                                          std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
                                          std::shared_ptr<Logging::IPlatformLogger> logger,
                                          std::shared_ptr<Threading::IPlatformThreading> threading);
    Adjust(Key, std::shared_ptr<Logging::IPlatformLogger> logger) : logger(std::move(logger)) {}

    platform::adjust::AdjustLogLevel AdjustOwnLogLevel() const override { return adjustOwnLogLevel.load(); }
    void LogEvent(const platform::adjust::AdjustEvent& adjustEvent) override;
    void LogEvent(const std::string& eventId) override;
    void AppWillOpen(const std::string& url) override;
    PlatformLogLevel LogLevel() const override { return logLevel.load(); }
    void SetLogLevel(PlatformLogLevel value) override { logLevel = value; }
    bool IsInitialized() const override { return isInitialized.load(); }

    void Initialize(const AdjustOptions& options, const std::shared_ptr<IPlatformIdentification>& identification,
                    const std::shared_ptr<Threading::IPlatformThreading>& threading) override;

    // The first entry whose manufacturer equals the name, both lower-cased; "" when there is none.
    static std::string GetPreInstallTrackerByManufacturer(const std::vector<PreInstallTrackerData>& trackers,
                                                          const std::string& manufacturerName);

private:
    struct AdjustSettings {
        platform::adjust::AdjustEnvironment Environment;
        platform::adjust::AdjustLogLevel LogLevel;
    };

    AdjustSettings RetrieveAdjustOptions();
    void InitializeAdjust(const AdjustOptions& options, platform::adjust::AdjustEnvironment environment,
                          platform::adjust::AdjustLogLevel logLevel,
                          const std::shared_ptr<IPlatformIdentification>& identification,
                          const std::shared_ptr<Threading::IPlatformThreading>& threading);
    void AddPreInstallTracker(platform::adjust::AdjustConfig& config, const AdjustOptions& options,
                              const std::string& manufacturerName);
    void Warn(const char* operation);

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::atomic<platform::adjust::AdjustLogLevel> adjustOwnLogLevel{static_cast<platform::adjust::AdjustLogLevel>(0)};
    std::atomic<PlatformLogLevel> logLevel{PlatformLogLevel::Fatal};
    std::atomic<bool> isInitialized{false};
    std::atomic<bool> initializing{false};
    engine::Subscription statusResolved;
};

}  // namespace Orvane::Platform::Adjust
