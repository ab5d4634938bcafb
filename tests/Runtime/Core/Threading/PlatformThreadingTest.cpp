/*
 * Pins down on which thread and at which moment dispatched work runs, and how its result, fault or
 * cancellation reaches the returned task. The test thread acts as the main thread, so work queued
 * for it waits until a test ticks or pumps the engine, and the state before and after a frame can
 * be compared. Background work runs on real pool threads, so those tests wait for a condition
 * instead of counting frames. The logger test at the end needs no engine fixture, since it only
 * looks at ownership.
 */
#include "Runtime/Core/Threading/PlatformThreading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform::Threading;
using Orvane::Platform::PlatformLogLevel;

const std::string kNativeOnMainWarning =
    "A function dispatched to the main thread was flagged to attach to native. Function will not attach to native "
    "but will continue to run on main thread.";

class PlatformThreadingTest : public EngineFixture {
protected:
    // The attach and detach counters are compared with absolute numbers, so the virtual machine
    // state is reset before each test.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
    }

    // Waits (without ticking) until work has been handed to the main queue.
    static bool PumpUntilQueued() {
        return PumpUntil([] { return engine::MainThread::Pending() > 0; }, Pump::Nothing);
    }
    // Runs fn on a pool thread and waits for it.
    template <class F>
    static auto OnPool(F fn) {
        // The packaged task carries the result or the exception of fn back to the caller. The
        // calling thread blocks in get(), so fn must not wait for main-thread work: nobody would
        // be running the main queue.
        std::packaged_task<std::invoke_result_t<F>()> job(std::move(fn));
        auto result = job.get_future();
        engine::ThreadPool::Default().Submit([&job] { job(); });
        return result.get();
    }

    PlatformThreading threading;
};

TEST_F(PlatformThreadingTest, MainDispatchOnMainRunsBeforeTheCallReturns) {
    bool ran = false;
    auto task = threading.Dispatch([&] { ran = true; });
    // No tick or pump follows the dispatch, so the work can only have run inside the call.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    auto value = threading.Dispatch([] { return 42; });
    ASSERT_TRUE(value.IsCompleted());
    EXPECT_EQ(value.Get(), 42);
}

TEST_F(PlatformThreadingTest, MainDispatchFromAPoolThreadRunsOnMainAtTheNextFrame) {
    std::atomic<bool> ranOnMain{false};
    std::atomic<int> runs{0};
    // The lambda returns the inner task without waiting for it, because the frame that completes
    // it can come only after OnPool has returned.
    engine::Task<int> task = OnPool([&] {
        return threading.Dispatch([&] {
            ranOnMain = engine::MainThread::IsMainThread();
            ++runs;
            return 7;
        });
    });
    // The dispatch call has finished on the pool thread by now, so a count of 0 shows that the
    // work is parked until a frame and not merely late.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(task.IsCompleted());

    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ranOnMain);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 7);
}

TEST_F(PlatformThreadingTest, BackgroundRunsOnThePoolAndCompletesOnMainAtTheNextFrame) {
    std::atomic<bool> ranOnPool{false};
    // A plain bool is enough because the continuation is expected on the main thread; ranOnPool is
    // written on a pool thread and so is atomic.
    bool completedOnMain = false;
    auto task = threading.Dispatch([&] {
        ranOnPool = engine::ThreadPool::IsPoolThread();
        return std::string("done");
    }, DispatchOptions(ThreadType::Background, false));
    // Attached before the first frame is pumped, so it is in place when the task completes,
    // however fast the pool finishes the work.
    task.ContinueWith([&](const engine::Task<std::string>&) { completedOnMain = engine::MainThread::IsMainThread(); });

    // The work has run and handed its outcome to the main queue; the task waits for the frame.
    ASSERT_TRUE(PumpUntilQueued());
    EXPECT_TRUE(ranOnPool);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Get(), "done");
    EXPECT_TRUE(completedOnMain);
}

TEST_F(PlatformThreadingTest, DispatchAfterWaitsForScaledFrameTime) {
    int runs = 0;
    auto task = threading.DispatchAfter(2000, [&] { ++runs; });
    // Three frames of 0.5 s add up to 1.5 s, short of the 2000 ms delay; the fourth frame after
    // the loop reaches 2.0 s and runs the work.
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::Tick(0.5f);
        EXPECT_EQ(runs, 0) << "after " << (frame + 1) * 0.5 << " s";
    }
    engine::Engine::Tick(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    // Frame time, not real time: a stopped clock holds the work back.
    engine::Time::timeScale = 0.0f;
    auto held = threading.DispatchAfter(100, [&] { ++runs; });
    // Ten frames of 0.5 s make 5 s unscaled, but at scale 0 they count as none, so even a delay of
    // 100 ms does not run out.
    engine::Engine::PumpFrames(10, 0.5f);
    EXPECT_EQ(runs, 1);
    // With the scale back at 1, a single 0.5 s frame covers the 100 ms. This also restores a
    // global value that other tests would see.
    engine::Time::timeScale = 1.0f;
    engine::Engine::Tick(0.5f);
    EXPECT_EQ(runs, 2);
}

TEST_F(PlatformThreadingTest, AnInvalidThreadTypeFaultsTheTaskWithoutRunningTheWork) {
    bool ran = false;
    // The cast yields a value that is neither Main nor Background. Dispatch does not throw for it;
    // the error is kept in the task and comes out of Get().
    auto task = threading.Dispatch([&] { ran = true; }, DispatchOptions(static_cast<ThreadType>(2), false));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_FALSE(ran);
    try {
        task.Get();
        FAIL() << "no fault";
    } catch (const Orvane::Platform::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "ThreadType");
        EXPECT_EQ(e.ActualValue(), "2");
        // rfind with position 0 is a starts-with check, so the rest of the message is left open.
        EXPECT_EQ(e.Message().rfind("Invalid thread type.", 0), 0u) << e.Message();
    }
}

