/*
 * Checks the pool's work queue and timers, mostly against a clock that moves when the test
 * advances it. Advance makes due timers hand their callbacks to the workers, and WaitIdle then
 * blocks until that work is done, so counts can be compared exactly. The later tests cover clock
 * listeners being removed while another thread advances the clock, and a timer on the real clock.
 */
#include "engine/async/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::ManualTimerClock;
using engine::ThreadPool;

// Members are built in declaration order, so the clock must stand before the pool that takes it.
struct PoolOnManualClock : ::testing::Test {
    std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>(1000);
    ThreadPool pool{2, clock};
};

TEST_F(PoolOnManualClock, SubmittedWorkRunsOnAPoolThread) {
    std::atomic<bool> onPool{false};
    pool.Submit([&] { onPool = ThreadPool::IsPoolThread(); });
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_TRUE(onPool);
    EXPECT_FALSE(ThreadPool::IsPoolThread());
}

TEST_F(PoolOnManualClock, ATenSecondLoopRunsOncePerPeriodOfTheClock) {
    std::atomic<int> runs{0};
    const auto id = pool.StartTimer(10000, 10000, [&] { ++runs; });
    struct Step { int64_t advance; int runsAfter; };
    // Missed periods are not made up. The jump of 35000 goes from 20000 to 55000 and adds one run,
    // not three; the next comes a full period later, at 65000.
    for (const Step step : {Step{9999, 0}, Step{1, 1}, Step{9999, 1}, Step{1, 2}, Step{35000, 3},
                            Step{9999, 3}, Step{1, 4}}) {
        clock->Advance(step.advance);
        ASSERT_TRUE(pool.WaitIdle());
        EXPECT_EQ(runs, step.runsAfter) << "after advancing " << step.advance;
    }
    EXPECT_TRUE(pool.CancelTimer(id));
    clock->Advance(100000);
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_EQ(runs, 4);
}

TEST_F(PoolOnManualClock, OneShotFiresOnceAndCannotBeCancelledAfterwards) {
    std::atomic<int> runs{0};
    const auto id = pool.Schedule(500, [&] { ++runs; });
    clock->Advance(500);
    clock->Advance(5000);
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_EQ(runs, 1);
    // A timer that has fired is no longer known, so cancelling it returns false.
    EXPECT_FALSE(pool.CancelTimer(id));
    EXPECT_EQ(pool.PendingTimers(), 0u);
}

TEST_F(PoolOnManualClock, ThrowingWorkIsLoggedAndTheWorkersGoOn) {
    LogCapture log;
    pool.Submit([] { throw std::runtime_error("pool boom"); });
    // Work that throws still counts as finished, otherwise the pool would never become idle.
    ASSERT_TRUE(pool.WaitIdle());
    std::atomic<bool> after{false};
    pool.Submit([&] { after = true; });
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception on thread pool: pool boom"});
}

TEST(ManualTimerClockListeners, RemovalWaitsForARunningCallExceptFromInsideIt) {
    ManualTimerClock clock;
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
    std::atomic<bool> returned{false};
    const int held = clock.AddListener([&] {
        entered = true;
        while (!released) std::this_thread::yield();
        returned = true;
    });
    int self = 0;
    int selfCalls = 0;
    self = clock.AddListener([&] {
        ++selfCalls;
        // A removal from inside the listener's own call must not wait for that call to end, or it
        // would deadlock.
        clock.RemoveListener(self);
    });

    // This thread stays inside the held listener until released is set, which keeps the call
    // running while the other thread tries to remove it.
    std::thread advancer([&] { clock.Advance(1); });
    while (!entered) std::this_thread::yield();
    bool returnedBeforeRemoval = false;
    // The plain bool is written here and read after join, which orders the two accesses.
    std::thread remover([&] {
        clock.RemoveListener(held);
        returnedBeforeRemoval = returned;
    });
    // Room for a removal that does not wait to return early; one that waits cannot.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    released = true;
    remover.join();
    advancer.join();
    EXPECT_TRUE(returnedBeforeRemoval);

    clock.Advance(1);
    EXPECT_EQ(selfCalls, 1);
}

TEST(ManualTimerClockListeners, PoolsComeAndGoWhileTheClockMovesOnAnotherThread) {
    auto clock = std::make_shared<ManualTimerClock>();
    std::atomic<bool> stop{false};
    std::thread advancer([&] {
        while (!stop) clock->Advance(1);
    });
    // Each pool hears the clock while it lives and goes while the clock still moves.
    std::atomic<int> fired{0};
    for (int i = 0; i < 50; ++i) {
        ThreadPool pool(1, clock);
        // The pass ends once its own timer has fired, before the pool is destroyed, so fifty
        // passes give exactly fifty.
        pool.Schedule(1, [&] { ++fired; });
        while (fired <= i) std::this_thread::yield();
    }
    stop = true;
    advancer.join();
    EXPECT_EQ(fired, 50);
}

TEST(ThreadPoolSystemClock, ATimerFiresOnTheRealClock) {
    ThreadPool pool(1);
    std::atomic<bool> fired{false};
    pool.Schedule(1, [&] { fired = true; });
    // The callback runs on a pool thread, so there is no main queue to pump.
    EXPECT_TRUE(PumpUntil([&] { return fired.load(); }, Pump::Nothing));
}

}  // namespace
