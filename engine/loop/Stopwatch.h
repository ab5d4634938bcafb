#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Measures elapsed time on the monotonic clock, in ticks of 100 ns (the frequency the game's
// scripting runtime reports): start and stop accumulate, reset clears. Main thread only.
class Stopwatch {
public:
    static constexpr int64_t Frequency = 10'000'000;  // ticks per second
    static constexpr int64_t TicksPerMillisecond = Frequency / 1000;

    void Start();
    void Stop();
    void Reset();
    // Reset, then Start.
    void Restart();
    bool IsRunning() const { return running; }
    int64_t ElapsedTicks() const;
    // Whole milliseconds, truncated.
    int64_t ElapsedMilliseconds() const { return ElapsedTicks() / TicksPerMillisecond; }

    // The monotonic clock in ticks.
    static int64_t Timestamp();
    // Any source of ticks; an empty one restores the monotonic clock.
    static void SetTimestampSourceForTests(std::function<int64_t()> source);

private:
    int64_t elapsed = 0;    // of the finished runs
    int64_t startedAt = 0;  // of the current run
    bool running = false;
};

}  // namespace engine
