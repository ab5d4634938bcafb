/*
 * Runs queued work on a fixed set of worker threads, and feeds timer work into that same queue
 * once it falls due. One mutex guards the queue, the timers, the clock pointer and the stop flag,
 * while separate condition variables wake the workers, WaitIdle callers and the timer thread. Due
 * timers are collected by FireDueTimers, which runs on the timer thread, on a thread that starts a
 * timer, or on the thread advancing a manual clock.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Set only by WorkerLoop, so the timer thread does not count as a pool thread.
thread_local bool tOnPoolThread = false;

}  // namespace

ThreadPool::ThreadPool(int threads, std::shared_ptr<TimerClock> useClock) {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 2;
    // 16 cores give 8. An explicit positive count is used as it is.
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
    clock = useClock ? std::move(useClock) : std::make_shared<SystemTimerClock>();
    ListenTo(clock);
    for (int i = 0; i < threads; ++i) workers.emplace_back([this] { WorkerLoop(); });
    timerThread = std::thread([this] { TimerLoop(); });
}

ThreadPool::~ThreadPool() {
    int listener = 0;
    std::shared_ptr<TimerClock> listened;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        listener = std::exchange(clockListener, 0);
        listened = clock;
    }
    // Outside the lock: removing waits for a running notification, which takes the lock.
    if (listener != 0) static_cast<ManualTimerClock&>(*listened).RemoveListener(listener);
    workReady.notify_all();
    timerWake.notify_all();
    // Items still queued are dropped, since WorkerLoop checks stopping before it takes one; the
    // join waits only for work already running.
    for (auto& worker : workers) worker.join();
    timerThread.join();
}

ThreadPool& ThreadPool::Default() {
    // Never destroyed: workers may still be finishing work while statics go away at exit.
    static ThreadPool* pool = new ThreadPool();
    return *pool;
}

bool ThreadPool::IsPoolThread() { return tOnPoolThread; }

void ThreadPool::Submit(Work work) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    workReady.notify_one();
}

ThreadPool::TimerId ThreadPool::Schedule(int64_t delayMs, Work work) { return StartTimer(delayMs, 0, std::move(work)); }

ThreadPool::TimerId ThreadPool::StartTimer(int64_t dueMs, int64_t periodMs, Work work) {
    TimerId id;
    {
        std::lock_guard lock(mutex);
        id = nextTimer++;
        // Negative delays count as 0. The work is held by shared_ptr so that a queued run can
        // outlive its map entry.
        timers[id] = Timer{clock->NowMs() + std::max<int64_t>(dueMs, 0), std::max<int64_t>(periodMs, 0),
                           std::make_shared<Work>(std::move(work))};
        ++timerGeneration;
    }
    timerWake.notify_all();
    // A timer that is already due (delay 0 on a manual clock) must not wait for the next Advance.
    FireDueTimers();
    return id;
}

bool ThreadPool::CancelTimer(TimerId id) {
    std::lock_guard lock(mutex);
    return timers.erase(id) > 0;
}

void ThreadPool::SetClock(std::shared_ptr<TimerClock> newClock) {
    if (!newClock) newClock = std::make_shared<SystemTimerClock>();
    int listener = 0;
    std::shared_ptr<TimerClock> previous;
    {
        std::lock_guard lock(mutex);
        listener = std::exchange(clockListener, 0);
        previous = std::exchange(clock, newClock);
        ++timerGeneration;
    }
    // The cast relies on ListenTo storing a non-zero id only for a clock whose IsManual is true.
    if (listener != 0) static_cast<ManualTimerClock&>(*previous).RemoveListener(listener);
    ListenTo(newClock);
    timerWake.notify_all();
}

std::shared_ptr<TimerClock> ThreadPool::Clock() const {
    std::lock_guard lock(mutex);
    return clock;
}

void ThreadPool::ListenTo(const std::shared_ptr<TimerClock>& target) {
    if (!target->IsManual()) return;
    // `this` outlives every call: the destructor removes the listener, which waits for a running call.
    const int id = static_cast<ManualTimerClock&>(*target).AddListener([this] { FireDueTimers(); });
    std::lock_guard lock(mutex);
    clockListener = id;
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    // Both tests are needed: an item being run has already left the queue. Pending timers do not
    // count as work.
    return idle.wait_for(lock, timeout, [this] { return queue.empty() && running == 0; });
}

size_t ThreadPool::PendingTimers() const {
    std::lock_guard lock(mutex);
    return timers.size();
}

int64_t ThreadPool::FireDueTimers() {
    int64_t next = -1;
    bool queued = false;
    {
        std::lock_guard lock(mutex);
        if (stopping) return -1;
        const int64_t now = clock->NowMs();
        // The map is walked by id, so timers found due in one pass are queued in the order they
        // were started, not by due time.
        for (auto it = timers.begin(); it != timers.end();) {
            Timer& timer = it->second;
            if (timer.due <= now) {
                auto work = timer.work;
                queue.push_back([work] { (*work)(); });
                queued = true;
                if (timer.period == 0) {
                    it = timers.erase(it);
                    continue;
                }
                timer.due += timer.period;
                // With period 100 and due 1000, a pass at 1050 sets 1100 and keeps the rhythm; a
                // pass at 1350 finds 1100 already past and sets 1450, skipping the missed runs.
                if (timer.due <= now) timer.due = now + timer.period;
            }
            if (next < 0 || timer.due < next) next = timer.due;
            ++it;
        }
    }
    if (queued) workReady.notify_all();
    return next;
}

void ThreadPool::WorkerLoop() {
    tOnPoolThread = true;
    std::unique_lock lock(mutex);
    for (;;) {
        workReady.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        Work work = std::move(queue.front());
        queue.pop_front();
        ++running;
        lock.unlock();
        // An exception leaving the thread function would call std::terminate and end the process.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Exception on thread pool: {0}", e.what());
        } catch (...) {
            Log::Error("Exception on thread pool: unknown");
        }
        // Destroys the captures while the mutex is free, because their destructors may call back
        // into the pool, and before running drops, so WaitIdle does not return ahead of them.
        work = nullptr;
        lock.lock();
        --running;
        if (queue.empty() && running == 0) idle.notify_all();
    }
}

void ThreadPool::TimerLoop() {
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard lock(mutex);
            // Read before the timers are scanned: a timer started between the scan and the wait
            // changes the generation, so the wait ends at once even if its notify came too early.
            seen = timerGeneration;
        }
        const int64_t next = FireDueTimers();
        std::unique_lock lock(mutex);
        const auto changed = [&] { return stopping || timerGeneration != seen; };
        if (clock->IsManual() || next < 0) {
            // Woken by a new timer, a clock change or stop; a manual clock fires through Advance.
            timerWake.wait(lock, changed);
        } else {
            // Time has passed since the scan, so the remainder is measured again; at zero or less
            // the loop goes straight back to firing.
            const int64_t wait = next - clock->NowMs();
            if (wait > 0) timerWake.wait_for(lock, std::chrono::milliseconds(wait), changed);
        }
        if (stopping) return;
    }
}

}  // namespace engine
