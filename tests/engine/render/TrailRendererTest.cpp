/*
 * Moves an object in fixed steps and checks which points its trail keeps. The fixture sets a
 * lifetime of 0.5 s and a minimum spacing of 0.1 units, and MoveFrames advances 0.1 s per step, so
 * both limits can be counted in frames.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::TrailRenderer;
using engine::Vector3;

class TrailRendererTest : public EngineFixture {
protected:
    TrailRenderer* trail = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        trail = engine::Object::Create("bullet")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    // The move comes before the tick, so the point dropped in a frame lies at the new position.
    // This is why the first one is at x = 1 and not at 0.
    void MoveFrames(int n, float step) {
        for (int i = 0; i < n; ++i) {
            trail->transform()->Translate({step, 0, 0});
            Engine::Tick(0.1f);
        }
    }
};

TEST_F(TrailRendererTest, DropsPointsWhileEmittingAndForgetsOldOnes) {
    MoveFrames(3, 1.0f);
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    MoveFrames(10, 1.0f);
    // Points live 0.5 s at 0.1 s per frame.
    EXPECT_EQ(trail->positionCount(), 5);
    // After 13 steps the newest point is at x = 13, and the five survivors are those from 9 to 13.
    EXPECT_EQ(trail->bounds().max(), Vector3(13, 0, 0));
}

TEST_F(TrailRendererTest, StandingStillAddsNothing) {
    MoveFrames(1, 1.0f);
    // Three steps of 0.01 add up to 0.03, below the spacing of 0.1. The first point is 0.3 s old
    // by then and still alive.
    MoveFrames(3, 0.01f);
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailRendererTest, ClearAndStopEmitting) {
    MoveFrames(3, 1.0f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = false;
    MoveFrames(3, 1.0f);
    EXPECT_EQ(trail->positionCount(), 0);
    // Emission resumes from the current position, so the stretch covered while it was off leaves
    // no points behind.
    trail->emitting = true;
    MoveFrames(1, 1.0f);
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
