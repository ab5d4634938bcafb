#pragma once

#include "Runtime/Core/Telemetry/IPlatformMetrics.h"

namespace Orvane::Platform::Telemetry {

// The SDK's self-measurement.
class IPlatformTelemetry {
public:
    virtual ~IPlatformTelemetry() = default;
    virtual IPlatformMetrics& Metrics() = 0;
};

}  // namespace Orvane::Platform::Telemetry
