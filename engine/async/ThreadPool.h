#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/TimerClock.h"

namespace engine {

// Worker threads for background work, and timers that post work to them. Timers run on an
// injectable clock so tests step time instead of sleeping.
class ThreadPool {
public:
    using Work = std::function<void()>;
    using TimerId = uint64_t;

    explicit ThreadPool(int threads = 0, std::shared_ptr<TimerClock> clock = nullptr);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool that tasks switch to and real-time delays are timed on.
    static ThreadPool& Default();
    // True on a worker thread of any pool.
    static bool IsPoolThread();

    // Runs work on a worker thread. A throwing item is logged at error; the worker goes on.
    void Submit(Work work);
    // Runs work once, on a worker, after delayMs of the clock.
    TimerId Schedule(int64_t delayMs, Work work);
    // Runs work every periodMs, the first time after dueMs. A late clock does not burst: the
    // next run is a full period after the late one.
    TimerId StartTimer(int64_t dueMs, int64_t periodMs, Work work);
    // Stops a timer; a run already handed to a worker still completes. Returns false when the
    // timer had already fired (one-shot) or was unknown.
    bool CancelTimer(TimerId id);

    // Replaces the clock (tests inject a ManualTimerClock). Pending timers keep their due times.
    void SetClock(std::shared_ptr<TimerClock> clock);
    std::shared_ptr<TimerClock> Clock() const;
    // Blocks until no work is queued or running, or the timeout passes. Returns true when idle.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    size_t PendingTimers() const;

private:
    struct Timer {
        int64_t due;
        int64_t period;  // 0 = one-shot
        std::shared_ptr<Work> work;
    };

    void WorkerLoop();
    void TimerLoop();
    // Moves every due timer's work to the queue; returns the next due time, or -1.
    int64_t FireDueTimers();
    void ListenTo(const std::shared_ptr<TimerClock>& clock);

    mutable std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable idle;
    std::condition_variable timerWake;
    std::deque<Work> queue;
    int running = 0;
    bool stopping = false;
    std::shared_ptr<TimerClock> clock;
    int clockListener = 0;
    std::map<TimerId, Timer> timers;
    TimerId nextTimer = 1;
    uint64_t timerGeneration = 0;  // bumped when the timer thread must re-plan its wait
    std::vector<std::thread> workers;
    std::thread timerThread;
};

}  // namespace engine
