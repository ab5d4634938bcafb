/*
 * Plain records for one metrics request, nested as body, resource metrics, scope metrics, metric
 * and data points, plus the functions that write them as JSON. The caller fills the records and
 * the JSON library finds the to_json overloads by argument-dependent lookup, so these must stay in
 * the namespace of the types. The header includes just the library's forward declarations; code
 * that converts a record needs the full JSON header.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Platform::Telemetry::Serialization {

// The OTLP metrics records as the collector reads them in JSON.

enum class AggregationTemporality : std::int32_t { Unspecified = 0, Delta = 1, Cumulative = 2 };

struct Value {
    std::optional<std::string> StringValue;
};

struct Attribute {
    std::optional<std::string> Key;
    // The type is qualified because the member has the same name and would otherwise hide it.
    Serialization::Value Value;
};

struct NumberDataPoint {
    // An integer despite its name: the collector's schema fixes the member name.
    std::int32_t AsDouble = 0;
    std::vector<Attribute> Attributes;
    // Nanoseconds since 1970 are near 1.7e18 today, far beyond 32 bits but within the signed
    // 64-bit limit of about 9.2e18.
    std::int64_t StartTimeUnixNano = 0;
    std::int64_t TimeUnixNano = 0;
};

struct HistogramDataPoint {
    std::int32_t Flags = 1;
    std::vector<Attribute> Attributes;
    std::int64_t StartTimeUnixNano = 0;
    std::int64_t TimeUnixNano = 0;
    double Sum = 0;
    std::int32_t Count = 0;
    double Min = 0;
    double Max = 0;
    // In OTLP n bounds go with n + 1 counts: bounds 10 and 20 need three counts, the last for
    // values above 20. Both lists are written as they stand, so whoever fills them keeps the
    // lengths in step.
    std::vector<double> ExplicitBounds;
    std::vector<std::int32_t> BucketCounts;
};

// The part of a metric that differs by kind. Metric writes it without knowing the kind, by asking
// for the name and the JSON.
class IMetricType {
public:
    virtual ~IMetricType() = default;
    AggregationTemporality Temporality = AggregationTemporality::Delta;
    // The member name the metric writes this record under: "sum", "gauge" or "histogram".
    virtual std::string MemberName() const = 0;
    virtual nlohmann::ordered_json ToJson() const = 0;
};

struct Sum : IMetricType {
    std::vector<NumberDataPoint> DataPoints;
    bool IsMonotonic = true;
    std::string MemberName() const override { return "sum"; }
    nlohmann::ordered_json ToJson() const override;
};

struct Gauge : IMetricType {
    std::vector<NumberDataPoint> DataPoints;
    std::string MemberName() const override { return "gauge"; }
    nlohmann::ordered_json ToJson() const override;
};

struct Histogram : IMetricType {
    std::vector<HistogramDataPoint> DataPoints;
    std::string MemberName() const override { return "histogram"; }
    nlohmann::ordered_json ToJson() const override;
};

// One exported instrument.
struct Metric {
    std::optional<std::string> Description;
    std::optional<std::string> Name;
    std::optional<std::string> Unit;
    // May be null, in which case the metric is written with its texts alone.
    std::shared_ptr<IMetricType> MetricType;
};
using IMetric = Metric;

struct Resource {
    std::vector<Attribute> Attributes;
    std::int32_t DroppedAttributesCount = 0;
};

struct ScopeMetric {
    std::vector<std::shared_ptr<IMetric>> Metrics;
};

struct ResourceMetric {
    Serialization::Resource Resource;
    std::vector<ScopeMetric> ScopeMetrics;
};

struct TelemetryServiceRequestBody {
    std::vector<ResourceMetric> ResourceMetrics;
};

void to_json(nlohmann::ordered_json& j, const Value& v);
void to_json(nlohmann::ordered_json& j, const Attribute& v);
void to_json(nlohmann::ordered_json& j, const NumberDataPoint& v);
void to_json(nlohmann::ordered_json& j, const HistogramDataPoint& v);
// Writes only: a metric is never read back.
void to_json(nlohmann::ordered_json& j, const Metric& v);
void to_json(nlohmann::ordered_json& j, const std::shared_ptr<Metric>& v);
void to_json(nlohmann::ordered_json& j, const Resource& v);
void to_json(nlohmann::ordered_json& j, const ScopeMetric& v);
void to_json(nlohmann::ordered_json& j, const ResourceMetric& v);
void to_json(nlohmann::ordered_json& j, const TelemetryServiceRequestBody& v);

}  // namespace Orvane::Platform::Telemetry::Serialization
