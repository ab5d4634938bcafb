#pragma once

#include <optional>
#include <string>

#include <nlohmann/ordered_map.hpp>

namespace Orvane::Platform::Telemetry {

// Tags of an instrument or of one recording. Order matters: the same tags in another order make
// another data point.
using TelemetryTags = nlohmann::ordered_map<std::string, std::string>;

// Count, sum, minimum, maximum and buckets of floating-point observations. Safe from any thread.
class IHistogram {
public:
    virtual ~IHistogram() = default;
    virtual void Observe(double value, const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
};

}  // namespace Orvane::Platform::Telemetry
