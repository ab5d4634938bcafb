#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Telemetry/IHistogram.h"
#include "Runtime/Core/Telemetry/Instruments.h"

namespace Orvane::Platform::Telemetry {

// The instrument registry: SDK services get their instruments here by name. Asking again for a
// name gives the instrument already registered under it.
class IPlatformMetrics {
public:
    virtual ~IPlatformMetrics() = default;
    virtual std::shared_ptr<ICounter> CreateCounter(const std::string& name, const std::string& description = "",
                                                    const std::string& unit = "",
                                                    const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
    virtual std::shared_ptr<IGauge> CreateGauge(const std::string& name, const std::string& description = "",
                                                const std::string& unit = "",
                                                const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
    virtual std::shared_ptr<IHistogram> CreateHistogram(const std::string& name, const std::string& description,
                                                        const std::string& unit,
                                                        const std::optional<TelemetryTags>& tags = std::nullopt,
                                                        const std::optional<std::vector<double>>& explicitBounds =
                                                            std::nullopt) = 0;
    virtual std::vector<std::shared_ptr<ICounter>> GetCounterList() = 0;
};

// What the flush loop reads of the registry.
class IPlatformMetricsInternal {
public:
    virtual ~IPlatformMetricsInternal() = default;
    // A snapshot of the registered instruments in registration order.
    virtual std::vector<std::shared_ptr<IInstrumentBase>> GetInstrumentList() = 0;
};

}  // namespace Orvane::Platform::Telemetry
