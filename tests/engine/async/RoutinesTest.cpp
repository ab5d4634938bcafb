/*
 * Checks the routine scheduler and the frame-based awaiters by calling Routines::Step by hand,
 * with no engine loop. Routines and tasks share this one clock: a step passes in dt, and waits
 * that are then met resume their coroutine. Small coroutines report progress through pointers to
 * the test's locals, which the test compares after a known number of steps. The last group covers
 * frame hooks, plain callbacks that the same Step runs.
 */
#include "engine/async/Routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::DelaySeconds;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineOwner;
using engine::Routines;
using engine::Task;
using engine::WaitUntil;

class RoutinesTest : public AsyncFixture {
protected:
    // Steps frames of dt until the flag is set; the step that set it, or 0.
    int StepsUntil(const bool& flag, float dt, int max = 100) {
        // Steps are numbered from 1, which leaves 0 free to mean that the flag was not set within
        // max steps.
        for (int i = 1; i <= max; ++i) {
            Routines::Step(dt);
            if (flag) return i;
        }
        return 0;
    }
};

// Two yields make three segments. Yielding nullptr and yielding NextFrame{} both wait for one
// step.
Routine Log(std::vector<std::string>* out) {
    out->push_back("start");
    co_yield nullptr;
    out->push_back("frame 1");
    co_yield NextFrame{};
    out->push_back("frame 2");
}

