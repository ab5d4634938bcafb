/*
 * Holds the settings that steer the telemetry service: flush interval, sampling rate and extra
 * tags. The service works through the interface, and TelemetryOptions is the in-memory version it
 * creates when it is given none.
 */
#pragma once

#include <cstdint>

#include "Runtime/Core/Telemetry/IHistogram.h"

namespace Orvane::Platform {

class ITelemetryOptions {
public:
    virtual ~ITelemetryOptions() = default;
    // Milliseconds between two flushes.
    virtual std::int32_t FlushInterval() const = 0;
    virtual void SetFlushInterval(std::int32_t value) = 0;
    // The share of installations that report, 0 to 1.
    virtual double SamplingRate() const = 0;
    // Takes a share, not a percentage: TelemetryOptions turns 50 into 0, which disables reporting.
    virtual void SetSamplingRate(double value) = 0;
    virtual const Telemetry::TelemetryTags& AdditionalGlobalTags() const = 0;
    virtual void SetAdditionalGlobalTags(Telemetry::TelemetryTags value) = 0;
};

class TelemetryOptions : public ITelemetryOptions {
public:
    std::int32_t FlushInterval() const override { return flushInterval; }
    // Zero and negative values are stored as given; the flush loop replaces them when it reads the
    // interval.
    void SetFlushInterval(std::int32_t value) override { flushInterval = value; }
    double SamplingRate() const override { return samplingRate; }
    // A rate outside 0 to 1 turns reporting off.
    void SetSamplingRate(double value) override { samplingRate = value < 0 || value > 1 ? 0 : value; }
    const Telemetry::TelemetryTags& AdditionalGlobalTags() const override { return additionalGlobalTags; }
    void SetAdditionalGlobalTags(Telemetry::TelemetryTags value) override { additionalGlobalTags = std::move(value); }

private:
    std::int32_t flushInterval = 10000;
    // With 0 no installation is sampled, so nothing is sent until a rate is set.
    double samplingRate = 0;
    Telemetry::TelemetryTags additionalGlobalTags;
};

}  // namespace Orvane::Platform
