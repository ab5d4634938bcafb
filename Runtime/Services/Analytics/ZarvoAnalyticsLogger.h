#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "Runtime/Services/Analytics/IZarvo.h"
#include "Runtime/Services/Analytics/IZarvoBinding.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Analytics {

// The main analytics logger: events, headers and uploads go to Zarvo, and every session length
// Zarvo reports is recorded in the session-duration histogram.
class ZarvoAnalyticsLogger : public IZarvo, public IAnalyticsLogger {
public:
    static constexpr const char* SessionDurationMetric = "orvane.platform.sdk.analytics.session_duration";

    ZarvoAnalyticsLogger(const std::shared_ptr<IPlatformIdentification>& identification,
                         const std::shared_ptr<Telemetry::IPlatformTelemetry>& telemetry, std::string appId,
                         bool debug, const IAnalyticsOptions& options);
    // Over another Zarvo binding.
    ZarvoAnalyticsLogger(const std::shared_ptr<Telemetry::IPlatformTelemetry>& telemetry,
                         std::shared_ptr<IZarvoBinding> binding);

    void SetHeaderModifier(const std::string& key, const std::string& value) override;
    void TriggerAllEventsUpload() override;
    void LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) override;

private:
    void Attach();

    std::shared_ptr<Telemetry::IHistogram> sessionDuration;
    std::shared_ptr<IZarvoBinding> binding;
    engine::Subscription sessionSubscription;
};

}  // namespace Orvane::Platform::Analytics
