#include "Runtime/KMR/RoutineHandle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

class Owner : public engine::Component {};

struct Progress {
    int steps = 0;
};

engine::Routine YieldsNoneThenOtherThenInt(Progress* p) {
    ++p->steps;
    co_yield nullptr;
    ++p->steps;
    co_yield std::string("not an int");
    ++p->steps;
    co_yield 42;
    ++p->steps;  // never reached: the handle finishes on the int
}

engine::Routine ThrowsAtOnce() {
    throw std::runtime_error("broken");
    co_yield nullptr;
}

engine::Routine EndsWithoutAValue(Progress* p) {
    ++p->steps;
    co_yield nullptr;
}

engine::Routine Forever(Progress* p) {
    while (true) {
        ++p->steps;
        co_yield nullptr;
    }
}

class RoutineHandleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = engine::Object::Create("owner")->AddComponent<Owner>();
    }

    Owner* owner = nullptr;
    Progress progress;
    int finished = 0;

    template <class T>
    void Watch(KMR::RoutineHandle<T>& handle) {
        subscriptions.push_back(handle.Finished().Subscribe([this] { ++finished; }));
    }
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(RoutineHandleTest, OtherYieldsPassToTheFrameLoopUntilTheFirstT) {
    auto handle = KMR::RoutineExtensions::StartRoutine<int>(*owner, YieldsNoneThenOtherThenInt(&progress));
    Watch(handle);
    EXPECT_EQ(progress.steps, 1);  // the first step ran inside the constructor
    EXPECT_FALSE(handle.HasValue());
    EXPECT_THROW(handle.Value(), std::logic_error);

    engine::Engine::Tick(0.016f);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_FALSE(handle.HasValue());
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(progress.steps, 3);
    ASSERT_TRUE(handle.HasValue());
    EXPECT_EQ(handle.Value(), 42);
    EXPECT_EQ(static_cast<int>(handle), 42);
    EXPECT_FALSE(handle.IsCancelled());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(handle.Finished().Count(), 0u);  // subscribers dropped after finishing

    engine::Engine::Tick(0.016f);
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(finished, 1);
}

TEST_F(RoutineHandleTest, AFailureOnTheFirstStepFinishesInsideTheConstructorAndIsRethrown) {
    KMR::RoutineHandle<int> handle(*owner, ThrowsAtOnce());
    EXPECT_TRUE(handle.IsFinished());
    EXPECT_FALSE(handle.IsCancelled());
    EXPECT_THROW(handle.Value(), std::runtime_error);
}

TEST_F(RoutineHandleTest, ARoutineEndingWithoutATHasNoValue) {
    KMR::RoutineHandle<int> handle(*owner, EndsWithoutAValue(&progress));
    Watch(handle);
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(handle.IsFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(handle.HasValue());
    EXPECT_THROW(handle.Value(), std::logic_error);
}

TEST_F(RoutineHandleTest, CancelStopsTheRoutineOnceAndLaterCancelsChangeNothing) {
    KMR::RoutineHandle<int> handle(*owner, Forever(&progress));
    Watch(handle);
    engine::Engine::Tick(0.016f);
    ASSERT_EQ(progress.steps, 2);

    handle.Cancel();
    EXPECT_TRUE(handle.IsCancelled());
    EXPECT_THROW(handle.Value(), engine::OperationCanceled);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine::Routines::IsRunning(handle.InternalRoutine()));
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(progress.steps, 2);

    handle.Cancel();
    EXPECT_EQ(finished, 1);
}

TEST_F(RoutineHandleTest, CancelAfterANormalFinishChangesNothing) {
    KMR::RoutineHandle<int> handle(*owner, YieldsNoneThenOtherThenInt(&progress));
    engine::Engine::PumpFrames(2, 0.016f);
    ASSERT_TRUE(handle.HasValue());
    handle.Cancel();
    EXPECT_FALSE(handle.IsCancelled());
    EXPECT_EQ(handle.Value(), 42);
}

}  // namespace