TEST_F(RoutinesTest, FirstSegmentRunsAtStartThenOneSegmentPerStep) {
    std::vector<std::string> out;
    const auto id = Routines::Start({}, Log(&out));
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    EXPECT_TRUE(Routines::IsRunning(id));
    Routines::Step(0.016f);
    EXPECT_EQ(out.back(), "frame 1");
    Routines::Step(0.016f);
    EXPECT_EQ(out.back(), "frame 2");
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine SetAfterSeconds(double seconds, bool* done) {
    co_yield DelaySeconds(seconds);
    *done = true;
}

// The same kind of wait seen from a task, given in milliseconds; it too advances by the dt passed
// to Step, not by real time.
Task<void> SetAfterSecondsTask(int64_t ms, bool* done) {
    co_await DelaySeconds::Milliseconds(ms);
    *done = true;
}

// A firesOnStep of 0 matches what StepsUntil returns when its steps run out.
struct DelayCase { float dt; int firesOnStep; };

class FrameTimeDelay : public RoutinesTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(FrameTimeDelay, TwoSecondsFireOnTheStepWhereSummedDtReachesTwo) {
    const DelayCase c = GetParam();
    bool routineDone = false, taskDone = false;
    Routines::Start({}, SetAfterSeconds(2.0, &routineDone));
    auto task = SetAfterSecondsTask(2000, &taskDone);
    // With dt 0.3 six steps sum to 1.8 and the seventh to 2.1, so the wait ends on step 7. The
    // loop watches the task's flag alone; the next check then shows that the routine has finished
    // by that same step.
    EXPECT_EQ(StepsUntil(taskDone, c.dt), c.firesOnStep);
    EXPECT_EQ(routineDone, c.firesOnStep > 0);
    EXPECT_EQ(task.IsCompletedSuccessfully(), c.firesOnStep > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameTimeDelay, ::testing::Values(
    DelayCase{0.5f, 4}, DelayCase{0.25f, 8}, DelayCase{0.3f, 7}, DelayCase{1.0f, 2},
    DelayCase{2.5f, 1}, DelayCase{0.0f, 0}));  // a paused game (dt 0) never fires

TEST_F(RoutinesTest, ScaledDtIsWhatCounts) {
    bool done = false;
    Routines::Start({}, SetAfterSeconds(1.0, &done));
    // Ten steps of 0.05 make 0.5 s, half of the delay; the second ten complete the 1.0 s.
    for (int i = 0; i < 10; ++i) Routines::Step(0.05f);  // half-speed frames of 0.1 s real time
    EXPECT_FALSE(done);
    for (int i = 0; i < 10; ++i) Routines::Step(0.05f);
    EXPECT_TRUE(done);
}

Routine UntilFlag(const bool* flag, int* steps) {
    // The lambda copies the pointer, not the flag's value, so a later check sees the change made
    // by the test.
    co_yield WaitUntil([flag] { return *flag; });
    ++*steps;
}

TEST_F(RoutinesTest, WaitUntilChecksEachStep) {
    bool flag = false;
    int resumed = 0;
    Routines::Start({}, UntilFlag(&flag, &resumed));
    Routines::Step(0.1f);
    Routines::Step(0.1f);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Routines::Step(0.1f);
    EXPECT_EQ(resumed, 1);
}

// Counts before it yields, so the counter is 1 right after Start and grows by one per step while
// the routine runs.
Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(RoutinesTest, StopRoutineEndsItForGood) {
    int steps = 0;
    const auto id = Routines::Start({}, Forever(&steps));
    Routines::Step(0.1f);
    engine::StopRoutine(id);
    Routines::Step(0.1f);
    Routines::Step(0.1f);
    // One count from the start and one from the step before the stop; the two later steps add
    // nothing.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(Routines::IsRunning(id));
}

TEST_F(RoutinesTest, ADestroyedOwnerStopsItsRoutines) {
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> weak = owner;
    int mine = 0, other = 0;
    // The liveness check holds a weak pointer. A shared one would keep the int alive, and the
    // owner would never appear destroyed.
    const auto id = Routines::Start(RoutineOwner{owner.get(), [weak] { return !weak.expired(); }}, Forever(&mine));
    Routines::Start({}, Forever(&other));
    Routines::Step(0.1f);
    owner.reset();
    Routines::Step(0.1f);
    Routines::Step(0.1f);
    // The owned routine counts at start and on the first step, then its owner is gone: 2. The
    // unowned one counts at start and on three steps: 4.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(other, 4);
    EXPECT_FALSE(Routines::IsRunning(id));
}

TEST_F(RoutinesTest, StopAllRoutinesOfAnOwner) {
    int key = 0;
    int a = 0, b = 0, c = 0;
    // The owner is identified by address alone here, with no liveness check, so StopAll(&key)
    // matches both routines that carry this key.
    Routines::Start(RoutineOwner{&key, nullptr}, Forever(&a));
    Routines::Start(RoutineOwner{&key, nullptr}, Forever(&b));
    Routines::Start({}, Forever(&c));
    Routines::StopAll(&key);
    Routines::Step(0.1f);
    // The two stopped routines ran their first segment before StopAll, 1 + 1; the unowned one goes
    // on to 2.
    EXPECT_EQ(a + b, 2);
    EXPECT_EQ(c, 2);
}

TEST_F(RoutinesTest, WaitForFramesOneRunsOnTheSecondStep) {
    struct Case { int frames; int runsOnStep; };
    // The callback runs on step frames + 1. Even a count of 0 waits for the next step and does not
    // run inside the call.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        bool ran = false;
        engine::WaitForFrames([&] { ran = true; }, c.frames);
        EXPECT_EQ(StepsUntil(ran, 0.1f), c.runsOnStep) << "frames " << c.frames;
    }
}

Routine Inner(std::vector<std::string>* out) {
    out->push_back("inner a");
    co_yield nullptr;
    out->push_back("inner b");
}

// The inner routine's first segment runs within the outer's yield. When the inner one ends, the
// outer resumes in that same step, so nesting costs no additional frame.
Routine Outer(std::vector<std::string>* out) {
    out->push_back("outer a");
    co_yield Inner(out);
    out->push_back("outer b");
}

TEST_F(RoutinesTest, YieldingARoutineRunsItToTheEndFirst) {
    std::vector<std::string> out;
    Routines::Start({}, Outer(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer a", "inner a"}));
    Routines::Step(0.1f);
    EXPECT_EQ(out, (std::vector<std::string>{"outer a", "inner a", "inner b", "outer b"}));
}

// The yield comes first so that the exception is thrown from Step and not from Start.
Routine ThrowsAfterAFrame() {
    co_yield nullptr;
    throw std::runtime_error("routine fault");
}

TEST_F(RoutinesTest, ThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    int steps = 0;
    const auto id = Routines::Start({}, ThrowsAfterAFrame());
    Routines::Start({}, Forever(&steps));
    Routines::Step(0.1f);
    EXPECT_FALSE(Routines::IsRunning(id));
    // The failing routine was started first, yet the one behind it still gets its turn in that
    // step: 1 at start + 1.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception in routine: routine fault"});
}

Routine StartsAnother(int* steps) {
    co_yield nullptr;
    Routines::Start({}, Forever(steps));
}

TEST_F(RoutinesTest, ARoutineStartedDuringAStepWaitsForTheNext) {
    int steps = 0;
    Routines::Start({}, StartsAnother(&steps));
    Routines::Step(0.1f);
    EXPECT_EQ(steps, 1);  // its first segment ran at start, not a second one in the same step
    Routines::Step(0.1f);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutinesTest, ManualSteppingSeesPlainYieldedValues) {
    auto make = []() -> Routine {
        co_yield nullptr;
        co_yield std::string("hello");
        co_yield 3;
    };
    // Driven by hand: MoveNext runs to the next yield and Current describes what was yielded. It
    // returns true for the three yields and false once the body has ended.
    Routine r = make();
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().kind, engine::Yield::Kind::NextFrame);
    ASSERT_TRUE(r.MoveNext());
    ASSERT_EQ(r.Current().kind, engine::Yield::Kind::Value);
    // std::any_cast needs the exact stored type, which is why the routine yields a std::string and
    // not a bare literal.
    EXPECT_EQ(std::any_cast<std::string>(r.Current().value), "hello");
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(std::any_cast<int>(r.Current().value), 3);
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.Done());
}

Task<void> CancellableDelay(engine::CancellationToken token, bool* done) {
    co_await DelaySeconds(5.0, token);
    *done = true;
}

TEST_F(RoutinesTest, CancellingAFrameDelayFaultsTheTaskAtTheNextStep) {
    engine::CancellationSource source;
    bool done = false;
    auto task = CancellableDelay(source.Token(), &done);
    Routines::Step(1.0f);
    source.Cancel();
    // Cancel does not complete the task by itself; the wait notices the token during the next
    // step. That step has dt 0, and 1 s of 5 has passed, so elapsed time cannot be what ends the
    // wait.
    EXPECT_FALSE(task.IsCompleted());
    Routines::Step(0.0f);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(done);
    // A cancelled wait must also leave the pending list, or it would be visited again on later
    // steps.
    EXPECT_EQ(Routines::PendingFrameWaits(), 0u);
}

// The body runs up to its first await during the call, so three awaits need exactly three steps.
Task<int> CountFrames(int n) {
    int seen = 0;
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        ++seen;
    }
    co_return seen;
}

