/*
 * Measures time as a sum of finished runs plus, while a run is open, the ticks since it began, so
 * reading never stops the clock. Timestamp supplies both ends of a run.
 */
#include "engine/loop/Stopwatch.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {
std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

int64_t Stopwatch::Timestamp() {
    if (const auto& source = Source()) return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast drops the remainder: 1234 ns gives 12 ticks.
    return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, Frequency>>>(now).count();
}

void Stopwatch::SetTimestampSourceForTests(std::function<int64_t()> source) { Source() = std::move(source); }

void Stopwatch::Start() {
    // A repeated Start keeps the first start time, so the open run loses nothing.
    if (running) return;
    startedAt = Timestamp();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    elapsed += Timestamp() - startedAt;
    running = false;
}

void Stopwatch::Reset() {
    elapsed = 0;
    running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedTicks() const { return running ? elapsed + Timestamp() - startedAt : elapsed; }

}  // namespace engine
