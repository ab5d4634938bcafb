/*
 * Runs routines through whole engine frames, so that owner lifetime, scaled time and phase order
 * are checked together. A routine's first segment runs inside StartRoutine, and later segments run
 * as PumpFrames ticks the engine. Engine state is global, so the fixture resets it on both sides
 * of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"

namespace {

using engine::Engine;
using engine::Object;
using engine::Routine;

struct RoutinesInFrameLoop : ::testing::Test {
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_yield nullptr;
    }
}

TEST_F(RoutinesInFrameLoop, ObjectOwnedRoutinesStopWhenTheObjectIsDestroyed) {
    Object* owner = Object::Create("Owner");
    int frames = 0;
    const auto id = engine::StartRoutine(*owner, CountFrames(&frames));
    Engine::PumpFrames(2);
    // One count comes from the start and one from each of the two frames: 1 + 2 = 3.
    EXPECT_EQ(frames, 3);
    engine::Destroy(owner);  // between ticks: the object lives through the next tick
    Engine::PumpFrames(1);
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(engine::Routines::IsRunning(id));
    Engine::PumpFrames(3);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

TEST_F(RoutinesInFrameLoop, AComponentOwnerWorksTheSame) {
    struct Holder : engine::Component {};
    Object* object = Object::Create("Holder");
    auto* holder = object->AddComponent<Holder>();
    int frames = 0;
    engine::StartRoutine(*holder, CountFrames(&frames));
    engine::DestroyImmediate(holder);
    Engine::PumpFrames(2);
    // The owner went before a frame was pumped, so the count made at start is all there is.
    EXPECT_EQ(frames, 1);
}

Routine AfterSeconds(double seconds, std::vector<int>* firedAt) {
    co_yield engine::DelaySeconds(seconds);
    firedAt->push_back(engine::Time::frameCount);
}

TEST_F(RoutinesInFrameLoop, DelaySecondsCountsScaledFrameTime) {
    Object* owner = Object::Create("Owner");
    std::vector<int> firedAt;
    engine::Time::timeScale = 0.5f;
    engine::StartRoutine(*owner, AfterSeconds(2.0, &firedAt));
    // Seven frames give 1.75 s, short of 2; the eighth reaches 2.0 s, hence frame number 8.
    Engine::PumpFrames(7, 0.5f);  // 0.25 s of game time per frame
    EXPECT_TRUE(firedAt.empty());
    Engine::PumpFrames(1, 0.5f);
    EXPECT_EQ(firedAt, std::vector<int>{8});
}

TEST_F(RoutinesInFrameLoop, WaitForFramesOneRunsOnTheSecondTick) {
    Object* owner = Object::Create("Owner");
    int ranAt = 0;
    engine::WaitForFrames(*owner, [&] { ranAt = engine::Time::frameCount; }, 1);
    Engine::PumpFrames(3);
    EXPECT_EQ(ranAt, 2);
}

TEST_F(RoutinesInFrameLoop, RoutinesRunAfterUpdateHooksAndBeforeLateUpdate) {
    // Member functions of a local struct cannot use the test's automatic variables, so the hooks
    // reach the vector through a static pointer.
    static std::vector<std::string>* order = nullptr;
    std::vector<std::string> seen;
    order = &seen;
    struct Hooks : engine::Component {
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
    };
    Object* object = Object::Create("Hooks");
    object->AddComponent<Hooks>();
    auto step = []() -> Routine {
        for (;;) {
            // Yielding before recording keeps the start segment silent, so "routine" first appears
            // from within a frame.
            co_yield nullptr;
            order->push_back("routine");
        }
    };
    engine::StartRoutine(*object, step());
    Engine::PumpFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "routine", "late"}));
    // The static outlives this test and must not keep pointing at the local vector.
    order = nullptr;
    Engine::ResetForTests();
}

}  // namespace