TEST_F(RoutinesTest, NextFrameAwaitResumesOncePerStep) {
    auto task = CountFrames(3);
    Routines::Step(0.1f);
    Routines::Step(0.1f);
    EXPECT_FALSE(task.IsCompleted());
    Routines::Step(0.1f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 3);
}

Task<void> AwaitPredicate(std::function<bool()> pred) { co_await WaitUntil(std::move(pred)); }

TEST_F(RoutinesTest, AThrowingWaitPredicateFaultsTheTaskNotTheFrame) {
    int calls = 0;
    auto task = AwaitPredicate([&]() -> bool {
        // The first check returns false, which leaves the wait unmet; a later one throws. The
        // exception is stored in the task, and Step returns normally.
        if (++calls > 1) throw std::runtime_error("predicate fault");
        return false;
    });
    Routines::Step(0.1f);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Get(), std::runtime_error);
}

// The task is taken by value and so lives in the coroutine frame, where it stays valid while the
// routine is suspended.
Routine AwaitsTask(Task<int> task, int* seen) {
    co_yield task;
    *seen = task.Get();
}

TEST_F(RoutinesTest, ARoutineYieldingATaskResumesOnceItCompletes) {
    engine::CompletionSource<int> source;
    int seen = 0;
    Routines::Start({}, AwaitsTask(source.GetTask(), &seen));
    Routines::Step(0.1f);
    EXPECT_EQ(seen, 0);
    source.SetResult(4);
    Routines::Step(0.1f);
    EXPECT_EQ(seen, 4);
}

// Frame hooks live across tests (ResetForTests keeps them), so each test removes its own.
class FrameHooks : public RoutinesTest {
protected:
    // Hooks refer to locals of a test body that has ended, so they go before the base teardown
    // runs. Ids that a test has already removed are passed again here, so RemoveFrameHook must
    // accept an id it no longer knows.
    void TearDown() override {
        for (int id : ids) Routines::RemoveFrameHook(id);
        RoutinesTest::TearDown();
    }
    // Records the id as well as returning it, so a hook added from inside another hook is also
    // removed at teardown.
    int Add(std::function<void()> hook) { return ids.emplace_back(Routines::AddFrameHook(std::move(hook))); }
    std::vector<int> ids;
};

TEST_F(FrameHooks, ChangesDuringAStepTakeEffectAtTheNextStep) {
    std::vector<std::string> ran;
    int step = 0;
    int b = 0, c = 0;
    Add([&] {
        ran.push_back("a" + std::to_string(step));
        if (step == 1) {
            // The id of c is assigned after this lambda is built. Capturing by reference makes the
            // hook read the value current at step 1.
            Routines::RemoveFrameHook(c);  // still runs in this step
            Add([&] { ran.push_back("d" + std::to_string(step)); });  // first runs in the next
        }
    });
    b = Add([&] {
        ran.push_back("b" + std::to_string(step));
        if (step == 2) Routines::RemoveFrameHook(b);  // its own removal ends its call normally
    });
    c = Add([&] { ran.push_back("c" + std::to_string(step)); });
    // Counts with the captured variable itself, so the hooks see the number of the running step.
    for (step = 1; step <= 3; ++step) Routines::Step(0.1f);
    // Step 1 still runs c and leaves out the new d. In step 2 c is gone, d joins, and b removes
    // itself during its call. Step 3 has a and d left.
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "d2", "a3", "d3"}));
}

TEST_F(FrameHooks, AThrowingHookIsLoggedAndTheOthersRun) {
    LogCapture log;
    int calls = 0;
    Add([] { throw std::runtime_error("boom"); });
    Add([&] { ++calls; });
    Routines::Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception in frame hook: boom"});
}

TEST_F(FrameHooks, StepsAllocateNothing) {
    // A capture too large for std::function's own room, as the game-server dispatcher's is.
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> weak = owner;
    Add([weak] {
        if (auto held = weak.lock()) ++*held;
    });
    // One step before the window opens keeps first-use allocations out of the count. It also
    // explains the total below: 1 + 10 = 11 calls.
    Routines::Step(0.1f);
    const alloc_count::Window window;
    for (int i = 0; i < 10; ++i) Routines::Step(0.1f);
    EXPECT_EQ(window.Count(), 0u);
    EXPECT_EQ(*owner, 11);
}

}  // namespace
