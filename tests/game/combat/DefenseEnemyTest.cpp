/*
 * Walks defense-mode enemies down a small hand-built map and checks how they appear, stop, attack,
 * turn and get pushed. SetUp makes the map and points the mode, map and scene statics at it; a
 * test then adjusts the enemy type, calls Make and takes an enemy with Spawn. Frame runs the whole
 * scene, while Step drives one enemy alone so that a test can set its crowd flag itself. TearDown
 * clears the map statics, which would otherwise carry over into the next test.
 */
#include "game/combat/DefenseEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/combat/WeaponBase.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/ProgressBarInGame.h"
#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Vector2;

// A gun that counts how often its owner steps it.
class CountingDefenseGun : public engine::Cloneable<CountingDefenseGun, WeaponBase> {
public:
    // Neither override calls the base, so stepping this gun has no effect beyond the counters.
    void FrameUpdate(float) override { ++steps; }
    void LateFrameUpdate() override { ++lateSteps; }
    int steps = 0;
    int lateSteps = 0;
};

engine::Transform* Marker(float y) {
    engine::Transform* t = engine::Object::Create("Marker")->transform();
    t->SetPosition(engine::Vector3(0.0f, y, 0.0f));
    return t;
}

// The defense mode: a map with sides at x = -2 and 2, the melee line at y = -3, the shooter lines
// between -1 and 1, a base of 100 health and the base line (the hero) at y = -5.
class DefenseEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        GameManager::Mode = GameManager::GameMode::Defense;
        map = engine::Object::Create("Map")->AddComponent<MapDefense>();
        // The heights are far out of reach, so in these tests the map confines enemies at x = -2
        // and 2 and not vertically.
        map->TopLeftBoundary = {-2.0f, 10000.0f};
        map->BottomRightBoundary = {2.0f, -10000.0f};
        map->MeleeEnemyStopTrans = Marker(-3.0f);
        map->ShooterEnemyStopTransLower = Marker(-1.0f);
        map->ShooterEnemyStopTransUpper = Marker(1.0f);
        map->fMaxHealth = map->fCurHealth = 100.0f;
        maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
        MapManager::Instance = maps;
        maps->CurMap = map;
        scene = engine::Object::Create("Defense")->AddComponent<DefenseSceneManager>();
        DefenseSceneManager::Instance = scene;
        DefenseSceneManager::TheMap = map;
        hero->Pos = {0.0f, -5.0f};
        walker = Type<DefenseEnemy>("Walker", 3);
        walker->Speed = 1.0f;
    }
    void TearDown() override {
        DefenseSceneManager::ResetForTests();
        DefenseEnemy::TheMap = nullptr;
        EnemyTestScene::TearDown();
    }
    DefenseEnemy* Spawn(Vector2 position) { return At<DefenseEnemy>("Walker", position); }
    static void Step(DefenseEnemy& enemy, float dt) {
        bool pos = false, visual = false, shadow = false;
        enemy.FrameUpdate(dt, pos, visual, shadow);
    }

    MapDefense* map = nullptr;
    MapManager* maps = nullptr;
    DefenseSceneManager* scene = nullptr;
    DefenseEnemy* walker = nullptr;
};

TEST_F(DefenseEnemyTest, AnOccupiedSpawnSpotKeepsTheEnemyHiddenHoppingSidewaysRoundTheRetryCentre) {
    Make();
    engine::Object* blocker = engine::Object::Create("Blocker");
    blocker->layer = Consts::EnemyCollisionLayer;
    blocker->transform()->SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
    // The radius of 3 covers the whole retry range of 1 either side of the centre, so no hop can
    // find room.
    blocker->AddComponent<engine::CircleCollider2D>(3.0f);
    // Colliders moved through their transforms must be synced before a physics query sees the new
    // place.
    engine::Physics2D::SyncTransforms();
    DefenseEnemy* enemy = Spawn({0.0f, 5.0f});
    enemy->SetSpawnRetryParams({0.0f, 5.0f}, 1.0f);
    EXPECT_GE(enemy->fSpawnRetryTime, DefenseEnemy::SpawnRetryTimeLow);
    EXPECT_LE(enemy->fSpawnRetryTime, DefenseEnemy::SpawnRetryTimeHigh);
    int hops = 0;
    for (int i = 0; i < 50; ++i) {
        const float x = enemy->Pos.x;
        Frame(0.02f);
        if (enemy->Pos.x != x) ++hops;
        EXPECT_TRUE(enemy->bWaitingForFreeSpace);
        EXPECT_FALSE(enemy->TheRenderer->enabled());
        EXPECT_FALSE(enemy->CollisionEnabled);
        EXPECT_LE(std::fabs(enemy->Pos.x), 1.0f);
        EXPECT_FLOAT_EQ(enemy->Pos.y, 5.0f);
    }
    // One second of hops every 0.05 to 0.167 s.
    EXPECT_GE(hops, 6);
    // Over one second, 1 / 0.167 gives about 6 hops and 1 / 0.05 gives 20.
    EXPECT_LE(hops, 20);
    // Removed at once, not at the end of a frame, so the very next frame finds the spot free.
    engine::DestroyImmediate(blocker);
    engine::Physics2D::SyncTransforms();
    Frame(0.5f);  // free: shown at once and walking in the same frame
    EXPECT_FALSE(enemy->bWaitingForFreeSpace);
    EXPECT_TRUE(enemy->TheRenderer->enabled());
    EXPECT_FLOAT_EQ(enemy->Pos.y, 4.5f);
    // Despite its name the field holds a plain height here, not a square: 4.5 - (-5) = 9.5.
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, 9.5f);  // the height above the base line
}

