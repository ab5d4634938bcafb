/*
 * Follows a generic enemy from its spawn to the chase and through the ways it can leave it:
 * knockback, a crowd in its way, a firing animation and, for guards, the return to patrol. Most
 * tests drive it through Frame, so the manager, transforms and colliders take part. Two call
 * FrameUpdate directly and read the flags it fills. Some force curState to skip the spawn steps,
 * which otherwise take several frames. The hero stays at the origin unless a test moves it, so an
 * enemy's position also gives its distance and direction to the target.
 */
#include "game/combat/GenericEnemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/presentation/AnimBase.h"
#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Vector2;
using State = GenericEnemy::State;

// Here zombie is the template. Tests set its fields before Make and then examine the enemy that
// Spawn returns.
class GenericEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        // A crowd radius above 0 makes the enemy take part in crowd control and gives it a crowd
        // circle.
        zombie = Type<GenericEnemy>("Zombie", 4, 0.1f);
        zombie->Speed = 1.0f;
    }
    GenericEnemy* Spawn(Vector2 position) { return At<GenericEnemy>("Zombie", position); }
    bool Visible(const GenericEnemy& enemy) const { return enemy.TheRenderer->enabled(); }
    GenericEnemy* zombie = nullptr;
};

TEST_F(GenericEnemyTest, ARegularEnemyAppearsAtAFreeSpotAShortDelayAfterFindingIt) {
    Make();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    EXPECT_EQ(enemy->curState, State::JustSpawned);
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    // Each frame makes at most one change of state here, so even at a free spot the enemy stays
    // hidden for three frames.
    Frame(0.02f);
    EXPECT_EQ(enemy->curState, State::WaitingForFreeSpace);
    EXPECT_FALSE(Visible(*enemy));
    Frame(0.02f);  // the spot is free
    EXPECT_EQ(enemy->curState, State::MakeVisibleAfterDelay);
    Frame(0.02f);  // 0.015 s left
    EXPECT_EQ(enemy->curState, State::MakeVisibleAfterDelay);
    EXPECT_FALSE(Visible(*enemy));
    // The 0.015 s left is less than this frame's 0.02 s, so the enemy becomes visible now.
    Frame(0.02f);
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_TRUE(Visible(*enemy));
    // It walks at the target.
    const Vector2 before = enemy->Pos;
    Frame(0.5f);
    EXPECT_LT(enemy->Pos.x, before.x);
    // The distance is measured before the step, so it matches the old position although the enemy
    // has already moved.
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, before.sqrMagnitude());
}

TEST_F(GenericEnemyTest, AnEnemySpawnedOntoACrowdGivesUpAfterASecondWithoutCountingAsKilled) {
    Make();
    engine::Object* blocker = engine::Object::Create("Crowd");
    blocker->layer = Consts::CrowdControlLayer;
    blocker->transform()->SetPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    blocker->AddComponent<engine::CircleCollider2D>(0.3f);
    // At syncs only after it has spawned the enemy, so the blocker is put in place for physics
    // beforehand.
    engine::Physics2D::SyncTransforms();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    Frame(0.25f);  // to WaitingForFreeSpace
    // The frame above only entered the state and adds nothing to the wait. These four make exactly
    // 1 s, and the next one makes 1.25 s and gives up.
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(enemy->curState, State::WaitingForFreeSpace);
    EXPECT_NE(enemy->IndexInUsedPool, -1);  // exactly 1 s is not more than 1 s
    Frame(0.25f);
    // An index of -1 marks an enemy that is no longer in use, and the count below shows that
    // giving up earns no kill.
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 0);
}

TEST_F(GenericEnemyTest, ALaunchedEnemyFliesItsArcUntargetableThenLandsAndChases) {
    Make();
    GenericEnemy* enemy = Spawn({1.0f, 0.0f});
    enemy->LaunchFromSpawner({0.0f, 0.0f}, {2.0f, 2.0f});
    EXPECT_EQ(enemy->curState, State::LaunchedFromSpawner);
    EXPECT_FALSE(enemy->CanBeTargeted);
    EXPECT_FLOAT_EQ(enemy->fSpawnScale, 0.25f);
    float peak = 0.0f;
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging if the enemy does not land.
    while (enemy->curState == State::LaunchedFromSpawner && frames < 100) {
        Frame(0.125f);
        ++frames;
        // Height moves before the speed drops: 2 x 0.125 adds 0.25, then 8 x 0.125 takes the speed
        // to 1. The third frame moves at speed 0, which is why 0.375 appears twice.
        peak = std::max(peak, enemy->Height);
        EXPECT_GE(enemy->UpwardInertia, GenericEnemy::MaxFallSpeed);
        // Checked again after the step, because the landing frame makes the enemy targetable.
        if (enemy->curState == State::LaunchedFromSpawner) {
            EXPECT_FALSE(enemy->CanBeTargeted);
        }
    }
    // Up at 2, slowed by 8 a second: heights 0.25, 0.375, 0.375, 0.25, 0, landing on the fifth frame.
    EXPECT_EQ(frames, 5);
    EXPECT_FLOAT_EQ(peak, 0.375f);
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_FLOAT_EQ(enemy->Height, 0.0f);
    EXPECT_TRUE(enemy->CanBeTargeted);
    EXPECT_TRUE(enemy->CollisionEnabled);
    EXPECT_FLOAT_EQ(enemy->Scale.x, 1.0f);  // the target is to the left
    EXPECT_FLOAT_EQ(enemy->BaseSpeed, enemy->Speed);
}

