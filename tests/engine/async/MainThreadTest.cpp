/*
 * Checks how work reaches the main thread: posted, dispatched, run with the caller blocked, or
 * awaited as a task. The fixture makes the test thread the main thread, so queued items run only
 * when a test calls Drain, and each case can look at the state before and after that. Other
 * threads are joined, or watched through Pending, before the queue is drained. The last cases drop
 * the queue instead and check that whoever waits on it is cancelled and not left hanging.
 */
#include "engine/async/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Awaiters.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::MainThread;
using engine::Task;

class MainThreadTest : public AsyncFixture {};

// Sets its flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Keeps a reference, so the flag must outlive the coroutine frame.
    explicit FrameGuard(bool& destroyed) : destroyed(destroyed) {}
    ~FrameGuard() { destroyed = true; }
    bool& destroyed;
};

// Hops to the pool and back, so its resumption is queued from a pool thread.
Task<void> HopThroughThePool(bool& destroyed, bool& finished) {
    // Lives in the coroutine frame, so it is destroyed even when the frame is dropped at a
    // suspension point and the body never reaches its end.
    FrameGuard guard(destroyed);
    co_await engine::SwitchToPool();
    co_await engine::SwitchToMain();
    finished = true;
}

Task<void> AwaitNoting(Task<void> inner, bool& sawCancellation) {
    try {
        co_await inner;
    } catch (const engine::OperationCanceled&) {
        // Notes that the cancellation arrived as an exception, then passes it on so that this task
        // ends cancelled too and not completed.
        sawCancellation = true;
        throw;
    }
}

TEST_F(MainThreadTest, PostFromAnyThreadRunsAtTheNextDrainInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
    });
    // Joining first fixes the order: 0, 1 and 2 are queued before the main thread adds 3.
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
    // The join proves that Dispatch returned without waiting for the main thread; a blocking call
    // would hang here.
    std::thread([&] { MainThread::Dispatch([&] { ran = true; }); }).join();
    EXPECT_FALSE(ran);
    MainThread::Drain();
    EXPECT_TRUE(ran);
}

TEST_F(MainThreadTest, ThrowingItemIsLoggedAndTheNextRuns) {
    LogCapture log;
    bool second = false;
    // Queued first, so an exception that escaped the drain would keep the second item from
    // running.
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { second = true; });
    MainThread::Drain();
    EXPECT_TRUE(second);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception on main thread queue: boom"});
}

TEST_F(MainThreadTest, RunSynchronouslyOnMainRunsInline) {
    // Queuing and waiting would deadlock here, as the waiting thread is the one that has to drain.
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
    // Pump::Nothing waits without draining, so the item is still in the queue when the next check
    // looks at it.
    ASSERT_TRUE(PumpUntil([] { return MainThread::Pending() == 1; }, Pump::Nothing));
    EXPECT_FALSE(returned);  // still blocked: main has not pumped
    MainThread::Drain();
    EXPECT_EQ(result.get(), 42);
    // The work ran on the draining thread, while its value 42 went back to the blocked one.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadTest, RunSynchronouslyHandsTheFailureToTheCaller) {
    auto result = std::async(std::launch::async, [] {
        MainThread::RunSynchronously([] { throw std::runtime_error("bad"); });
    });
    ASSERT_TRUE(PumpUntil([] { return MainThread::Pending() == 1; }, Pump::Nothing));
    MainThread::Drain();
    // The exception crosses twice: from the main thread into the blocked caller, then through the
    // future to this thread.
    EXPECT_THROW(result.get(), std::runtime_error);
}

TEST_F(MainThreadTest, RunAsynchronouslyFromMainStillWaitsForTheNextTurn) {
    int calls = 0;
    // Unlike Dispatch, it does not run inline even on the main thread, so a caller can finish its
    // own step first.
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

TEST_F(MainThreadTest, ADroppedResumptionDestroysItsFrameAndCancelsItsAwaiters) {
    // Both ways of emptying the queue must treat a suspended coroutine alike, so the same checks
    // run for each.
    const std::vector<std::pair<const char*, void (*)()>> droppers{{"Discard", &MainThread::Discard},
                                                                   {"ResetForTests", &MainThread::ResetForTests}};
    for (const auto& [name, drop] : droppers) {
        SCOPED_TRACE(name);
        bool destroyed = false;
        bool finished = false;
        bool sawCancellation = false;
        Task<void> hop = HopThroughThePool(destroyed, finished);
        // The task is passed by value, yet hop itself is checked below: both copies stand for the
        // same coroutine.
        Task<void> awaiter = AwaitNoting(hop, sawCancellation);
        // One pending item means the pool part is over and the hop back to main is queued, which
        // is exactly the resumption to drop.
        ASSERT_TRUE(PumpUntil([] { return MainThread::Pending() == 1; }, Pump::Nothing));

        drop();
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(finished);
        EXPECT_TRUE(hop.IsCanceled());
        // The awaiter is told during the drop itself; no Drain comes between.
        EXPECT_TRUE(sawCancellation);
        EXPECT_TRUE(awaiter.IsCanceled());
        EXPECT_EQ(MainThread::Pending(), 0u);
    }
}

TEST_F(MainThreadTest, ADroppedRunAsynchronouslyNeverRunsAndIsCancelled) {
    bool ran = false;
    auto task = MainThread::RunAsynchronously([&] { ran = true; });
    MainThread::Discard();
    // A drain after the discard shows that the item is really gone and not merely postponed.
    MainThread::Drain();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
