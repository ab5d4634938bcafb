/*
 * Drives the engine's static frame loop by hand with Engine::Tick and the Pump calls, and reads
 * the results back from the static Time fields. Those fields and the registered handlers are
 * shared state, so exact frame counts such as 4 or 8 hold only if each test starts from zero under
 * EngineFixture. The last test loads a frame with components, posted work, a routine and a phase
 * handler, then counts allocations.
 */
#include "engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"
#include "engine/core/Object.h"
#include "engine/loop/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::TickPhase;
using engine::Time;

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, TimeFollowsTheTicks) {
    // Scaling touches only the scaled clock: four frames of 0.25 give 1.0 unscaled and 0.5 scaled.
    Time::timeScale = 0.5f;
    Engine::PumpFrames(4, 0.25f);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 1.0f);
    EXPECT_FLOAT_EQ(Time::time, 0.5f);
    // A negative step must not turn the clock back, so the unscaled time stays at 1.0.
    Engine::Tick(-1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 1.0f);
}

TEST_F(EngineTest, PhaseHandlersGetScaledTimeAndMayRemoveThemselves) {
    std::vector<float> seen;
    int id = 0;
    // The lambda captures id by reference because the value is assigned only after the lambda is
    // built. Removal happens inside the second call, so five frames leave two entries, each 0.1 x
    // 2.
    id = Engine::AddPhaseHandler(TickPhase::Routines, [&](float dt) {
        seen.push_back(dt);
        if (seen.size() == 2) Engine::RemovePhaseHandler(id);
    });
    EXPECT_NE(id, 0);
    Time::timeScale = 2.0f;
    Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.2f}));
}

TEST_F(EngineTest, PumpUntilStopsWhenThePredicateHolds) {
    EXPECT_TRUE(Engine::PumpUntil([] { return Time::frameCount >= 3; }, 10));
    EXPECT_EQ(Time::frameCount, 3);
    // A predicate that never holds uses up its whole limit: 3 frames so far plus 5 gives 8.
    EXPECT_FALSE(Engine::PumpUntil([] { return false; }, 5));
    EXPECT_EQ(Time::frameCount, 8);
}

// Every hook of a frame, with work posted to the main-thread queue each frame.
class Busy : public engine::Cloneable<Busy> {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        engine::MainThread::Post([this] { ++updates; });
    }
    void LateUpdate() override { ++updates; }
};

engine::Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(EngineTest, AWarmedUpTickAllocatesNothing) {
    engine::Object* tmpl = engine::Object::CreateTemplate("enemy");
    tmpl->AddComponent<Busy>();
    // This child belongs to the template, so every copy brings two Busy components.
    engine::Object::Create("visual", tmpl->transform())->AddComponent<Busy>();
    for (int i = 0; i < 5000; ++i) engine::Instantiate(*tmpl);  // 10,000 components
    int steps = 0;
    engine::Routines::Start({}, Forever(&steps));
    float phaseTime = 0.0f;
    Engine::AddPhaseHandler(TickPhase::EndOfFrame, [&phaseTime](float dt) { phaseTime += dt; });
    Engine::PumpFrames(2, 1.0f / 60.0f);  // the queue's two lists take their room

    const alloc_count::Window window;
    Engine::PumpFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(window.Count(), 0u);
    // Twelve frames were pumped, 2 to warm up and 10 measured; the thirteenth step is the one
    // beyond the frames, taken when the routine starts.
    EXPECT_EQ(steps, 13);
    EXPECT_FLOAT_EQ(phaseTime, 12.0f / 60.0f);
}

}  // namespace