TEST_F(PlatformThreadingTest, ACancelledTokenFaultsTheTaskAndTheWorkNeverRuns) {
    engine::CancellationSource source;
    source.Cancel();
    std::atomic<int> runs{0};
    // Without the cancelled token this dispatch would run its work inside the call, so the token
    // has to be looked at before the work starts.
    auto onMain = threading.Dispatch([&] { ++runs; }, std::nullopt, source.Token());
    auto onPool = threading.Dispatch([&] { ++runs; }, DispatchOptions(ThreadType::Background, false), source.Token());
    auto later = threading.DispatchAfter(10, [&] { ++runs; }, std::nullopt, source.Token());
    // Waits for all three tasks to end before the run count is read, so that work still on its way
    // cannot be overlooked.
    ASSERT_TRUE(PumpUntil([&] { return onMain.IsCompleted() && onPool.IsCompleted() && later.IsCompleted(); }));
    EXPECT_TRUE(onMain.IsCanceled());
    EXPECT_TRUE(onPool.IsCanceled());
    EXPECT_TRUE(later.IsCanceled());
    EXPECT_EQ(runs, 0);
}

TEST_F(PlatformThreadingTest, NativeFlagOnMainWarnsOncePerDispatchAndRunsOnMain) {
    auto logger = std::make_shared<RecordingLogger>();
    const DispatchOptions nativeMain(ThreadType::Main, true);

    bool ran = false;
    threading.Dispatch([&] { ran = true; }, nativeMain);  // no logger yet: no warning
    EXPECT_TRUE(ran);

    threading.SetLogger(logger);
    // Two dispatches must give exactly two lines: the warning is not limited to the first use, and
    // the earlier dispatch without a logger is not reported afterwards.
    for (int i = 0; i < 2; ++i) threading.Dispatch([&] { EXPECT_TRUE(engine::MainThread::IsMainThread()); }, nativeMain);
    const auto lines = logger->Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, PlatformLogLevel::Warn);
        EXPECT_EQ(line.text, kNativeOnMainWarning);
    }
    EXPECT_EQ(platform::java::JavaVm::Get().AttachCount(), 0);
}

TEST_F(PlatformThreadingTest, NativeBackgroundWorkRunsAttachedAndIsDetachedEvenWhenItThrows) {
    auto& vm = platform::java::JavaVm::Get();
    const DispatchOptions nativeBackground(ThreadType::Background, true);

    std::atomic<bool> attachedInside{false};
    auto fine = threading.Dispatch([&] { attachedInside = vm.IsCurrentThreadAttached(); },
                                   nativeBackground);
    // The explicit return type makes this a task with a value; a lambda that only throws would be
    // deduced as void.
    auto failing = threading.Dispatch([]() -> int { throw std::runtime_error("job failed"); }, nativeBackground);
    ASSERT_TRUE(PumpUntil([&] { return fine.IsCompleted() && failing.IsCompleted(); }));

    EXPECT_TRUE(attachedInside);
    EXPECT_TRUE(fine.IsCompletedSuccessfully());
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Get(), std::runtime_error);
    // Attach and detach counts are running totals, one of each per job, while the last figure is
    // the number attached now. They are read as soon as both tasks complete, so the detach has to
    // come before completion, also for the job that throws.
    EXPECT_EQ(vm.AttachCount(), 2);
    EXPECT_EQ(vm.DetachCount(), 2);
    EXPECT_EQ(vm.AttachedThreadCount(), 0);
}

TEST_F(PlatformThreadingTest, AFaultOfATaskNobodyWaitsForIsLoggedAtError) {
    LogCapture log;
    threading.Dispatch([] { throw std::runtime_error("main job failed"); }).Forget();
    threading.Dispatch([] { throw std::runtime_error("pool job failed"); }, DispatchOptions(ThreadType::Background, false))
        .Forget();
    // The wait ends at the second error, and the exact count is checked after it, so a duplicate
    // logged by then fails the test.
    ASSERT_TRUE(PumpUntil([&] { return log.Errors().size() >= 2; }));
    EXPECT_EQ(log.Errors().size(), 2u);  // once per dropped task, not once per layer
    EXPECT_TRUE(log.Contains("Unobserved task exception: main job failed"));
    EXPECT_TRUE(log.Contains("Unobserved task exception: pool job failed"));

    // An awaited fault is the awaiter's: nothing is logged for it.
    log.Clear();
    auto observed = threading.Dispatch([] { throw std::runtime_error("seen"); });
    // Get() rethrows the fault and thereby counts as observing it. Assigning an empty task then
    // lets go of the faulted one before the log is checked.
    EXPECT_THROW(observed.Get(), std::runtime_error);
    observed = {};
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace

namespace {

// The SDK logger holds its threading; threading holding the logger back would make a cycle that
// outlives every SDK rebuild.
TEST(PlatformThreadingLogger, IsNotKeptAliveByThreading) {
    Orvane::Platform::Threading::PlatformThreading threading;
    auto logger = std::make_shared<RecordingLogger>();
    std::weak_ptr<RecordingLogger> watch = logger;
    threading.SetLogger(logger);
    // The shared pointer returned here is a temporary that is gone at the end of the statement, so
    // the reset below drops the last strong reference.
    EXPECT_EQ(threading.Logger(), logger);
    logger.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(threading.Logger(), nullptr);
}

}  // namespace
