#include "Runtime/Core/Telemetry/Instruments.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::Telemetry {

namespace {

constexpr std::size_t kMaxTagLength = 200;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Lower-cases, then replaces every character but ASCII letters, digits and the allowed
// punctuation by "_". Characters are UTF-16 code units, as the platform counts them: "é" gives
// one "_", a character beyond U+FFFF two. The result is ASCII, so its size is its length.
std::string LowerAndReplace(const std::string& text, std::string_view allowedPunctuation) {
    const std::u16string lower = engine::Utf8ToUtf16(engine::ToLowerInvariant(text));
    std::string out;
    out.reserve(lower.size());
    for (const char16_t unit : lower) {
        const bool ascii = unit < 0x80;
        const char c = static_cast<char>(unit);
        const bool keep = ascii && (std::isalnum(static_cast<unsigned char>(c)) ||
                                    allowedPunctuation.find(c) != std::string_view::npos);
        out.push_back(keep ? c : '_');
    }
    return out;
}

// 32-bit two's complement sum: a counter wraps past the largest value instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

template <class Points, class Point>
void MoveInto(Points& points, std::vector<Point>& dataPoints) {
    dataPoints.reserve(points.size());
    for (auto& [key, point] : points) dataPoints.push_back(std::move(point));
    points.clear();
}

// Takes every data point of an instrument into a delta metric of the given kind, in one step
// under the instrument's lock.
template <class Kind, class Points>
std::shared_ptr<Serialization::IMetric> TakeMetric(const InstrumentBase& instrument, std::mutex& lock,
                                                   Points& points, std::shared_ptr<Kind> kind) {
    kind->Temporality = Serialization::AggregationTemporality::Delta;
    {
        std::lock_guard guard(lock);
        MoveInto(points, kind->DataPoints);
    }
    auto metric = std::make_shared<Serialization::IMetric>();
    metric->Description = instrument.Description();
    metric->Name = instrument.Name();
    metric->Unit = instrument.Unit();
    metric->MetricType = std::move(kind);
    return metric;
}

}  // namespace

std::string Helpers::GetMetricFullName(const std::string& metricName, const std::string& unit) {
    const bool noName = IsBlank(metricName);
    const bool noUnit = IsBlank(unit);
    if (noName && noUnit) return "";
    if (noUnit) return metricName;
    if (noName) return unit;
    return metricName + "_" + unit;
}

std::string Helpers::SanitizeMetricName(const std::string& metricName) { return LowerAndReplace(metricName, "_."); }

std::string Helpers::SanitizeTag(const std::string& tagValue) { return LowerAndReplace(tagValue, "_./-"); }

std::string Helpers::GetMetricFullyQualifiedName(const std::string&, const std::string& metric,
                                                 const std::string& unit) {
    return SanitizeMetricName(GetMetricFullName(metric, unit));
}

std::int64_t Helpers::NowUnixNano() { return engine::Clock::UtcNowMilliseconds() * 1'000'000; }

std::string Helpers::PointKey(const std::optional<TelemetryTags>& tags) {
    std::string key;
    if (!tags) return key;
    for (const auto& [k, v] : *tags) key += k + ":" + v + ",";
    return key;
}