TEST_F(DefenseEnemyTest, AnUnarmedWalkerStopsAtTheMeleeLineAndWearsTheBaseDownEveryFrame) {
    walker->BaseAttack = 2.0f;
    Make();
    DefenseEnemy* enemy = Spawn({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(enemy->fStopTargetY, -3.0f);
    EXPECT_FLOAT_EQ(enemy->fPlayerPosY, -5.0f);
    // Six steps of 0.5 end exactly on -3, and the line counts as reached only below it, so a
    // seventh step carries the walker to -3.5.
    for (int i = 0; i < 6; ++i) Frame(0.5f);
    EXPECT_FALSE(enemy->bReachedStopTarget);  // at -3: not yet below the line
    EXPECT_FLOAT_EQ(map->fCurHealth, 100.0f);
    Frame(0.5f);
    EXPECT_TRUE(enemy->bReachedStopTarget);
    EXPECT_FLOAT_EQ(enemy->Pos.y, -3.5f);
    EXPECT_FALSE(enemy->ParticipateInCrowdControl);
    // The arrival frame did no damage: the loss checked below is that of these four frames, 4 x
    // 0.05 = 0.2.
    for (int i = 0; i < 4; ++i) Frame(0.5f);
    // 0.5 s x 0.05 a second x a base attack of 2, each frame.
    EXPECT_FLOAT_EQ(map->fCurHealth, 100.0f - 4 * 0.05f);
    EXPECT_FLOAT_EQ(enemy->Pos.y, -3.5f);
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, 1.5f);
}

TEST_F(DefenseEnemyTest, AMeleeWalkerAtItsLineIsNoLongerPushedByTheCrowd) {
    DefenseEnemy* brute = Type<DefenseEnemy>("Brute", 1, 0.1f);
    brute->Speed = 1.0f;
    Make();
    auto* enemy = At<DefenseEnemy>("Brute", {0.0f, -2.5f});
    Frame(0.5f);
    Frame(0.5f);
    ASSERT_TRUE(enemy->bReachedStopTarget);
    // Added once the walker has stopped, about 0.11 from it, so that it cannot have disturbed the
    // walk to the line.
    engine::Object* neighbour = engine::Object::Create("Neighbour");
    neighbour->layer = Consts::CrowdControlLayer;
    neighbour->transform()->SetPosition(engine::Vector3(0.05f, -3.6f, 0.0f));
    neighbour->AddComponent<engine::CircleCollider2D>(0.1f);
    engine::Physics2D::SyncTransforms();
    Frame(0.5f);
    EXPECT_EQ(enemy->Pos, Vector2(0.0f, -3.5f));
}

TEST_F(DefenseEnemyTest, AnArmedWalkerHoldsARandomShooterLineAndOnlyThereStepsItsWeapon) {
    // Hung on the type before Make, so the spawned enemy brings its own gun, which is read back
    // below.
    auto* gun = engine::Object::Create("Gun", walker->transform())->AddComponent<CountingDefenseGun>();
    walker->TheWeapon = gun;
    walker->DamagePercentPerSecToPlayerOnContact = 0.0f;
    Make();
    DefenseEnemy* enemy = Spawn({0.0f, 3.0f});
    auto* own = static_cast<CountingDefenseGun*>(enemy->TheWeapon);
    EXPECT_GE(enemy->fStopTargetY, -1.0f);
    EXPECT_LE(enemy->fStopTargetY, 1.0f);
    int frames = 0;
    // At 0.125 a frame the lowest possible line, -1, is passed within 33 frames, so the cap of 100
    // merely ends a failing run.
    while (!enemy->bReachedStopTarget && frames < 100) {
        Frame(0.125f);
        ++frames;
        if (!enemy->bReachedStopTarget) {
            EXPECT_EQ(own->steps, 0);
        }
    }
    ASSERT_TRUE(enemy->bReachedStopTarget);
    EXPECT_LT(enemy->Pos.y, enemy->fStopTargetY);
    EXPECT_GT(enemy->Pos.y, enemy->fStopTargetY - 0.125f);
    EXPECT_TRUE(enemy->StoppedByCrowd);
    const float y = enemy->Pos.y;
    for (int i = 0; i < 3; ++i) Frame(0.125f);
    // Exactly three: the frame of arrival does not step the weapon. Late steps have just a lower
    // bound, because the walk may add some.
    EXPECT_EQ(own->steps, 3);
    EXPECT_GE(own->lateSteps, 3);
    EXPECT_FLOAT_EQ(enemy->Pos.y, y);
}

TEST_F(DefenseEnemyTest, ASlantingWalkerBouncesOffTheSideAndTurnsOnlyOnceItsDirectionHasSettled) {
    Make();
    DefenseEnemy* enemy = Spawn({1.5f, 5.0f});
    enemy->DirVec = Vector2(1.0f, -1.0f).normalized();
    std::vector<float> facing;
    // Each frame moves x by 0.25 x 0.707 = 0.177: 1.677, 1.854, then 2.03 would cross the side.
    // Frames three, four and five head left, and the third of them turns the sprite.
    for (int i = 0; i < 5; ++i) {
        Frame(0.25f);
        EXPECT_LE(enemy->Pos.x, 2.0f);
        facing.push_back(enemy->Scale.x);
    }
    EXPECT_LT(enemy->DirVec.x, 0.0f);  // reflected at x = 2 in the third frame
    // Sprites face left: -1 faces right. The turn waits for three agreeing directions.
    EXPECT_EQ(facing, (std::vector<float>{-1.0f, -1.0f, -1.0f, -1.0f, 1.0f}));
}

TEST_F(DefenseEnemyTest, AWalkerHeldByTheCrowdReversesItsSidewaysDirectionOnThe21stStuckFrame) {
    Make();
    DefenseEnemy* enemy = Spawn({0.0f, 5.0f});
    enemy->DirVec = Vector2(0.6f, -0.8f);
    for (int i = 1; i <= 21; ++i) {
        // Set again before each step, so the walker is held whatever the step does to the flag.
        enemy->StoppedByCrowd = true;
        const Vector2 before = enemy->Pos;
        Step(*enemy, 0.1f);
        if (i < 21) {
            EXPECT_FLOAT_EQ(enemy->DirVec.x, 0.6f) << i;
            EXPECT_EQ(enemy->Pos, before);
            EXPECT_EQ(enemy->iNumFramesStuck, i);
        }
    }
    EXPECT_FLOAT_EQ(enemy->DirVec.x, -0.6f);
    EXPECT_EQ(enemy->iNumFramesStuck, 0);
    // The reversal and the move fall in the same step, about 0.6 x 0.1 = 0.06 to the left.
    EXPECT_LT(enemy->Pos.x, 0.0f);  // one step tried the new way
}

TEST_F(DefenseEnemyTest, AKnockbackThatWouldPushTheWalkerPastASideOnlyMovesItUpOrDown) {
    Make();
    DefenseEnemy* enemy = Spawn({1.85f, 0.0f});
    Frame(0.25f);
    const Vector2 before = enemy->Pos;
    enemy->Knockback(Vector2(1.0f, 1.0f).normalized(), 1.0f);
    Frame(0.25f);
    // The side is just 0.15 away from x = 1.85, so the sideways part of the push is dropped whole,
    // not shortened; the upward part still wins against the downward walk.
    EXPECT_FLOAT_EQ(enemy->Pos.x, before.x);
    EXPECT_GT(enemy->Pos.y, before.y);
}

TEST_F(DefenseEnemyTest, TheHealthBarShowsFromTheFirstDamagingHitAndHidesAtDeath) {
    engine::Object* barObject = engine::Object::Create("Bar", walker->transform());
    auto* bar = barObject->AddComponent<ProgressBarInGame>();
    bar->BarRenderer = engine::Object::Create("BarSprite", barObject->transform())->AddComponent<engine::SpriteRenderer>();
    walker->HealthBar = bar;
    walker->HealthBarTransform = barObject->transform();
    Make();
    DefenseEnemy* enemy = Spawn({0.0f, 5.0f});
    // The spawned enemy's own bar, not the one built on the type.
    const engine::SpriteRenderer* shown = enemy->HealthBar->BarRenderer;
    EXPECT_FALSE(shown->enabled());
    enemy->TakeDamage(0.0f, hero, Vector2::zero, false);  // no damage, no bar
    EXPECT_FALSE(shown->enabled());
    enemy->TakeDamage(0.3f, hero, Vector2::zero, false);
    EXPECT_TRUE(shown->enabled());
    EXPECT_FLOAT_EQ(shown->propertyBlock().GetFloat("_FillAmount"), 0.7f);
    // More than the 0.7 left, so this hit kills.
    enemy->TakeDamage(1.0f, hero, Vector2::zero, false);
    EXPECT_FALSE(shown->enabled());
}

}  // namespace
