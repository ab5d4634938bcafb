/*
 * Checks how tasks complete, carry faults and choose the thread on which they continue. A
 * CompletionSource or a pool timer supplies the result; a completion from another thread is queued
 * for main and runs at MainThread::Drain, while one made on main resumes the awaiter inline. Tests
 * therefore join the setting thread or wait for the pool first, check that nothing has continued
 * yet, and then drain. Fault tests read the captured log, because an unobserved exception is
 * reported there when the last copy of its task goes.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Awaiters.h"
#include "engine/async/Routine.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::CancellationSource;
using engine::CompletionSource;
using engine::MainThread;
using engine::Task;
using engine::ThreadPool;

class TaskTest : public AsyncFixture {};

Task<int> AddOne(Task<int> inner) { co_return co_await inner + 1; }

Task<void> RecordThreadAfter(Task<int> inner, std::thread::id* resumedOn, int* value) {
    *value = co_await inner;
    *resumedOn = std::this_thread::get_id();
}

TEST_F(TaskTest, AwaitContinuesOnMainWhenTheResultComesFromAnotherThread) {
    CompletionSource<int> source;
    std::thread::id resumedOn;
    int value = 0;
    auto task = RecordThreadAfter(source.GetTask(), &resumedOn, &value);
    // Joining at once removes the race: SetResult has returned by the next line, and a resumption
    // on the wrong thread would already show.
    std::thread([&] { source.SetResult(5); }).join();
    EXPECT_FALSE(task.IsCompleted());  // queued for main, not resumed on the setter's thread
    MainThread::Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(value, 5);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, CompletionOnMainContinuesInline) {
    CompletionSource<int> source;
    auto task = AddOne(source.GetTask());
    // The awaiting coroutine finishes inside this call, so no drain is needed: 1 + 1 = 2. A source
    // can be completed once; a second SetResult throws and TrySetResult returns false.
    source.SetResult(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 2);
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_FALSE(source.TrySetResult(3));
}

Task<int> Throws() {
    throw std::runtime_error("task fault");
    // Never reached, but co_return makes the function a coroutine, so the exception is stored in
    // the task instead of leaving the call.
    co_return 0;
}

Task<int> CatchesInner() {
    try {
        co_return co_await Throws();
    } catch (const std::runtime_error&) {
        co_return -1;
    }
}

TEST_F(TaskTest, UnobservedFaultIsLoggedAtErrorWhenTheLastCopyGoes) {
    LogCapture log;
    { auto task = Throws(); EXPECT_TRUE(task.IsFaulted()); }
    // Asking IsFaulted does not count as observing the fault. Get, Exception and co_await do, as
    // the next test shows.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved task exception: task fault"});
}

TEST_F(TaskTest, ObservedFaultsAndCancellationsAreNotReported) {
    LogCapture log;
    EXPECT_EQ(CatchesInner().Get(), -1);
    { auto t = Throws(); EXPECT_THROW(t.Get(), std::runtime_error); }
    { auto t = Throws(); EXPECT_NE(t.Exception(), nullptr); }
    { auto t = Task<int>::Canceled(); EXPECT_TRUE(t.IsCanceled()); EXPECT_FALSE(t.IsFaulted()); }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TaskTest, ForgottenFaultFromAPoolCompletionIsStillReported) {
    LogCapture log;
    CompletionSource<int> source;
    AddOne(source.GetTask()).Forget();
    std::thread([&] { source.SetException(std::make_exception_ptr(std::runtime_error("late fault"))); }).join();
    MainThread::Drain();  // the awaiter resumes, rethrows, and its own task faults unobserved
    // One message, not two: the source's own fault was observed by the await in AddOne, and the
    // forgotten outer task is what reports.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved task exception: late fault"});
}

Task<void> HopToPoolAndBack(std::vector<std::string>* where) {
    co_await engine::SwitchToPool{};
    where->push_back(ThreadPool::IsPoolThread() ? "pool" : "other");
    co_await engine::SwitchToMain{};
    where->push_back(MainThread::IsMainThread() ? "main" : "other");
}

TEST_F(TaskTest, SwitchToPoolAndBackToMain) {
    std::vector<std::string> where;
    auto task = HopToPoolAndBack(&where);
    // The second hop waits in the main queue, so this thread has to pump while it waits.
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    task.Get();
    EXPECT_EQ(where, (std::vector<std::string>{"pool", "main"}));
}

Task<int> DelayThenValue(int64_t ms, engine::CancellationToken token) {
    co_await engine::DelayRealtime(ms, token);
    co_return MainThread::IsMainThread() ? 1 : 0;
}

TEST_F(TaskTest, RealTimeDelayWaitsForThePoolClockThenContinuesOnMain) {
    auto task = DelayThenValue(1500, {});
    // One millisecond short of 1500. Waiting for the pool and draining main before the check means
    // that a timer fired too early would be seen.
    clock->Advance(1499);
    ThreadPool::Default().WaitIdle();
    MainThread::Drain();
    EXPECT_FALSE(task.IsCompleted());
    clock->Advance(1);
    ThreadPool::Default().WaitIdle();
    MainThread::Drain();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 1);
}

TEST_F(TaskTest, CancellingARealTimeDelayEndsItAtOnce) {
    CancellationSource source;
    auto task = DelayThenValue(60000, source.Token());
    // The clock never moves, so cancellation alone ends the wait. The continuation still goes
    // through the main queue, hence the drain.
    source.Cancel();
    MainThread::Drain();
    ASSERT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Get(), engine::OperationCanceled);
    EXPECT_EQ(ThreadPool::Default().PendingTimers(), 0u);

    // With a token that is already cancelled the task is finished when the call returns, without a
    // drain.
    auto already = DelayThenValue(10, source.Token());
    EXPECT_TRUE(already.IsCanceled());
}

TEST_F(TaskTest, ContinueWithRunsOnMain) {
    CompletionSource<int> source;
    std::atomic<int> seen{0};
    source.GetTask().ContinueWith([&](const Task<int>& t) { seen = t.Get(); });
    std::thread([&] { source.SetResult(9); }).join();
    EXPECT_EQ(seen, 0);
    MainThread::Drain();
    EXPECT_EQ(seen, 9);
}

TEST_F(TaskTest, WaitBlocksAnotherThreadUntilCompletion) {
    CompletionSource<> source;
    auto task = source.GetTask();
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        task.Wait();
        done = true;
    });
    // A zero timeout polls. The result is set further down, so this has to be false whether or not
    // the other thread has begun to wait.
    EXPECT_FALSE(task.Wait(std::chrono::milliseconds(0)));
    source.SetResult();
    waiter.join();
    EXPECT_TRUE(done);
}

}  // namespace
