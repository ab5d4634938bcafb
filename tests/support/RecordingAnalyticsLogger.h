/*
 * Stores events in the order they arrive, or fails on demand so that a caller's handling of a
 * throwing logger can be exercised.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Analytics/AnalyticsOptions.h"

// An analytics logger that keeps every event it is handed, or throws on each when
// `throwOnEvent` is set.
class RecordingAnalyticsLogger : public Orvane::Platform::Analytics::IAnalyticsLogger {
public:
    struct Event {
        std::string eventId;
        std::vector<std::pair<std::string, std::string>> parameters;
        bool oneTime = false;
    };

    void LogEvent(const std::string& eventId, const Orvane::Platform::Analytics::AnalyticsParameters& parameters,
                  bool oneTime) override {
        // Throws before anything is stored, so a failed event leaves no record; the flag can be
        // switched between events.
        if (throwOnEvent) throw std::runtime_error("logger failed");
        events.push_back({eventId, {parameters.begin(), parameters.end()}, oneTime});
    }

    // Returns copies of the events with exactly this name, in arrival order, or an empty list.
    std::vector<Event> Named(const std::string& eventId) const {
        std::vector<Event> out;
        for (const auto& e : events) {
            if (e.eventId == eventId) out.push_back(e);
        }
        return out;
    }

    std::vector<Event> events;
    bool throwOnEvent = false;
};
