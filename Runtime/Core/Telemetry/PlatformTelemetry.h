#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/DeviceInfo/DeviceInfoTypes.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Core/Telemetry/PlatformMetrics.h"
#include "Runtime/Core/Telemetry/TelemetryServiceClient.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "engine/async/ThreadPool.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Telemetry {

// The SDK's metrics service. A sampled installation sends its changed instruments to the
// metrics collector every flush interval; the loop pauses in the background after one last flush
// and starts again in the foreground.
class PlatformTelemetry : public IPlatformTelemetry {
public:
    using ServiceClient = ITelemetryServiceClient<Serialization::TelemetryServiceRequestBody>;

    // The loop is timed on `pool` (the default pool when none is given).
    PlatformTelemetry(std::shared_ptr<ITelemetryOptions> options, std::shared_ptr<IPlatformIdentification> identification,
                      std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
                      std::shared_ptr<IPlatformNetworking> networking,
                      std::shared_ptr<Threading::IPlatformThreading> threading,
                      std::shared_ptr<Logging::IPlatformLogger> logger, PlatformEnvironment environment,
                      PlatformType platformType, std::shared_ptr<ServiceClient> serviceClient = nullptr,
                      engine::ThreadPool* pool = nullptr);
    ~PlatformTelemetry() override;
    PlatformTelemetry(const PlatformTelemetry&) = delete;
    PlatformTelemetry& operator=(const PlatformTelemetry&) = delete;

    std::shared_ptr<ITelemetryOptions> Options() const override;
    void SetOptions(std::shared_ptr<ITelemetryOptions> value) override;
    IPlatformMetrics& Metrics() override { return *internalMetrics; }
    void UpdateSamplingRate(double samplingRate) override;

    PlatformMetrics& InternalMetrics() { return *internalMetrics; }
    bool IsEnabled() const;
    bool IsPaused() const { return paused.load(); }

    // Sends the dirty instruments now (when enabled).
    void Flush();
    void Pause();
    void Resume();
    // Pauses, then flushes once.
    void OnBackground();
    // Stops the loop and waits for a flush in progress; nothing is sent afterwards.
    void Dispose();

private:
    struct Loop;

    void StartLoop();
    std::int64_t Interval() const;

    mutable std::mutex optionsLock;
    std::shared_ptr<ITelemetryOptions> options;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    double sampleSubject = 0;
    std::shared_ptr<PlatformMetrics> internalMetrics;
    std::shared_ptr<ServiceClient> serviceClient;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::atomic<bool> paused{false};
    std::shared_ptr<Loop> loop;
    Serialization::Resource resource;
    engine::ThreadPool* pool;
    engine::Subscription backgroundSubscription;
    engine::Subscription foregroundSubscription;
};

}  // namespace Orvane::Platform::Telemetry
