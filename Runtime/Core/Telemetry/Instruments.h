#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Telemetry/IHistogram.h"
#include "Runtime/Core/Telemetry/Serialization.h"

namespace Orvane::Platform::Telemetry {

// A running sum of integer increments. Safe from any thread.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual void Add(std::int32_t i, const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
};

// The last integer value set. Safe from any thread.
class IGauge {
public:
    virtual ~IGauge() = default;
    virtual void Set(std::int32_t i, const std::optional<TelemetryTags>& tags = std::nullopt) = 0;
};

// What the registry and the flush loop see of every instrument.
class IInstrumentBase {
public:
    virtual ~IInstrumentBase() = default;
    virtual bool IsDirty() const = 0;
    virtual void SetIsDirty(bool value) = 0;
    // Takes the accumulated points as one metric and empties the instrument.
    virtual std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() = 0;
    virtual const std::string& Name() const = 0;
};

// Names and tags as the collector accepts them.
class Helpers {
public:
    static std::string GetMetricFullName(const std::string& metricName, const std::string& unit);
    static std::string SanitizeMetricName(const std::string& metricName);
    static std::string SanitizeTag(const std::string& tagValue);
    // The game id does not enter the name.
    static std::string GetMetricFullyQualifiedName(const std::string& gameId, const std::string& metric,
                                                   const std::string& unit);
    // UTC nanoseconds since 1970 with millisecond precision.
    static std::int64_t NowUnixNano();
    // The point key of a recording's tags: "key:value," per pair, in the map's order.
    static std::string PointKey(const std::optional<TelemetryTags>& tags);
    // Lower-cased, sanitized attributes; a pair too long is dropped with a warning.
    static std::vector<Serialization::Attribute> FormatTags(const TelemetryTags& tags);
};

class InstrumentBase : public IInstrumentBase {
public:
    InstrumentBase(std::string name, std::string description, std::string unit, TelemetryTags tags);

    bool IsDirty() const override { return dirty.load(); }
    void SetIsDirty(bool value) override { dirty.store(value); }
    const std::string& Name() const override { return name; }
    const std::string& Description() const { return description; }
    const std::string& Unit() const { return unit; }
    const TelemetryTags& Tags() const { return tags; }
    std::int64_t StartTime() const { return startTime; }
    std::int32_t Record() const { return 0; }
    // Marks the instrument changed; the value itself is not looked at.
    template <class V>
    void TrySetDirty(const V&) {
        dirty.store(true);
    }

protected:
    // The instrument's tags followed by the call's; a call tag repeating an instrument tag throws
    // std::invalid_argument.
    TelemetryTags PointTags(const std::optional<TelemetryTags>& callTags) const;

    using NumberPoints = nlohmann::ordered_map<std::string, Serialization::NumberDataPoint>;
    // Records `i` at the point of the call's tags: a new point starts at `i`, an existing one
    // takes update(its value, i); either way its time is now. Marks the instrument changed.
    void RecordNumberPoint(std::mutex& lock, NumberPoints& points, std::int32_t i,
                           const std::optional<TelemetryTags>& tags, double (*update)(double, std::int32_t));

private:
    const std::string name;
    const std::string description;
    const std::string unit;
    const TelemetryTags tags;
    const std::int64_t startTime;
    std::atomic<bool> dirty{true};
};

class BaseCounter : public InstrumentBase, public ICounter {
public:
    using InstrumentBase::InstrumentBase;
    void Add(std::int32_t i, const std::optional<TelemetryTags>& tags = std::nullopt) override;
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;

protected:
    static inline std::atomic<Serialization::AggregationTemporality> temporality{
        Serialization::AggregationTemporality::Unspecified};

private:
    std::mutex pointsLock;
    NumberPoints points;
};

class DeltaAggregationCounter : public BaseCounter {
public:
    DeltaAggregationCounter(std::string name, std::string description, std::string unit, TelemetryTags tags);
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;
};

class GaugeBase : public InstrumentBase, public IGauge {
public:
    using InstrumentBase::InstrumentBase;
    void Set(std::int32_t i, const std::optional<TelemetryTags>& tags = std::nullopt) override;
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;

protected:
    static inline std::atomic<Serialization::AggregationTemporality> temporality{
        Serialization::AggregationTemporality::Unspecified};

private:
    std::mutex pointsLock;
    NumberPoints points;
};

class DeltaAggregationGauge : public GaugeBase {
public:
    DeltaAggregationGauge(std::string name, std::string description, std::string unit, TelemetryTags tags);
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;
};

class HistogramBase : public InstrumentBase, public IHistogram {
public:
    HistogramBase(std::string name, std::string description, std::string unit, TelemetryTags tags = {},
                  std::optional<std::vector<double>> explicitBounds = std::nullopt);
    void Observe(double value, const std::optional<TelemetryTags>& tags = std::nullopt) override;
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;
    const std::vector<double>& ExplicitBounds() const { return explicitBounds; }

protected:
    static inline std::atomic<Serialization::AggregationTemporality> temporality{
        Serialization::AggregationTemporality::Unspecified};

private:
    std::size_t BucketOf(double value) const;

    std::vector<double> explicitBounds;
    std::mutex pointsLock;
    nlohmann::ordered_map<std::string, Serialization::HistogramDataPoint> points;
};

class DeltaAggregationHistogram : public HistogramBase {
public:
    DeltaAggregationHistogram(std::string name, std::string description, std::string unit, TelemetryTags tags = {},
                              std::optional<std::vector<double>> explicitBounds = std::nullopt);
    std::shared_ptr<Serialization::IMetric> GetOpenTelemetryMetric() override;
};

}  // namespace Orvane::Platform::Telemetry
