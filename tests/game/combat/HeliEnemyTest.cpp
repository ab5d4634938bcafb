/*
 * Flies one spawned heli through fixed frames and checks its path, rotor angle, sideways drift and
 * removal from play. SetUp() prepares the enemy type. A test adjusts that type first, then calls
 * Make(), spawns from it by name and steps time with Frame(), so settings such as Speed must be in
 * place before Make(). Expected positions follow from speed times frame time.
 */
#include "game/combat/HeliEnemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Vector2;

class HeliEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        heli = Type<HeliEnemy>("Heli", 2);
        heli->Speed = 1.0f;
        heli->RotorBlades = engine::Object::Create("Rotor", heli->transform())->transform();
    }
    HeliEnemy* Spawn(Vector2 position) { return At<HeliEnemy>("Heli", position); }
    HeliEnemy* heli = nullptr;
};

TEST_F(HeliEnemyTest, FliesStraightAlongItsFirstLineWithItsRotorSpinningAndNeverMeasures) {
    Make();
    HeliEnemy* enemy = Spawn({0.0f, 5.0f});
    EXPECT_EQ(enemy->DirVec, Vector2(0.0f, -1.0f));
    const float start = enemy->fRotorAngle;
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 359.0f);
    hero->Pos = {3.0f, 0.0f};  // no tracking: the target moving changes nothing
    for (int i = 0; i < 4; ++i) Frame(0.5f);
    EXPECT_FLOAT_EQ(enemy->Pos.x, 0.0f);
    // Four frames of 0.5 s at speed 1 take it 2 down from y = 5.
    EXPECT_FLOAT_EQ(enemy->Pos.y, 3.0f);
    // 200 degrees a second for 2 s, kept below 360.
    EXPECT_NEAR(enemy->fRotorAngle, std::fmod(start + 400.0f, 360.0f), 1e-3f);
    EXPECT_LT(enemy->fRotorAngle, 360.0f);
    const engine::Quaternion spun = engine::Quaternion::AngleAxis(enemy->fRotorAngle, engine::Vector3::up);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(enemy->RotorBlades->rotation(), spun)), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, EnemyBaseClass::UnmeasuredDistSqr);
}

TEST_F(HeliEnemyTest, ATrackingHeliDriftsSidewaysOnlyBeyondTheDeadZoneAndStopsOnceItHasPassed) {
    heli->ShouldTrackToTarget = true;
    heli->Speed = 0.0f;  // the drift alone
    Make();
    HeliEnemy* enemy = Spawn({0.0f, 8.0f});
    EXPECT_EQ(enemy->perpVec, Vector2(-1.0f, 0.0f));
    hero->Pos = {4.0f, 0.0f};
    Frame(0.25f);
    // Offset 4 of a full-speed 5: 0.8 x 2 a second for a quarter second, toward the target.
    EXPECT_FLOAT_EQ(enemy->Pos.x, 0.4f);
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    // The drift stops on the first step that brings the offset inside the dead zone, so the heli
    // may rest up to one step deeper; the 0.2 allows for that.
    EXPECT_GE(hero->Pos.x - enemy->Pos.x, HeliEnemy::LateralDeadZone - 0.2f);
    EXPECT_LE(hero->Pos.x - enemy->Pos.x, HeliEnemy::LateralDeadZone);
    const float settled = enemy->Pos.x;
    Frame(0.25f);
    EXPECT_FLOAT_EQ(enemy->Pos.x, settled);
    EXPECT_FALSE(enemy->bPassedTarget);
    hero->Pos = {0.0f, 20.0f};  // behind it
    Frame(0.25f);
    EXPECT_TRUE(enemy->bPassedTarget);
    // An offset of 10 is far beyond the dead zone, so only bPassedTarget can be holding the heli
    // still here.
    hero->Pos = {10.0f, 0.0f};
    Frame(0.25f);
    EXPECT_FLOAT_EQ(enemy->Pos.x, settled);
}

TEST_F(HeliEnemyTest, AHeliOutOfViewTooLongLeavesPlayAsKilled) {
    heli->Speed = 0.0f;
    Make();
    HeliEnemy* enemy = Spawn({0.0f, 100.0f});
    for (int i = 0; i < 3; ++i) Frame(1.0f);
    EXPECT_NE(enemy->IndexInUsedPool, -1);  // never seen: 3 s allowed
    Frame(1.0f);
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(enemy->Pos, Vector2(0.0f, 100.0f));
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
}

}  // namespace
