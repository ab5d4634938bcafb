#include "Runtime/Services/Analytics/ZarvoAnalyticsLogger.h"

#include "Runtime/Services/Analytics/ZarvoAndroidLogger.h"

namespace Orvane::Platform::Analytics {

namespace {

std::shared_ptr<Telemetry::IHistogram> SessionHistogram(const std::shared_ptr<Telemetry::IPlatformTelemetry>& telemetry) {
    if (!telemetry) return nullptr;
    return telemetry->Metrics().CreateHistogram(ZarvoAnalyticsLogger::SessionDurationMetric, "", "");
}

}  // namespace

ZarvoAnalyticsLogger::ZarvoAnalyticsLogger(const std::shared_ptr<IPlatformIdentification>& identification,
                                           const std::shared_ptr<Telemetry::IPlatformTelemetry>& telemetry,
                                           std::string appId, bool debug, const IAnalyticsOptions& options)
    : sessionDuration(SessionHistogram(telemetry)),
      binding(std::make_shared<ZarvoAndroidLogger>(identification, std::move(appId), debug,
                                                   options.LegacyAndroidZarvoAppId())) {
    Attach();
}

ZarvoAnalyticsLogger::ZarvoAnalyticsLogger(const std::shared_ptr<Telemetry::IPlatformTelemetry>& telemetry,
                                           std::shared_ptr<IZarvoBinding> binding)
    : sessionDuration(SessionHistogram(telemetry)), binding(std::move(binding)) {
    Attach();
}

void ZarvoAnalyticsLogger::Attach() {
    // Zarvo reports from a thread of its own; the histogram takes values from any thread.
    sessionSubscription = binding->OnSessionLengthReceived().Subscribe([histogram = sessionDuration](double ms) {
        if (histogram) histogram->Observe(ms);
    });
}

void ZarvoAnalyticsLogger::SetHeaderModifier(const std::string& key, const std::string& value) {
    binding->SetHeaderModifier(key, value);
}

void ZarvoAnalyticsLogger::TriggerAllEventsUpload() { binding->TriggerAllEventsUpload(); }

void ZarvoAnalyticsLogger::LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) {
    binding->LogEvent(eventId, parameters, oneTime);
}

}  // namespace Orvane::Platform::Analytics
