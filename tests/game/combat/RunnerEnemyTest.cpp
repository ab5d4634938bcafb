/*
 * Drives runner enemies frame by frame through spawning, walking, chasing, firing and leaving the
 * view. The fixture prepares one shared enemy type; a test adjusts that type, calls Make and then
 * spawns from it, so changes to the type belong before those calls. The first Frame after a spawn
 * shows the enemy and picks its state, and movement starts with the second.
 */
#include "game/combat/RunnerEnemy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/presentation/AnimBase.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Vector2;
using State = RunnerEnemy::State;

// The runner mode with a view 5 units up and down from the origin.
class RunnerEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        GameManager::Mode = GameManager::GameMode::Runner;
        view.emplace(0.0f, 0.0f, 5.0f, 5.0f);
        runner = Type<RunnerEnemy>("Runner", 2, 0.1f);
        runner->Speed = 1.0f;
    }
    RunnerEnemy* Spawn(Vector2 position) { return At<RunnerEnemy>("Runner", position); }
    // Filled in SetUp once the base scene is up and destroyed with the fixture, so it still exists
    // during TearDown.
    std::optional<MissionViewStub> view;
    RunnerEnemy* runner = nullptr;
};

TEST_F(RunnerEnemyTest, WithoutTrackingItWalksStraightDownWhateverItsTargetDoes) {
    Make();
    RunnerEnemy* enemy = Spawn({2.0f, 3.0f});
    EXPECT_EQ(enemy->curState, State::JustSpawned);
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    Frame(0.5f);  // shows itself and picks its way
    EXPECT_EQ(enemy->curState, State::MovingWithoutTracking);
    EXPECT_EQ(enemy->DirVec, Vector2(0.0f, -1.0f));
    EXPECT_TRUE(enemy->TheRenderer->enabled());
    EXPECT_EQ(enemy->Pos, Vector2(2.0f, 3.0f));
    hero->Pos = {-3.0f, 0.0f};
    // Four frames of 0.5 s at speed 1 cover 2 units, from y 3 to y 1, with x untouched by the
    // hero's move.
    for (int i = 0; i < 4; ++i) Frame(0.5f);
    EXPECT_EQ(enemy->Pos, Vector2(2.0f, 1.0f));
    EXPECT_EQ(enemy->Target, hero);
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, EnemyBaseClass::UnmeasuredDistSqr);
}

TEST_F(RunnerEnemyTest, WithTrackingItChasesItsTargetAndMeasuresTheDistance) {
    runner->TrackPlayer = true;
    Make();
    RunnerEnemy* enemy = Spawn({0.0f, 4.0f});
    Frame(0.5f);
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, 16.0f);
    hero->Pos = {3.0f, 4.0f};
    // The hero is now level with the runner at y 4, so the direction is (1, 0) and 0.5 s at speed
    // 1 gives x 0.5.
    Frame(0.5f);
    EXPECT_EQ(enemy->DirVec, Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(enemy->Pos.x, 0.5f);
    EXPECT_FLOAT_EQ(enemy->Scale.x, -1.0f);  // faces right
}

TEST_F(RunnerEnemyTest, AStartedFireAnimationSwitchesAnUntrackedRunnerToTracking) {
    auto fire = std::make_shared<AnimBase>();
    fire->Frames.resize(2);
    runner->Fire = fire;
    Make();
    RunnerEnemy* enemy = Spawn({2.0f, 3.0f});
    EXPECT_FALSE(enemy->CanFireImmediately({}));  // not while just spawned
    EXPECT_EQ(enemy->curState, State::JustSpawned);
    EXPECT_EQ(enemy->CurrentAnim(), nullptr);
    Frame(0.5f);
    // False again, but this call does start the fire animation and changes the state, so the
    // result alone does not tell whether anything happened.
    EXPECT_FALSE(enemy->CanFireImmediately({}));
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    EXPECT_TRUE(enemy->CurrentAnim()->IsPlaying);
}

TEST_F(RunnerEnemyTest, OnceFullyBelowTheViewItLeavesPlayAsKilled) {
    Make();
    // The view's bottom is at -5; with a radius of 0.1 the enemy is gone below -5.2.
    RunnerEnemy* enemy = Spawn({0.0f, -5.1f});
    // The first frame only shows the enemy, so y stays at -5.1 and the second frame makes the
    // first move.
    Frame(0.05f);
    Frame(0.05f);  // -5.15
    EXPECT_NE(enemy->IndexInUsedPool, -1);
    Frame(0.1f);  // -5.25
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
}

}  // namespace
