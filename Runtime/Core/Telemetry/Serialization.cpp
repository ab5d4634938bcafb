/*
 * Turns the metrics records into the JSON tree that is posted to the collector. Each to_json fills
 * one object and leaves nested records and lists to the library, which calls the matching overload
 * for every element, from the request body down to single attributes. The three metric kinds are
 * reached through the virtual ToJson, since a metric holds its data by base pointer. Members
 * appear in the order they are assigned, because ordered_json keeps insertion order.
 */
#include "Runtime/Core/Telemetry/Serialization.h"

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Telemetry::Serialization {

namespace {

// An absent text becomes an explicit null, so the member is still written.
nlohmann::ordered_json Text(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// The library reads a braced list of name and value pairs as an object, so a value holding "a"
// gives {"stringValue":"a"}.
void to_json(nlohmann::ordered_json& j, const Value& v) { j = {{"stringValue", Text(v.StringValue)}}; }

void to_json(nlohmann::ordered_json& j, const Attribute& v) {
    j = nlohmann::ordered_json::object();
    j["key"] = Text(v.Key);
    j["value"] = v.Value;
}

void to_json(nlohmann::ordered_json& j, const NumberDataPoint& v) {
    j = nlohmann::ordered_json::object();
    j["asDouble"] = v.AsDouble;
    j["attributes"] = v.Attributes;
    j["startTimeUnixNano"] = v.StartTimeUnixNano;
    j["timeUnixNano"] = v.TimeUnixNano;
}

void to_json(nlohmann::ordered_json& j, const HistogramDataPoint& v) {
    j = nlohmann::ordered_json::object();
    j["flags"] = v.Flags;
    j["attributes"] = v.Attributes;
    j["startTimeUnixNano"] = v.StartTimeUnixNano;
    j["timeUnixNano"] = v.TimeUnixNano;
    j["sum"] = v.Sum;
    j["count"] = v.Count;
    j["min"] = v.Min;
    j["max"] = v.Max;
    j["explicitBounds"] = v.ExplicitBounds;
    j["bucketCounts"] = v.BucketCounts;
}

nlohmann::ordered_json Sum::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The enum goes out as its number, so Delta is written as 1.
    j["aggregationTemporality"] = static_cast<std::int32_t>(Temporality);
    j["dataPoints"] = DataPoints;
    j["isMonotonic"] = IsMonotonic;
    return j;
}

nlohmann::ordered_json Gauge::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["aggregationTemporality"] = static_cast<std::int32_t>(Temporality);
    j["dataPoints"] = DataPoints;
    return j;
}

nlohmann::ordered_json Histogram::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["aggregationTemporality"] = static_cast<std::int32_t>(Temporality);
    j["dataPoints"] = DataPoints;
    return j;
}

void to_json(nlohmann::ordered_json& j, const Metric& v) {
    j = nlohmann::ordered_json::object();
    j["description"] = Text(v.Description);
    j["name"] = Text(v.Name);
    j["unit"] = Text(v.Unit);
    // The record's kind picks the member name: a Sum lands under "sum". A metric without a record
    // gets no such member at all, rather than a null one.
    if (v.MetricType) j[v.MetricType->MemberName()] = v.MetricType->ToJson();
}

// Needed because ScopeMetric lists its metrics by pointer. A null pointer becomes a null element,
// so the array keeps its length.
void to_json(nlohmann::ordered_json& j, const std::shared_ptr<Metric>& v) {
    if (v) {
        to_json(j, *v);
    } else {
        j = nullptr;
    }
}

void to_json(nlohmann::ordered_json& j, const Resource& v) {
    j = nlohmann::ordered_json::object();
    j["attributes"] = v.Attributes;
    j["droppedAttributesCount"] = v.DroppedAttributesCount;
}

void to_json(nlohmann::ordered_json& j, const ScopeMetric& v) {
    j = nlohmann::ordered_json::object();
    j["metrics"] = v.Metrics;
}

void to_json(nlohmann::ordered_json& j, const ResourceMetric& v) {
    j = nlohmann::ordered_json::object();
    j["resource"] = v.Resource;
    j["scopeMetrics"] = v.ScopeMetrics;
}

void to_json(nlohmann::ordered_json& j, const TelemetryServiceRequestBody& v) {
    j = {{"resourceMetrics", v.ResourceMetrics}};
}

}  // namespace Orvane::Platform::Telemetry::Serialization
