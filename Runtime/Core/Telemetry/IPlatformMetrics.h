#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Telemetry/ICounter.h"
#include "Runtime/Core/Telemetry/IHistogram.h"

namespace Orvane::Platform::Telemetry {

// The instrument registry: SDK services get their instruments here by name.
class IPlatformMetrics {
public:
    virtual ~IPlatformMetrics() = default;
    // Registers a histogram, or returns the one already registered under that name.
    virtual std::shared_ptr<IHistogram> CreateHistogram(const std::string& name, const std::string& description,
                                                        const std::string& unit,
                                                        const std::optional<TelemetryTags>& tags = std::nullopt,
                                                        const std::optional<std::vector<double>>& explicitBounds =
                                                            std::nullopt) = 0;
    // Registers a counter, or returns the one already registered under that name.
    virtual std::shared_ptr<ICounter> CreateCounter(const std::string& name, const std::string& description,
                                                    const std::string& unit,
                                                    const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
};

}  // namespace Orvane::Platform::Telemetry
