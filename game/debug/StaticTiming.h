#pragma once

#include <optional>
#include <string>

#include "engine/loop/Stopwatch.h"

// A process-wide stopwatch for ad hoc timing while developing: `Start`, then `LogTime` under a
// label.
class StaticTiming {
public:
    // Starts measuring from zero, also when a measurement is running.
    static void Start();
    // Logs the time since `Start` and stops the stopwatch. Before any `Start` it logs zero.
    static void LogTime(const std::string& inLabel);
    // Back to never started.
    static void ResetForTests() { stopwatch.reset(); }

private:
    static inline std::optional<engine::Stopwatch> stopwatch;
};
