#include "Runtime/Core/Telemetry/PlatformMetrics.h"

#include <stdexcept>

namespace Orvane::Platform::Telemetry {

PlatformMetrics::PlatformMetrics(std::shared_ptr<IPlatformIdentification> identification, PlatformType platformType,
                                 PlatformEnvironment environment, const TelemetryTags& additionalTags)
    : identification(std::move(identification)) {
    globalAttributes.emplace("game_id", this->identification ? this->identification->GameTokenId() : "");
    globalAttributes.emplace("sdk_environment", ToString(environment));
    globalAttributes.emplace("platform", ToString(platformType));
    for (const auto& [key, value] : additionalTags) {
        if (globalAttributes.find(key) != globalAttributes.end()) {
            throw std::invalid_argument("[Telemetry] Cannot add tag `" + key + "` since it is a default global tag");
        }
        globalAttributes[key] = value;
    }
}

TelemetryTags PlatformMetrics::GetMetricTags(const std::optional<TelemetryTags>& tags) const {
    TelemetryTags all = globalAttributes;
    if (!tags) return all;
    for (const auto& [key, value] : *tags) {
        if (all.find(key) != all.end()) {
            throw std::invalid_argument("[Telemetry] Cannot add tag `" + key + "` since it is a default global tag");
        }
        all[key] = value;
    }
    return all;
}

template <class Kind>
std::shared_ptr<Kind> PlatformMetrics::Register(const std::string& name, std::shared_ptr<Kind> made,
                                                const char* typeName) {
    std::lock_guard lock(registryLock);
    for (const auto& [registered, instrument] : instrumentDictionary) {
        if (registered != name) continue;
        if (auto same = std::dynamic_pointer_cast<Kind>(instrument)) return same;
        throw std::invalid_argument(std::string("[Telemetry] Cannot create a different metric of type `") + typeName +
                                    "` with the same name as an existing metric");
    }
    instrumentDictionary.emplace_back(name, made);
    return made;
}

std::shared_ptr<ICounter> PlatformMetrics::CreateCounter(const std::string& name, const std::string& description,
                                                         const std::string& unit,
                                                         const std::optional<TelemetryTags>& tags) {
    auto made = std::make_shared<DeltaAggregationCounter>(
        Helpers::SanitizeMetricName(Helpers::GetMetricFullName(name, unit)), description, unit, GetMetricTags(tags));
    return Register<DeltaAggregationCounter>(name, std::move(made), "DeltaAggregationCounter");
}

std::shared_ptr<IGauge> PlatformMetrics::CreateGauge(const std::string& name, const std::string& description,
                                                     const std::string& unit,
                                                     const std::optional<TelemetryTags>& tags) {
    auto made = std::make_shared<DeltaAggregationGauge>(
        Helpers::SanitizeMetricName(Helpers::GetMetricFullName(name, unit)), description, unit, GetMetricTags(tags));
    return Register<DeltaAggregationGauge>(name, std::move(made), "DeltaAggregationGauge");
}

std::shared_ptr<IHistogram> PlatformMetrics::CreateHistogram(const std::string& name, const std::string& description,
                                                             const std::string& unit,
                                                             const std::optional<TelemetryTags>& tags,
                                                             const std::optional<std::vector<double>>& explicitBounds) {
    auto made = std::make_shared<DeltaAggregationHistogram>(
        Helpers::SanitizeMetricName(Helpers::GetMetricFullName(name, unit)), description, unit, GetMetricTags(tags),
        explicitBounds);
    return Register<DeltaAggregationHistogram>(name, std::move(made), "DeltaAggregationHistogram");
}

std::vector<std::shared_ptr<ICounter>> PlatformMetrics::GetCounterList() {
    std::lock_guard lock(registryLock);
    std::vector<std::shared_ptr<ICounter>> counters;
    for (const auto& [name, instrument] : instrumentDictionary) {
        if (auto counter = std::dynamic_pointer_cast<ICounter>(instrument)) counters.push_back(std::move(counter));
    }
    return counters;
}

std::vector<std::shared_ptr<IInstrumentBase>> PlatformMetrics::GetInstrumentList() {
    std::lock_guard lock(registryLock);
    std::vector<std::shared_ptr<IInstrumentBase>> list;
    list.reserve(instrumentDictionary.size());
    for (const auto& [name, instrument] : instrumentDictionary) list.push_back(instrument);
    return list;
}

}  // namespace Orvane::Platform::Telemetry
