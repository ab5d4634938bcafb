/*
 * Starts the Adjust SDK once the tracking status is known and passes events and opened URLs to it
 * afterwards. Create subscribes to the status, whose handler calls Initialize, which builds the
 * whole SDK config before the start. Two flags guard this: one lets a single caller through to the
 * start, the other opens the forwarding methods when the start is done. Until then those methods
 * log a warning and drop the call.
 */
#include "Runtime/Services/Adjust/Adjust.h"

#include <algorithm>
#include <cctype>

#include "Runtime/Services/Adjust/AdjustDelegate.h"
#include "Runtime/Services/Adjust/AndroidManufacturer.h"
#include "Runtime/Services/Adjust/XiaomiValidator.h"

namespace Orvane::Platform::Adjust {

namespace {

using platform::adjust::AdjustConfig;
using platform::adjust::AdjustEnvironment;
using platform::adjust::AdjustEvent;
using platform::adjust::AdjustLogLevel;
using platform::adjust::AdjustSdk;

// Works byte by byte; the unsigned char parameter matters because tolower is undefined for
// negative values other than EOF.
std::string LowerInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::shared_ptr<Adjust> Adjust::Create(AdjustOptions options, std::shared_ptr<IPlatformIdentification> identification,
                                       std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
                                       std::shared_ptr<Logging::IPlatformLogger> logger,
                                       std::shared_ptr<Threading::IPlatformThreading> threading) {
    auto service = std::make_shared<Adjust>(Key{}, std::move(logger));
    // The handler is kept by the service's own subscription, so a strong pointer in it could keep
    // the service alive for good. With the weak one, a status that arrives after the service is
    // gone does nothing.
    std::weak_ptr<Adjust> weak = service;
    // Granted or denied, the SDK starts: the status only has to be known first.
    service->statusResolved = trackingTransparency->OnStatusResolved(
        [weak, options = std::move(options), identification = std::move(identification),
         threading = std::move(threading)](TrackingTransparency::TrackingTransparencyStatus) {
            if (auto self = weak.lock()) self->Initialize(options, identification, threading);
        });
    return service;
}

void Adjust::LogEvent(const AdjustEvent& adjustEvent) {
    if (!IsInitialized()) {
        Warn("LogEvent");
        return;
    }
    AdjustSdk::Get().TrackEvent(adjustEvent);
}

void Adjust::LogEvent(const std::string& eventId) {
    if (!IsInitialized()) {
        Warn("LogEvent");
        return;
    }
    AdjustSdk::Get().TrackEvent(AdjustEvent(eventId));
}

void Adjust::AppWillOpen(const std::string& url) {
    if (!IsInitialized()) {
        Warn("AppWillOpen");
        return;
    }
    AdjustSdk::Get().AppWillOpenUrl(url);
}

// Without a logger the dropped call leaves no trace.
void Adjust::Warn(const char* operation) {
    if (!logger) return;
    const std::string text =
        std::string("[Adjust] '") + operation + "' was called while service was not yet initialized.";
    logger->LogWarning(text);
}

void Adjust::Initialize(const AdjustOptions& options, const std::shared_ptr<IPlatformIdentification>& identification,
                        const std::shared_ptr<Threading::IPlatformThreading>& threading) {
    // The SDK is started once, however often the status is reported.
    if (initializing.exchange(true)) return;
    const AdjustSettings settings = RetrieveAdjustOptions();
    InitializeAdjust(options, settings.Environment, settings.LogLevel, identification, threading);
    if (logger) logger->LogDebug("[Adjust] Service initialized");
    // Set after the SDK has started, so calls from other threads during the start are still
    // dropped, and before the callback, so its handler can already log events.
    isInitialized = true;
    if (options.Initialized) options.Initialized(shared_from_this());
}

// Besides returning the settings, stores the log level that AdjustOwnLogLevel reports from then
// on.
Adjust::AdjustSettings Adjust::RetrieveAdjustOptions() {
    // Always the SDK's production environment, whatever the platform environment is.
    adjustOwnLogLevel = AdjustLogLevel::Suppress;
    return {AdjustEnvironment::Production, AdjustLogLevel::Suppress};
}

void Adjust::InitializeAdjust(const AdjustOptions& options, AdjustEnvironment environment, AdjustLogLevel logLevel,
                              const std::shared_ptr<IPlatformIdentification>& identification,
                              const std::shared_ptr<Threading::IPlatformThreading>& threading) {
    // Without an identification the device id is empty, and the SDK is started all the same.
    const std::string deviceId = identification ? identification->DeviceId() : std::string();

    AdjustConfig config(options.Token, environment);
    config.SetLogLevel(logLevel);
    config.SetExternalDeviceId(deviceId);
    config.DeactivateSkAdNetworkHandling();
    config.SetPreinstallTrackingEnabled(true);
    // The delegate and any default tracker have to be in the config before it is handed to Start
    // at the end.
    AdjustDelegate::Initialize(config, threading);

    XiaomiValidator validator(identification ? identification->BundleId() : std::string());
    if (validator.IsPreInstall()) {
        if (logger) logger->LogDebug("[Adjust] Adding tracker for xiaomi preinstall");
        AddPreInstallTracker(config, options, ToString(AndroidManufacturer::Xiaomi));
    }

    // Added ahead of Start so that the parameter is in place when the SDK begins its first
    // session.
    AdjustSdk::Get().AddSessionCallbackParameter("fiu", deviceId);
    AdjustSdk::Get().Start(config);
}

void Adjust::AddPreInstallTracker(AdjustConfig& config, const AdjustOptions& options,
                                  const std::string& manufacturerName) {
    const std::string tracker = GetPreInstallTrackerByManufacturer(options.PreInstallTrackers, manufacturerName);
    // An empty tracker covers both no matching entry and a matching entry with empty text. Either
    // way the config keeps no default tracker and the start goes on.
    if (tracker.empty()) {
        if (logger) {
            // The logger may return null for the derived logger, hence the check before use.
            if (auto withField = logger->WithField("manufacturer", manufacturerName)) {
                withField->LogWarning("[Adjust] No preinstall tracker found for manufacturer");
            }
        }
        return;
    }
    if (logger) {
        if (auto withFields = logger->WithFields({{"tracker", tracker}, {"manufacturer", manufacturerName}})) {
            withFields->LogDebug("[Adjust] Setting default tracker");
        }
    }
    config.SetDefaultTracker(tracker);
}

// Entries are compared in list order, so with "XIAOMI" and "xiaomi" both listed the earlier one
// decides, even if its tracker is empty.
std::string Adjust::GetPreInstallTrackerByManufacturer(const std::vector<PreInstallTrackerData>& trackers,
                                                       const std::string& manufacturerName) {
    const std::string wanted = LowerInvariant(manufacturerName);
    for (const auto& entry : trackers) {
        if (LowerInvariant(entry.Manufacturer) == wanted) return entry.Tracker;
    }
    return "";
}

}  // namespace Orvane::Platform::Adjust