TEST_F(GenericEnemyTest, AnAirStrikeDropFallsAtMostFourUnitsASecondWhileFadingIn) {
    Make();
    GenericEnemy* enemy = Spawn({1.0f, 0.0f});
    enemy->LaunchFromAirStrike({1.0f, 0.0f}, 0.5f);
    EXPECT_FLOAT_EQ(enemy->Height, 2.0f);
    EXPECT_FLOAT_EQ(enemy->fSpawnAlpha, 0.0f);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(enemy->fSpawnAlpha, 0.5f);
    // The fall starts at 1 a second, so the first frame takes off 0.125. The speed then changes by
    // 8 x 0.125 to -2.
    EXPECT_FLOAT_EQ(enemy->Height, 1.875f);
    EXPECT_FLOAT_EQ(enemy->UpwardInertia, -2.0f);
    Frame(0.125f);
    Frame(0.125f);
    // Two more frames take the speed from -2 to -3 and then to -4, which is the limit.
    EXPECT_FLOAT_EQ(enemy->UpwardInertia, GenericEnemy::MaxFallSpeed);
    // At 0.5 a frame the alpha would be 1.5 by now, so it is held at 1.
    EXPECT_FLOAT_EQ(enemy->fSpawnAlpha, 1.0f);
    EXPECT_GT(enemy->Pos.x, 1.0f);  // carried along the strike's direction
}

TEST_F(GenericEnemyTest, AGuardPatrolsUntilAMemberComesNearThenChases) {
    zombie->TriggeredByProximity = true;
    // The limit is squared. The guard starts 3 away, which gives 9, and even 0.75 off its post it
    // is still outside the limit of 1.
    zombie->ProximityDistanceSqr = 1.0f;
    Make();
    GenericEnemy* guard = Spawn({3.0f, 0.0f});
    guard->PatrolDistFromStartPos = {0.25f, 0.5f};
    EXPECT_EQ(guard->curState, State::WaitingToBeTriggered);
    EXPECT_FALSE(guard->CanBeTargeted);
    Frame(0.1f);  // shown at the end of the first frame
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(guard->curState, State::WaitingToBeTriggered);
    EXPECT_LT((guard->Pos - Vector2(3.0f, 0.0f)).magnitude(), 0.75f);  // stays round its post
    // Half a unit away gives 0.25 when squared, inside the limit of 1. The hero is placed from the
    // guard's current position because the patrol has moved it.
    hero->Pos = guard->Pos + Vector2(0.5f, 0.0f);
    Frame(0.1f);
    EXPECT_EQ(guard->curState, State::TrackingTarget);
    EXPECT_TRUE(guard->CanBeTargeted);
}

TEST_F(GenericEnemyTest, AnAttackedNestsGuardChasesForItsRageTimeThenReturnsToPatrol) {
    zombie->TriggeredByProximity = true;
    // Equal ends fix the rage time at 3 s.
    zombie->RageTimeRange = {3.0f, 3.0f};
    Make();
    GenericEnemy* guard = Spawn({3.0f, 0.0f});
    // Moved far away, so that nearness cannot be what keeps the guard chasing.
    hero->Pos = {-20.0f, 0.0f};
    Frame(0.5f);
    guard->SpawnerAttacked();
    EXPECT_EQ(guard->curState, State::TrackingTarget);
    EXPECT_FLOAT_EQ(guard->fRageTimeLeft, 3.0f);
    // Five frames use 2.5 s of the 3 s. The next uses the rest exactly, and reaching zero is
    // enough to end the chase.
    for (int i = 0; i < 5; ++i) Frame(0.5f);
    EXPECT_EQ(guard->curState, State::TrackingTarget);  // chases regardless of distance
    Frame(0.5f);
    EXPECT_EQ(guard->curState, State::WaitingToBeTriggered);
    EXPECT_FALSE(guard->CanBeTargeted);
}

TEST_F(GenericEnemyTest, AnUntriggeredGuardOutOfViewNeitherPatrolsNorMeasures) {
    zombie->TriggeredByProximity = true;
    Make();
    GenericEnemy* guard = Spawn({50.0f, 0.0f});
    const Vector2 post = guard->Pos;
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(guard->Pos, post);
    // The distance still holds the value that marks it as unmeasured, so no measurement was made
    // in any of the ten frames.
    EXPECT_FLOAT_EQ(guard->DistFromTargetSqr, EnemyBaseClass::UnmeasuredDistSqr);
}

