#include "engine/async/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::ManualTimerClock;
using engine::ThreadPool;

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
    EXPECT_FALSE(pool.CancelTimer(id));
    EXPECT_EQ(pool.PendingTimers(), 0u);
}

TEST_F(PoolOnManualClock, ThrowingWorkIsLoggedAndTheWorkersGoOn) {
    LogCapture log;
    pool.Submit([] { throw std::runtime_error("pool boom"); });
    ASSERT_TRUE(pool.WaitIdle());
    std::atomic<bool> after{false};
    pool.Submit([&] { after = true; });
    ASSERT_TRUE(pool.WaitIdle());
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception on thread pool: pool boom"});
}

TEST(ThreadPoolSystemClock, ATimerFiresOnTheRealClock) {
    ThreadPool pool(1);
    std::atomic<bool> fired{false};
    pool.Schedule(1, [&] { fired = true; });
    EXPECT_TRUE(PumpUntil([&] { return fired.load(); }, Pump::Nothing));
}

}  // namespace
