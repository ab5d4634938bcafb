#pragma once

#include <cstdint>
#include <optional>

#include "Runtime/Core/Telemetry/IHistogram.h"

namespace Orvane::Platform::Telemetry {

// A monotonic sum of whole increments. Safe from any thread.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual void Add(std::int64_t value, const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
};

}  // namespace Orvane::Platform::Telemetry
