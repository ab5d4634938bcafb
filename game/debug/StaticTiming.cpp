/*
 * Times code with one shared stopwatch, created by the first Start and reused afterwards.
 */
#include "game/debug/StaticTiming.h"

#include <cstdint>

#include "engine/log/Log.h"

void StaticTiming::Start() {
    if (stopwatch) {
        stopwatch->Stop();
        // Drops the time measured so far, which a bare Start would continue from.
        stopwatch->Reset();
    } else {
        stopwatch.emplace();
    }
    stopwatch->Start();
}

void StaticTiming::LogTime(const std::string& inLabel) {
    int64_t milliseconds = 0;
    int64_t ticks = 0;
    if (stopwatch) {
        milliseconds = stopwatch->ElapsedMilliseconds();
        ticks = stopwatch->ElapsedTicks();
        // Stopped but not reset, so the reading stays until the next Start.
        stopwatch->Stop();
    }
    engine::Log::Info("TIMING: {0}- {1}ms ({2} ticks)", inLabel, milliseconds, ticks);
}
