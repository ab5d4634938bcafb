/*
 * Serves as both the telemetry service and its metrics, creating instruments on first request and
 * keeping them by name. Code under test records into the instruments it was given, and tests look
 * up the same objects by name to read copies of what was recorded. The service lock guards the two
 * registries, while each instrument guards its own values with a lock of its own.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"

// A telemetry service that keeps every instrument it is asked for and every value recorded into
// it, from any thread.
class RecordingTelemetry : public Orvane::Platform::Telemetry::IPlatformTelemetry,
                           public Orvane::Platform::Telemetry::IPlatformMetrics {
public:
    using Tags = Orvane::Platform::Telemetry::TelemetryTags;

    // One recorded value with the tags passed in that call; the tags given at creation stay on the
    // instrument and aren't merged in.
    struct Observation {
        double value = 0;
        std::optional<Tags> tags;
    };

    // Keeps raw values in the order they were recorded. The bounds are only stored: nothing is
    // sorted into buckets.
    class Histogram : public Orvane::Platform::Telemetry::IHistogram {
    public:
        Histogram(std::string name, std::string description, std::string unit, std::optional<Tags> tags,
                  std::optional<std::vector<double>> bounds)
            : name(std::move(name)), description(std::move(description)), unit(std::move(unit)),
              tags(std::move(tags)), bounds(std::move(bounds)) {}

        void Observe(double value, const std::optional<Tags>& callTags) override {
            std::lock_guard lock(mutex);
            observations.push_back({value, callTags});
        }
        // Returns a copy made under the lock, so a test can walk through it while other threads go
        // on recording.
        std::vector<Observation> Observations() const {
            std::lock_guard lock(mutex);
            return observations;
        }

        // These fields are const and set at construction, so they can be read from any thread
        // without the lock.
        const std::string name;
        const std::string description;
        const std::string unit;
        const std::optional<Tags> tags;
        const std::optional<std::vector<double>> bounds;

    private:
        mutable std::mutex mutex;
        std::vector<Observation> observations;
    };

    // Keeps each addition separately instead of a running total; a test that wants the total sums
    // the values.
    class Counter : public Orvane::Platform::Telemetry::ICounter {
    public:
        Counter(std::string name, std::string description, std::string unit, std::optional<Tags> tags)
            : name(std::move(name)), description(std::move(description)), unit(std::move(unit)),
              tags(std::move(tags)) {}

        void Add(std::int64_t value, const std::optional<Tags>& callTags) override {
            std::lock_guard lock(mutex);
            // Stored as double to share Observation with histograms; whole numbers are exact up to
            // 2^53.
            additions.push_back({static_cast<double>(value), callTags});
        }
        std::vector<Observation> Additions() const {
            std::lock_guard lock(mutex);
            return additions;
        }

        const std::string name;
        const std::string description;
        const std::string unit;
        const std::optional<Tags> tags;

    private:
        mutable std::mutex mutex;
        std::vector<Observation> additions;
    };

    // The service is its own metrics object, so the reference lives as long as the service.
    Orvane::Platform::Telemetry::IPlatformMetrics& Metrics() override { return *this; }

    std::shared_ptr<Orvane::Platform::Telemetry::ICounter> CreateCounter(const std::string& name,
                                                                         const std::string& description,
                                                                         const std::string& unit,
                                                                         const std::optional<Tags>& tags) override {
        std::lock_guard lock(mutex);
        // Indexing adds a null slot for a new name, and the next line fills it. For a known name
        // the first counter is returned and the new description, unit and tags are ignored, so all
        // callers using one name record into one object.
        auto& slot = counters[name];
        if (!slot) slot = std::make_shared<Counter>(name, description, unit, tags);
        return slot;
    }

    // The counter registered under that name, or null.
    std::shared_ptr<Counter> CounterNamed(const std::string& name) const {
        std::lock_guard lock(mutex);
        auto it = counters.find(name);
        // The shared pointer keeps the counter usable after the lock is released, and even after
        // the service is gone.
        return it == counters.end() ? nullptr : it->second;
    }
    // Every counter's name, sorted.
    std::vector<std::string> CounterNames() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        // The order comes from the map's sorted keys, not from when the counters were created.
        for (const auto& entry : counters) names.push_back(entry.first);
        return names;
    }

    std::shared_ptr<Orvane::Platform::Telemetry::IHistogram> CreateHistogram(
        const std::string& name, const std::string& description, const std::string& unit,
        const std::optional<Tags>& tags, const std::optional<std::vector<double>>& explicitBounds) override {
        std::lock_guard lock(mutex);
        // As with counters, the first creation under a name wins, so later bounds for that name
        // have no effect.
        auto& slot = histograms[name];
        if (!slot) slot = std::make_shared<Histogram>(name, description, unit, tags, explicitBounds);
        return slot;
    }

    // The histogram registered under that name, or null.
    std::shared_ptr<Histogram> HistogramNamed(const std::string& name) const {
        std::lock_guard lock(mutex);
        auto it = histograms.find(name);
        return it == histograms.end() ? nullptr : it->second;
    }

private:
    // Mutable so that the const lookups can lock it too.
    mutable std::mutex mutex;
    // Separate maps, so a histogram and a counter may have the same name without clashing.
    std::map<std::string, std::shared_ptr<Histogram>> histograms;
    std::map<std::string, std::shared_ptr<Counter>> counters;
};
