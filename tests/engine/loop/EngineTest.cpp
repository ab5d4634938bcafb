#include "engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::TickPhase;
using engine::Time;

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, TimeFollowsTheTicks) {
    Time::timeScale = 0.5f;
    Engine::PumpFrames(4, 0.25f);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 1.0f);
    EXPECT_FLOAT_EQ(Time::time, 0.5f);
    Engine::Tick(-1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 1.0f);
}

TEST_F(EngineTest, PhaseHandlersGetScaledTimeAndMayRemoveThemselves) {
    std::vector<float> seen;
    int id = 0;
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
    EXPECT_FALSE(Engine::PumpUntil([] { return false; }, 5));
    EXPECT_EQ(Time::frameCount, 8);
}

}  // namespace
