/*
 * Checks the stopwatch against a fake tick source that the fixture moves by hand, so elapsed
 * values are exact rather than dependent on real time. One separate test, outside the fixture,
 * reads the real clock.
 */
#include "engine/loop/Stopwatch.h"

#include <gtest/gtest.h>

namespace {

class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Stopwatch::SetTimestampSourceForTests([this] { return now; });
    }
    // The installed lambda captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { engine::Stopwatch::SetTimestampSourceForTests({}); }

    int64_t now = 1'000'000;
};

TEST_F(StopwatchTest, RunsAccumulateUntilResetAndMillisecondsTruncate) {
    engine::Stopwatch watch;
    watch.Start();
    now += 25'000;
    EXPECT_EQ(watch.ElapsedTicks(), 25'000);  // read while running
    watch.Stop();
    now += 1'000'000;  // stopped: not counted
    watch.Start();
    watch.Start();  // already running: no restart
    now += 4'999;
    watch.Stop();
    EXPECT_EQ(watch.ElapsedTicks(), 29'999);
    // 25,000 + 4,999 ticks is one short of 3 ms at 10,000 ticks per millisecond, so rounding would
    // show 3 where truncation gives 2.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2);
    watch.Restart();
    now += 10'000;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
}

TEST(StopwatchClock, TheMonotonicClockNeverGoesBack) {
    const int64_t first = engine::Stopwatch::Timestamp();
    EXPECT_GE(engine::Stopwatch::Timestamp(), first);
}

}  // namespace
