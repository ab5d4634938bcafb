/*
 * Pins down the contract of cancellation sources, tokens and registrations. The cases go from a
 * single source, through linked sources, to Dispose racing a running callback and to a timed
 * cancel. Callbacks run inside Cancel on the cancelling thread, so most cases can check their
 * counters straight after the call. Only the timed case needs the fixture, whose hand-moved clock
 * replaces real waiting.
 */
#include "engine/async/Cancellation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::CancellationSource;
using engine::CancellationToken;

TEST(Cancellation, CallbacksRunOnceOnTheFirstCancel) {
    CancellationSource source;
    int calls = 0;
    source.Token().Register([&] { ++calls; });
    source.Cancel();
    // The second Cancel finds the source already cancelled and must not run the callback again, so
    // the count stays at 1.
    source.Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), engine::OperationCanceled);
}

TEST(Cancellation, RegisteringOnACancelledTokenRunsAtOnce) {
    CancellationSource source;
    source.Cancel();
    int calls = 0;
    // There is no later Cancel to wait for, so the callback has to run inside Register or it would
    // be lost.
    source.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(Cancellation, DisposedRegistrationDoesNotRun) {
    CancellationSource source;
    int calls = 0;
    auto registration = source.Token().Register([&] { ++calls; });
    registration.Dispose();
    // A repeated Dispose must be harmless, since a registration may be given up on more than one
    // path.
    registration.Dispose();
    source.Cancel();
    EXPECT_EQ(calls, 0);
}

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    CancellationToken none;
    int calls = 0;
    // A default token has no source behind it, so registering is allowed but the callback has
    // nothing that could ever run it.
    none.Register([&] { ++calls; });
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_EQ(calls, 0);
}

TEST(Cancellation, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    CancellationSource source;
    int calls = 0;
    // Registered ahead of the counting callback, so its exception would stop the second one if
    // Cancel let it through.
    source.Token().Register([] { throw std::runtime_error("cb"); });
    source.Token().Register([&] { ++calls; });
    source.Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception in cancellation callback: cb"});
}

TEST(Cancellation, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationSource a, b;
    auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
    int linkedCalls = 0;
    linked.Token().Register([&] { ++linkedCalls; });

    // Cancelling the child leaves both parents untouched, which lets the same two parents serve
    // the second link below.
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_FALSE(b.IsCancellationRequested());

    auto second = CancellationSource::CreateLinked({a.Token(), b.Token()});
    // One parent is enough to cancel the child. The later a.Cancel() reaches children that are
    // already cancelled, and linkedCalls stays at 1 from linked.Cancel() above.
    b.Cancel();
    a.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());
    EXPECT_EQ(linkedCalls, 1);
}

TEST(Cancellation, LinkedToAnAlreadyCancelledTokenStartsCancelled) {
    CancellationSource parent;
    parent.Cancel();
    // The None token adds no parent that can cancel, and must neither break the link nor hide the
    // cancelled one.
    auto linked = CancellationSource::CreateLinked({parent.Token(), CancellationToken::None()});
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST(Cancellation, ADroppedLinkedSourceIsFreedAndItsParentNoLongerReachesIt) {
    CancellationSource parent;
    int calls = 0;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    {
        auto linked = CancellationSource::CreateLinked({parent.Token()});
        // The callback's copy of held lives in the linked state, so watch expires only once that
        // state has been freed.
        linked.Token().Register([&calls, held] { ++calls; });
    }
    held.reset();
    EXPECT_TRUE(watch.expired());  // the parent keeps no hold on the linked state
    parent.Cancel();
    EXPECT_TRUE(parent.IsCancellationRequested());
    EXPECT_EQ(calls, 0);
}

// A callback that holds the cancelling thread until the test lets it go.
struct HeldCallback {
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
    std::atomic<bool> returned{false};

    void operator()() {
        entered = true;
        while (!released) std::this_thread::yield();
        // Set as the last step, so a thread that reads true knows the callback's body is done.
        returned = true;
    }
    // Returns only once the callback is running, which proves the cancelling thread is inside
    // Cancel.
    void WaitEntered() const {
        while (!entered) std::this_thread::yield();
    }
};

TEST(Cancellation, DisposeOnAnotherThreadWaitsForTheRunningCallbackAndDropsTheOnesNotYetRun) {
    CancellationSource source;
    HeldCallback held;
    bool laterRan = false;
    // Registered first, so it blocks the cancelling thread before the later callback gets its
    // turn.
    auto running = source.Token().Register([&] { held(); });
    auto later = source.Token().Register([&] { laterRan = true; });

    std::thread canceller([&] { source.Cancel(); });
    held.WaitEntered();
    later.Dispose();  // not started yet: it never runs
    bool returnedBeforeDispose = false;
    std::thread disposer([&] {
        // Has to block until the callback returns: after Dispose the caller may destroy what the
        // callback uses.
        running.Dispose();
        returnedBeforeDispose = held.returned;
    });
    // Room for a Dispose that does not wait to return early; one that waits cannot.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Must come before the joins, because both threads are waiting for the callback to end.
    held.released = true;
    disposer.join();
    canceller.join();
    EXPECT_TRUE(returnedBeforeDispose);
    EXPECT_FALSE(laterRan);
}

TEST(Cancellation, DisposeFromInsideItsOwnCallbackReturnsAtOnce) {
    CancellationSource source;
    // Declared before Register so that the lambda can capture it; the assignment is done by the
    // time Cancel runs the callback.
    engine::CancellationRegistration self;
    bool ran = false;
    self = source.Token().Register([&] {
        // Waiting for the running callback here would mean waiting for itself, a deadlock.
        self.Dispose();
        ran = true;
    });
    source.Cancel();
    EXPECT_TRUE(ran);
}

class CancelAfter : public AsyncFixture {};

TEST_F(CancelAfter, CancelsWhenThePoolClockReachesTheDelay) {
    CancellationSource source;
    source.CancelAfter(3000);
    // One millisecond short of the delay: 2999 must not cancel, and the next step of 1 reaches
    // 3000 and must.
    clock->Advance(2999);
    // Lets pool work set off by the clock finish, so a cancel that came too early would show in
    // the check below.
    engine::ThreadPool::Default().WaitIdle();
    EXPECT_FALSE(source.IsCancellationRequested());
    clock->Advance(1);
    engine::ThreadPool::Default().WaitIdle();
    EXPECT_TRUE(source.IsCancellationRequested());
}

}  // namespace