TEST_F(GenericEnemyTest, AStaticTutorialEnemyStandsUntilConverted) {
    zombie->IsStaticTutorialEnemy = true;
    Make();
    GenericEnemy* enemy = Spawn({2.0f, 0.0f});
    EXPECT_EQ(enemy->curState, State::StaticForTutorial);
    for (int i = 0; i < 5; ++i) Frame(0.25f);
    EXPECT_EQ(enemy->Pos, Vector2(2.0f, 0.0f));
    // Standing still does not stop the measuring: 2 squared is 4.
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, 4.0f);
    manager->ConvertTutorialZombiesToRegular();
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_FALSE(enemy->IsStaticTutorialEnemy);
    // The direction is already set by the conversion itself, before another frame runs.
    EXPECT_EQ(enemy->DirVec, Vector2(-1.0f, 0.0f));
    Frame(0.25f);
    EXPECT_LT(enemy->Pos.x, 2.0f);
}

TEST_F(GenericEnemyTest, KnockbackSlidesDeceleratingThenTrackingResumes) {
    Make();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    // Forced, so that the knockback starts from the chase and not from a hidden spawn state.
    enemy->curState = State::TrackingTarget;
    enemy->Knockback({1.0f, 0.0f}, 1.0f);
    // The speed drops before the move: 1 falls to 0.5, and 0.5 x 0.5 s slides the enemy 0.25. The
    // second frame takes the speed to 0.
    Frame(0.5f);  // speed 0.5 over half a second
    EXPECT_FLOAT_EQ(enemy->Pos.x, 3.25f);
    EXPECT_TRUE(enemy->bInKnockback);
    Frame(0.5f);  // spent
    EXPECT_FALSE(enemy->bInKnockback);
    EXPECT_FALSE(enemy->MovementAnimsPaused);
    EXPECT_LT(enemy->Pos.x, 3.25f);  // walking back at the target in the same frame
}

TEST_F(GenericEnemyTest, ATrackingEnemyStoppedByTheCrowdStandsButItsRageRunsDown) {
    zombie->TriggeredByProximity = true;
    Make();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    // Takes the guard out of its patrol and into the chase, where the crowd flag and the rage time
    // set below apply.
    enemy->SpawnerAttacked();
    enemy->fRageTimeLeft = 1.0f;
    enemy->StoppedByCrowd = true;
    bool pos = false, visual = false, shadow = false;
    // Called directly to read the flags: pos stays false because the enemy did not move, yet 0.25
    // s still comes off the rage.
    enemy->FrameUpdate(0.25f, pos, visual, shadow);
    EXPECT_EQ(enemy->Pos, Vector2(3.0f, 0.0f));
    EXPECT_FALSE(pos);
    EXPECT_FLOAT_EQ(enemy->fRageTimeLeft, 0.75f);
}

TEST_F(GenericEnemyTest, ARelocatedEnemyFadesInAgainAndKeepsTheWaitAlreadySpent) {
    Make();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    // A value the relocation must leave alone, so that being moved does not restart the wait.
    enemy->fSpawnTimeout = 0.75f;
    enemy->Relocate({0.0f, 4.0f});
    EXPECT_EQ(enemy->curState, State::JustSpawned);
    EXPECT_EQ(enemy->DirVec, Vector2(0.0f, -1.0f));
    // The direction and distance are renewed by the relocation itself: from (0, 4) to the origin
    // is 4 straight down, or 16 squared.
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, 16.0f);
    EXPECT_FLOAT_EQ(enemy->fSpawnTimeout, 0.75f);
}

TEST_F(GenericEnemyTest, ShotsWaitWhileHiddenOrInFlightAndAFireAnimationHoldsTheEnemy) {
    auto fire = std::make_shared<AnimBase>();
    // The shot waits on this animation, so the template gets it before Make.
    fire->Frames.resize(2);
    zombie->Fire = fire;
    Make();
    GenericEnemy* enemy = Spawn({3.0f, 0.0f});
    for (State hidden : {State::JustSpawned, State::WaitingForFreeSpace, State::MakeVisibleAfterDelay,
                         State::LaunchedFromSpawner}) {
        enemy->curState = hidden;
        // While hidden or in flight the enemy refuses and its state stays as it was, so no shot is
        // left pending.
        EXPECT_FALSE(enemy->CanFireImmediately({}));
        EXPECT_EQ(enemy->curState, hidden);
    }
    enemy->curState = State::TrackingTarget;
    // Also false, but for another reason: the state changes, and the enemy now waits for its fire
    // animation before the shot.
    EXPECT_FALSE(enemy->CanFireImmediately({}));
    EXPECT_EQ(enemy->curState, State::WaitingToLaunchProj);
    bool pos = false, visual = false, shadow = false;
    enemy->FrameUpdate(0.1f, pos, visual, shadow);
    EXPECT_EQ(enemy->curState, State::WaitingToLaunchProj);
    // Stopped by hand in place of playing it through. The next update notices this and returns the
    // enemy to the chase with its movement animations running.
    enemy->CurrentAnim()->Stop(false);
    enemy->FrameUpdate(0.1f, pos, visual, shadow);
    EXPECT_EQ(enemy->curState, State::TrackingTarget);
    EXPECT_FALSE(enemy->MovementAnimsPaused);
}

}  // namespace
