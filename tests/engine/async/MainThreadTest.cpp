#include "engine/async/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::MainThread;

class MainThreadTest : public AsyncFixture {};

TEST_F(MainThreadTest, PostFromAnyThreadRunsAtTheNextDrainInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
    });
    worker.join();
    MainThread::Post([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MainThreadTest, DispatchRunsInlineOnMainAndQueuesFromOtherThreads) {
    bool ranInline = false;
    MainThread::Dispatch([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    std::atomic<bool> ran{false};
    std::thread([&] { MainThread::Dispatch([&] { ran = true; }); }).join();
    EXPECT_FALSE(ran);
    MainThread::Drain();
    EXPECT_TRUE(ran);
}

TEST_F(MainThreadTest, ThrowingItemIsLoggedAndTheNextRuns) {
    LogCapture log;
    bool second = false;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { second = true; });
    MainThread::Drain();
    EXPECT_TRUE(second);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception on main thread queue: boom"});
}

TEST_F(MainThreadTest, RunSynchronouslyOnMainRunsInline) {
    EXPECT_EQ(MainThread::RunSynchronously([] { return 7; }), 7);
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(MainThreadTest, RunSynchronouslyFromAnotherThreadBlocksUntilMainHasRunIt) {
    std::atomic<bool> returned{false};
    std::thread::id ranOn;
    auto result = std::async(std::launch::async, [&] {
        const int v = MainThread::RunSynchronously([&] {
            ranOn = std::this_thread::get_id();
            return 42;
        });
        returned = true;
        return v;
    });
    ASSERT_TRUE(PumpUntil([] { return MainThread::Pending() == 1; }, Pump::Nothing));
    EXPECT_FALSE(returned);  // still blocked: main has not pumped
    MainThread::Drain();
    EXPECT_EQ(result.get(), 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadTest, RunSynchronouslyHandsTheFailureToTheCaller) {
    auto result = std::async(std::launch::async, [] {
        MainThread::RunSynchronously([] { throw std::runtime_error("bad"); });
    });
    ASSERT_TRUE(PumpUntil([] { return MainThread::Pending() == 1; }, Pump::Nothing));
    MainThread::Drain();
    EXPECT_THROW(result.get(), std::runtime_error);
}

TEST_F(MainThreadTest, RunAsynchronouslyFromMainStillWaitsForTheNextTurn) {
    int calls = 0;
    auto task = MainThread::RunAsynchronously([&] { return ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(task.IsCompleted());
    MainThread::Drain();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Get(), 1);

    auto failing = MainThread::RunAsynchronously([] { throw std::runtime_error("late"); });
    MainThread::Drain();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Get(), std::runtime_error);
}

}  // namespace
