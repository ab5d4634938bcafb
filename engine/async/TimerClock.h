#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The monotonic millisecond clock that pool timers and real-time delays are measured on.
class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual int64_t NowMs() const = 0;
    // A manual clock only moves when told to, so the timer thread waits for Advance instead
    // of sleeping on the system clock.
    virtual bool IsManual() const { return false; }
};

// steady_clock milliseconds.
class SystemTimerClock : public TimerClock {
public:
    int64_t NowMs() const override;
};

// A clock that tests move by hand. Advance fires every pool timer that has come due, before it
// returns (the work itself then runs on the pool's threads).
class ManualTimerClock : public TimerClock {
public:
    explicit ManualTimerClock(int64_t startMs = 0) : now(startMs) {}

    int64_t NowMs() const override;
    bool IsManual() const override { return true; }
    void Advance(int64_t ms);

    // Pools that read this clock listen for its moves. Listeners are called on the advancing
    // thread, outside the clock's lock.
    int AddListener(std::function<void()> listener);
    // Once it returns the listener is never called again: a call running on another thread is
    // waited for (from inside the listener itself it returns at once).
    void RemoveListener(int id);

private:
    mutable std::mutex mutex;
    std::condition_variable callEnded;
    int64_t now;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    std::vector<std::pair<int, std::thread::id>> calling;  // listener calls running now
};

}  // namespace engine
