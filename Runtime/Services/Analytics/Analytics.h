#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Analytics/ZarvoAnalyticsLogger.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Analytics {

// The SDK's analytics service: hands every event to its loggers (Zarvo first, then the game's
// own), keeps the player's account id in the Zarvo headers and turns protobuf event messages
// into events. Loggers are added, removed and called on the main thread.
class Analytics : public IAnalytics {
public:
    // The header keys that carry the player's account id, in the order they are set.
    static constexpr std::array<const char*, 2> ReservedIdentifierKeys = {"OVNAccountId", "KMRPlayerId"};

    // Without `zarvo`, makes the Zarvo logger over the Java wrapper with the options' app id.
    Analytics(std::shared_ptr<IAnalyticsOptions> options, std::shared_ptr<IPlatformIdentification> identification,
              std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
              std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
              std::shared_ptr<ZarvoAnalyticsLogger> zarvo = nullptr);
    ~Analytics() override;

    void SendEvent(const std::string& eventId, const std::optional<AnalyticsParameters>& parameters,
                   bool oneTime) override;
    void SendEvent(const google::protobuf::Message* message, bool oneTime) override;
    void SetIdentifier(const std::string& key, const Utilities::MetadataValue& value) override;
    void AddLogger(std::shared_ptr<IAnalyticsLogger> logger) override;
    void RemoveLogger(const std::shared_ptr<IAnalyticsLogger>& logger) override;
    void TriggerAllEventsUpload() override;
    void AddTrackingConsentListener(std::function<void(bool)> consentBlock) override;
    void Dispose() override;

    PlatformLogLevel LogLevel() const override { return logLevel; }
    void SetLogLevel(PlatformLogLevel value) override { logLevel = value; }
    bool IsInitialized() const override { return isInitialized; }

private:
    void UpdatePlayerId(const std::shared_ptr<IPlatformPlayer>& player);

    std::vector<std::shared_ptr<IAnalyticsLogger>> loggers;  // a set: no logger twice
    std::shared_ptr<ZarvoAnalyticsLogger> zarvo;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
    const AnalyticsParameters emptyParameters;
    PlatformLogLevel logLevel = PlatformLogLevel::Error;
    bool isInitialized = false;
    engine::Subscription playerUpdated;
    std::vector<engine::Subscription> consentListeners;
};

}  // namespace Orvane::Platform::Analytics
