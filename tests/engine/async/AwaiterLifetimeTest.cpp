// g++ 12 destroys an aggregate-initialised temporary in a co_await expression twice (it
// bit-copies it and destroys both copies), so an awaiter that owns a token or a task's state must
// not be an aggregate. These tests await every engine awaiter as a temporary holding a live token
// and check the token's shared state survives; as aggregates they lose it (the registered probe
// goes away, and ASan reports the use after free).

#include "engine/async/Awaiters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "tests/engine/async/AsyncFixture.h"

namespace {

using engine::CancellationSource;
using engine::CancellationToken;
using engine::CompletionSource;
using engine::Task;

// A compiler check of the premise: a temporary awaiter built by a constructor is destroyed once,
// whether its await_resume returns or throws.
struct CountingAwaiter {
    static inline int constructed = 0;
    static inline int destroyed = 0;

    explicit CountingAwaiter(bool throws) : throws(throws) { ++constructed; }
    CountingAwaiter(const CountingAwaiter& other) : throws(other.throws) { ++constructed; }
    ~CountingAwaiter() { ++destroyed; }

    bool await_ready() const { return true; }
    void await_suspend(std::coroutine_handle<>) const {}
    void await_resume() const {
        if (throws) throw std::runtime_error("resume fault");
    }
    bool throws;
};

Task<void> AwaitCounting(bool throws) { co_await CountingAwaiter{throws}; }

TEST(AwaiterTemporaryTest, ConstructedTemporaryIsDestroyedOnceWhetherResumeReturnsOrThrows) {
    for (const bool throws : {false, true}) {
        CountingAwaiter::constructed = CountingAwaiter::destroyed = 0;
        auto task = AwaitCounting(throws);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsFaulted(), throws);
        task.Exception();
        EXPECT_EQ(CountingAwaiter::constructed, 1) << "throws=" << throws;
        EXPECT_EQ(CountingAwaiter::destroyed, 1) << "throws=" << throws;
    }
}

Task<void> ToMain(CancellationToken token) { co_await engine::SwitchToMain{token}; }
Task<void> ToPoolAndBack(CancellationToken token) {
    co_await engine::SwitchToPool{token};
    co_await engine::SwitchToMain{};
}
Task<void> AwaitNextFrame(CancellationToken token) { co_await engine::NextFrame{token}; }
Task<void> FrameDelay(CancellationToken token) { co_await engine::DelaySeconds(0.5, token); }
Task<void> Until(CancellationToken token) {
    int checks = 0;
    co_await engine::WaitUntil([&checks] { return ++checks > 2; }, token);
}
Task<void> RealtimeDelay(CancellationToken token) { co_await engine::DelayRealtime(200, token); }

struct Case {
    std::string name;
    Task<void> (*await)(CancellationToken);
};

class AwaiterLifetimeTest : public AsyncFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Moves frames, pool work and the real-time clock along until the task completes.
    bool Drive(const Task<void>& task) {
        for (int i = 0; i < 50 && !task.IsCompleted(); ++i) {
            clock->Advance(100);
            engine::ThreadPool::Default().WaitIdle();
            PumpFrames(1, 0.25f);
        }
        return task.IsCompleted();
    }
};

TEST_P(AwaiterLifetimeTest, CompletedAwaitLeavesTheTokenStateToItsOtherHolders) {
    CancellationSource source;
    // The probe lives in the token's shared state for as long as that state does.
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    source.Token().Register([probe] {});
    probe.reset();

    auto task = GetParam().await(source.Token());
    ASSERT_TRUE(Drive(task));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(watch.expired());

    source.Cancel();
    EXPECT_TRUE(watch.expired());  // the callback ran and was let go
    EXPECT_TRUE(source.Token().IsCancellationRequested());
}

TEST_P(AwaiterLifetimeTest, CancelledAwaitThrowsAndLeavesTheTokenStateToItsOtherHolders) {
    CancellationSource source;
    const CancellationSource copy = source;
    source.Cancel();

    auto task = GetParam().await(source.Token());
    ASSERT_TRUE(Drive(task));
    EXPECT_TRUE(task.IsCanceled());

    EXPECT_TRUE(copy.IsCancellationRequested());
    bool ranInline = false;
    copy.Token().Register([&ranInline] { ranInline = true; });
    EXPECT_TRUE(ranInline);
}

INSTANTIATE_TEST_SUITE_P(EveryAwaiter, AwaiterLifetimeTest,
                         ::testing::Values(Case{"SwitchToMain", &ToMain}, Case{"SwitchToPool", &ToPoolAndBack},
                                           Case{"NextFrame", &AwaitNextFrame}, Case{"DelaySeconds", &FrameDelay},
                                           Case{"WaitUntil", &Until}, Case{"DelayRealtime", &RealtimeDelay}),
                         [](const auto& info) { return info.param.name; });

Task<int> AwaitTemporary(CompletionSource<int>* inner) { co_return co_await inner->GetTask() + 1; }

class AwaitedTaskLifetimeTest : public AsyncFixture {};

TEST_F(AwaitedTaskLifetimeTest, AwaitedFaultedTemporaryTaskKeepsItsStateForOtherHolders) {
    CompletionSource<int> inner;
    auto outer = AwaitTemporary(&inner);
    inner.SetException(std::make_exception_ptr(std::runtime_error("inner fault")));
    ASSERT_TRUE(outer.IsFaulted());
    EXPECT_THROW(outer.Get(), std::runtime_error);

    const auto again = inner.GetTask();
    EXPECT_TRUE(again.IsFaulted());
    EXPECT_THROW(again.Get(), std::runtime_error);
    EXPECT_FALSE(inner.TrySetResult(1));
}

}  // namespace
