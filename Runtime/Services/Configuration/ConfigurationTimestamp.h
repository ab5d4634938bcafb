#pragma once

#include <cstdint>

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Configuration {

// The clock that stamps fetched scopes.
class IConfigurationTimestamp {
public:
    virtual ~IConfigurationTimestamp() = default;
    // Whole seconds since 1970-01-01T00:00:00Z, the fraction dropped.
    virtual std::int64_t Now() const = 0;
};

class ConfigurationTimestamp : public IConfigurationTimestamp {
public:
    std::int64_t Now() const override {
        const std::int64_t ms = engine::Clock::UtcNowMilliseconds();
        return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
};

}  // namespace Orvane::Platform::Configuration
