#pragma once

#include <memory>

#include "Runtime/Core/Telemetry/IPlatformMetrics.h"
#include "Runtime/Core/Telemetry/TelemetryOptions.h"

namespace Orvane::Platform::Telemetry {

// The SDK's self-measurement.
class IPlatformTelemetry {
public:
    virtual ~IPlatformTelemetry() = default;
    virtual std::shared_ptr<ITelemetryOptions> Options() const = 0;
    virtual void SetOptions(std::shared_ptr<ITelemetryOptions> value) = 0;
    virtual IPlatformMetrics& Metrics() = 0;
    // Stores the rate (outside 0 to 1 becomes 0) and so switches reporting on or off.
    virtual void UpdateSamplingRate(double samplingRate) = 0;
};

}  // namespace Orvane::Platform::Telemetry