std::vector<Serialization::Attribute> Helpers::FormatTags(const TelemetryTags& tags) {
    std::vector<Serialization::Attribute> attributes;
    attributes.reserve(tags.size());
    for (const auto& [rawKey, rawValue] : tags) {
        auto key = SanitizeTag(rawKey);
        auto value = SanitizeTag(rawValue);
        if (key.size() + value.size() > kMaxTagLength) {
            // Written as is: a tag may hold braces, which a format string would read.
            engine::Log::Write(engine::LogLevel::Warning,
                               "Ignoring invalid tag " + key + " with value " + value +
                                   ", errors found: should have at most 200 characters.",
                               nullptr);
            continue;
        }
        Serialization::Attribute attribute;
        attribute.Key = std::move(key);
        attribute.Value.StringValue = std::move(value);
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

InstrumentBase::InstrumentBase(std::string name, std::string description, std::string unit, TelemetryTags tags)
    : name(std::move(name)), description(std::move(description)), unit(std::move(unit)), tags(std::move(tags)),
      startTime(Helpers::NowUnixNano()) {}

TelemetryTags InstrumentBase::PointTags(const std::optional<TelemetryTags>& callTags) const {
    TelemetryTags all = tags;
    if (!callTags) return all;
    for (const auto& [key, value] : *callTags) {
        if (all.find(key) != all.end()) {
            throw std::invalid_argument("[Telemetry] Tag `" + key + "` is already a tag of the metric " + name);
        }
        all[key] = value;
    }
    return all;
}

void InstrumentBase::RecordNumberPoint(std::mutex& lock, NumberPoints& points, std::int32_t i,
                                       const std::optional<TelemetryTags>& tags,
                                       double (*update)(double, std::int32_t)) {
    const auto key = Helpers::PointKey(tags);
    {
        std::lock_guard guard(lock);
        auto it = points.find(key);
        if (it != points.end()) {
            it->second.AsDouble = update(it->second.AsDouble, i);
            it->second.TimeUnixNano = Helpers::NowUnixNano();
        } else {
            Serialization::NumberDataPoint point;
            point.Attributes = Helpers::FormatTags(PointTags(tags));
            point.StartTimeUnixNano = StartTime();
            point.TimeUnixNano = Helpers::NowUnixNano();
            point.AsDouble = i;
            points.emplace(std::string(key), std::move(point));
        }
    }
    TrySetDirty(i);
}

void BaseCounter::Add(std::int32_t i, const std::optional<TelemetryTags>& tags) {
    RecordNumberPoint(pointsLock, points, i, tags, [](double sum, std::int32_t value) -> double {
        return WrappingAdd(static_cast<std::int32_t>(sum), value);
    });
}

std::shared_ptr<Serialization::IMetric> BaseCounter::GetOpenTelemetryMetric() {
    auto sum = std::make_shared<Serialization::Sum>();
    sum->IsMonotonic = true;
    return TakeMetric(*this, pointsLock, points, std::move(sum));
}

DeltaAggregationCounter::DeltaAggregationCounter(std::string name, std::string description, std::string unit,
                                                 TelemetryTags tags)
    : BaseCounter(std::move(name), std::move(description), std::move(unit), std::move(tags)) {
    temporality.store(Serialization::AggregationTemporality::Delta);
}

std::shared_ptr<Serialization::IMetric> DeltaAggregationCounter::GetOpenTelemetryMetric() {
    auto metric = BaseCounter::GetOpenTelemetryMetric();
    metric->MetricType->Temporality = temporality.load();
    return metric;
}

void GaugeBase::Set(std::int32_t i, const std::optional<TelemetryTags>& tags) {
    RecordNumberPoint(pointsLock, points, i, tags, [](double, std::int32_t value) -> double { return value; });
}

std::shared_ptr<Serialization::IMetric> GaugeBase::GetOpenTelemetryMetric() {
    auto gauge = std::make_shared<Serialization::Gauge>();
    return TakeMetric(*this, pointsLock, points, std::move(gauge));
}

DeltaAggregationGauge::DeltaAggregationGauge(std::string name, std::string description, std::string unit,
                                             TelemetryTags tags)
    : GaugeBase(std::move(name), std::move(description), std::move(unit), std::move(tags)) {
    temporality.store(Serialization::AggregationTemporality::Delta);
}

std::shared_ptr<Serialization::IMetric> DeltaAggregationGauge::GetOpenTelemetryMetric() {
    auto metric = GaugeBase::GetOpenTelemetryMetric();
    metric->MetricType->Temporality = temporality.load();
    return metric;
}

HistogramBase::HistogramBase(std::string name, std::string description, std::string unit, TelemetryTags tags,
                             std::optional<std::vector<double>> bounds)
    : InstrumentBase(std::move(name), std::move(description), std::move(unit), std::move(tags)),
      explicitBounds(bounds ? std::move(*bounds) : std::vector<double>{}) {
    std::sort(explicitBounds.begin(), explicitBounds.end());
}

std::size_t HistogramBase::BucketOf(double value) const {
    // The first bound not below the value: bucket i holds (bound i-1, bound i].
    return static_cast<std::size_t>(std::lower_bound(explicitBounds.begin(), explicitBounds.end(), value) -
                                    explicitBounds.begin());
}

void HistogramBase::Observe(double value, const std::optional<TelemetryTags>& tags) {
    const auto key = Helpers::PointKey(tags);
    const auto bucket = BucketOf(value);
    {
        std::lock_guard lock(pointsLock);
        auto it = points.find(key);
        if (it != points.end()) {
            auto& point = it->second;
            point.Count += 1;
            point.Sum += value;
            point.Min = std::min(point.Min, value);
            point.Max = std::max(point.Max, value);
            point.BucketCounts[bucket] += 1;
            point.TimeUnixNano = Helpers::NowUnixNano();
        } else {
            Serialization::HistogramDataPoint point;
            point.Attributes = Helpers::FormatTags(PointTags(tags));
            point.StartTimeUnixNano = StartTime();
            point.TimeUnixNano = Helpers::NowUnixNano();
            point.Sum = point.Min = point.Max = value;
            point.Count = 1;
            point.Flags = 1;
            point.ExplicitBounds = explicitBounds;
            point.BucketCounts.assign(explicitBounds.size() + 1, 0);
            point.BucketCounts[bucket] += 1;
            points.emplace(std::string(key), std::move(point));
        }
    }
    TrySetDirty(value);
}

std::shared_ptr<Serialization::IMetric> HistogramBase::GetOpenTelemetryMetric() {
    auto histogram = std::make_shared<Serialization::Histogram>();
    return TakeMetric(*this, pointsLock, points, std::move(histogram));
}

DeltaAggregationHistogram::DeltaAggregationHistogram(std::string name, std::string description, std::string unit,
                                                     TelemetryTags tags, std::optional<std::vector<double>> bounds)
    : HistogramBase(std::move(name), std::move(description), std::move(unit), std::move(tags), std::move(bounds)) {
    temporality.store(Serialization::AggregationTemporality::Delta);
}

std::shared_ptr<Serialization::IMetric> DeltaAggregationHistogram::GetOpenTelemetryMetric() {
    auto metric = HistogramBase::GetOpenTelemetryMetric();
    metric->MetricType->Temporality = temporality.load();
    return metric;
}

}  // namespace Orvane::Platform::Telemetry
