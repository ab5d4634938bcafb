/*
 * Steps single-barrel guns, multi-barrel guns and lasers by hand and compares the exact frames,
 * positions and angles of their output. A test sets a weapon's fields, passes it through Ready to
 * bind the owner and initialise it, then advances it with Step; rounds end up in the scene's
 * ordnance list, where Fired counts them. Runner mode is the default, with the hero's weapons
 * pointing up and an enemy's gun down, while the Defense tests switch the mode first and expect
 * aiming at the nearest enemy. Expected frame numbers rest on Dt being 0.125 s, so changing that
 * step shifts them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/combat/DestructibleObjManager.h"
#include "game/combat/LaserWeapon.h"
#include "game/combat/RunnerMultiBarrelWeapon.h"
#include "game/combat/RunnerWeapon.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

// An enemy that shoots its weapon on the trigger frame of its fire animation.
class Gunner : public engine::Cloneable<Gunner, EnemyBaseClass> {
public:
    void OnFireAnimTrigger(int) override { FireWeapon(); }
};

// The obstacle hits a laser asks for, by collider id.
class ObstacleLog : public engine::Cloneable<ObstacleLog, DestructibleObjManager> {
public:
    // The returned 0.5 stands for the damage done to the obstacle; the laser adds it to its own
    // total, which the beam test checks.
    float DamageObjFromColliderID(int32_t colliderId, float damagePercent, Character*) override {
        hits.emplace_back(colliderId, damagePercent);
        return 0.5f;
    }
    std::vector<std::pair<int32_t, float>> hits;
};

class RunnerWeaponsTest : public WeaponTestScene {
protected:
    void SetUp() override {
        WeaponTestScene::SetUp();
        GameManager::Mode = GameManager::GameMode::Runner;
    }
    void TearDown() override {
        // The beam test points the static Instance at its own ObstacleLog, so it is cleared here
        // before the base teardown and cannot reach a later test.
        DestructibleObjManager::ResetForTests();
        WeaponTestScene::TearDown();
    }
    // Degrees from straight up, negative to the right and positive to the left: (1, 1) gives -45
    // and (-2, 2) gives 45.
    static float AngleFromUp(Vector2 direction) { return Vector2::SignedAngle({0.0f, 1.0f}, direction); }
    // Kills an enemy and lets the enemy manager notice.
    void Kill(EnemyBaseClass* enemy) {
        enemy->TakeDamage(5.0f, hero, {0.0f, 1.0f}, false);
        Frame(Dt);
    }
    template <class W>
    W* Ready(W* weapon, Character* owner) {
        // The owner is bound before Init runs. Fields that shape the first shot must be set before
        // this call, since the first delay is taken from TimeBetweenShots here.
        weapon->PoolCreationInit(owner);
        weapon->Init();
        return weapon;
    }
};

// ---- Single-barrel gun ----

TEST_F(RunnerWeaponsTest, RunnerSquadGunsFireUpWhateverTheFacingWithTheSpreadCentredOnUp) {
    struct Case {
        int32_t rounds;
        float arc;
        std::vector<float> angles;
    };
    // Several rounds share the arc evenly from edge to edge: 3 rounds over 20 degrees lie 10
    // apart, from -10 to 10. A single round ignores the arc and goes straight up.
    const std::vector<Case> cases = {{1, 30.0f, {0.0f}}, {3, 20.0f, {-10.0f, 0.0f, 10.0f}}};
    // The hero faces left and the nearest enemy stands to the right, so a gun that followed either
    // one would miss the expected angles.
    hero->DirVec = {-1.0f, 0.0f};
    scene->nearest = Zombie({1.0f, 0.0f});
    for (const Case& c : cases) {
        ordnance->spawned.clear();
        auto* gun = Weapon<RunnerWeapon>();
        gun->NumRoundsPerShot = c.rounds;
        gun->FireArc = c.arc;
        gun->TimeBetweenShots = 0.0f;
        Ready(gun, hero);
        Step(*gun);
        EXPECT_EQ(Fired(), 0u);  // the delay ends in one frame, the shot comes in the next
        Step(*gun);
        ASSERT_EQ(Fired(), c.angles.size()) << c.rounds;
        for (size_t i = 0; i < c.angles.size(); ++i)
            EXPECT_NEAR(AngleFromUp(ordnance->spawned[i].direction), c.angles[i], 1e-3f) << c.rounds << " " << i;
    }
}

TEST_F(RunnerWeaponsTest, AnEnemyGunShootsDownOnItsOwnersFireTriggerFrame) {
    auto* gunner = engine::Object::Create("Gunner")->AddComponent<Gunner>();
    gunner->TheRenderer = gunner->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto fire = Anim(3, false);
    fire->TimePerFrame = 2.0f * Dt;
    // Index 2 is the last of the three animation frames, so the shot comes late in the animation
    // and not at its start.
    fire->TriggerForFrames[2] = {true, 0};
    gunner->Fire = fire;
    gunner->PoolCreationInit();
    auto* gun = Weapon<RunnerWeapon>({0.0f, 2.0f});
    // One frame of delay for the first shot only: Ready picks this value up, and the 4 s set
    // afterwards applies to the next delay, which outlasts the loop.
    gun->TimeBetweenShots = Dt;
    gunner->TheWeapon = Ready(gun, gunner);
    gun->TimeBetweenShots = 4.0f;  // one shot in this test

    std::vector<int> firing;
    for (int f = 1; f <= 8; ++f) {
        const size_t before = Fired();
        // The gun goes first in each frame: it starts the fire animation and waits, then the
        // gunner's own update advances that animation, whose trigger calls FireWeapon. The gunner
        // was not spawned by the enemy manager, so the test runs its updates itself.
        gun->FrameUpdate(Dt);
        if (f == 2) {
            EXPECT_EQ(gun->CurState(), RunnerWeapon::State::WaitingForFireAnim);
            EXPECT_TRUE(gunner->MovementAnimsPaused);
        }
        gunner->BaseUpdate(Dt);
        gunner->LateFrameUpdate();
        if (Fired() > before) firing.push_back(f);
    }
    EXPECT_EQ(firing, std::vector<int>{4});  // the last frame, the trigger, shows 0.25 s after the second
    EXPECT_EQ(ordnance->spawned[0].direction, Vector2(0.0f, -1.0f));
    EXPECT_EQ(ordnance->spawned[0].position, Vector2(0.0f, 2.0f));
    EXPECT_FALSE(gunner->MovementAnimsPaused);  // the animation has ended
}

TEST_F(RunnerWeaponsTest, ADefenseGunKeepsTheDeadTargetsLineUntilItsCooldownThenTakesTheNearest) {
    GameManager::Mode = GameManager::GameMode::Defense;
    WeaponTarget* first = Zombie({1.0f, 1.0f});
    Zombie({-2.0f, 2.0f});
    Frame(Dt);
    auto* gun = Weapon<RunnerWeapon>();
    gun->TimeBetweenShots = 0.0f;
    gun->EnterCoolDownAfterNumShots = 2;
    // Two frames of rest, reached after the second shot.
    gun->CooldownTime = 2.0f * Dt;
    Ready(gun, hero);
    Step(*gun);
    Step(*gun);
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(gun->Target(), first);
    Kill(first);
    // One step ends the zero delay and the next fires. The target is dead by now, but the second
    // round still flies at -45 degrees, because a new target is taken only after the cooldown.
    for (int f = 0; f < 2; ++f) Step(*gun);
    ASSERT_EQ(Fired(), 2u);
    EXPECT_EQ(gun->CurState(), RunnerWeapon::State::Cooldown);
    for (int f = 0; f < 3; ++f) Step(*gun);  // two frames of rest, then the new target
    ASSERT_EQ(Fired(), 3u);
    const float expected[] = {-45.0f, -45.0f, 45.0f};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(AngleFromUp(ordnance->spawned[i].direction), expected[i], 1e-3f) << i;
}

// ---- Multi-barrel gun ----

TEST_F(RunnerWeaponsTest, ThreeBarrelsFireFromTheirOffsetsOneByOneOrAllAtOnce) {
    struct Shot {
        int frame;
        float x;
    };
    struct Case {
        bool stagger;
        std::vector<Shot> shots;
    };
    // A delay of four frames puts the first shot in frame 5. Staggered barrels then wait two
    // frames and fire in the next, giving 5, 8 and 11, and the following salvo starts at 11 + 4 +
    // 1 = 16. Without stagger, all three fire in frame 5 and again in frame 10. Three barrels 0.1
    // apart are centred on the gun, hence -0.1, 0 and 0.1.
    const std::vector<Case> cases = {
        {true, {{5, -0.1f}, {8, 0.0f}, {11, 0.1f}, {16, -0.1f}}},
        {false, {{5, -0.1f}, {5, 0.0f}, {5, 0.1f}, {10, -0.1f}, {10, 0.0f}, {10, 0.1f}}},
    };
    for (const Case& c : cases) {
        ordnance->spawned.clear();
        auto* gun = Weapon<RunnerMultiBarrelWeapon>({0.0f, 1.0f});
        gun->NumBarrels = 3;
        gun->GapBetweenBarrels = 0.1f;
        gun->StaggerShotsBetweenBarrels = c.stagger;
        gun->TimeBetweenBarrels = 2.0f * Dt;
        gun->TimeBetweenShots = 4.0f * Dt;
        gun->HasMuzzleFlash = true;
        gun->MuzzleFlashRenderer =
            engine::Object::Create("Flash", gun->transform())->AddComponent<engine::SpriteRenderer>();
        Ready(gun, hero);
        std::vector<Shot> shots;
        // Runs just up to the last expected shot, so the size check below catches both missing and
        // surplus rounds.
        for (int f = 1; f <= c.shots.back().frame; ++f) {
            const size_t before = Fired();
            Step(*gun);
            for (size_t i = before; i < Fired(); ++i) {
                shots.push_back({f, ordnance->spawned[i].position.x});
                EXPECT_FLOAT_EQ(ordnance->spawned[i].position.y, 1.0f);
                EXPECT_EQ(ordnance->spawned[i].direction, Vector2(0.0f, 1.0f));
            }
            if (Fired() > before) {
                EXPECT_TRUE(gun->MuzzleFlashRenderer->enabled()) << f;
                // A staggered flash moves to the barrel that has just fired, while a full salvo
                // shows one flash in the middle of the gun.
                if (c.stagger)
                    EXPECT_NEAR(gun->MuzzleFlashRenderer->transform()->localPosition.x, shots.back().x, 1e-6f) << f;
                else
                    EXPECT_EQ(gun->MuzzleFlashRenderer->transform()->localPosition.x, 0.0f);
            } else if (!shots.empty()) {
                EXPECT_FALSE(gun->MuzzleFlashRenderer->enabled()) << f;  // a flash lasts 0.035 s
            }
        }
        ASSERT_EQ(shots.size(), c.shots.size()) << c.stagger;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].frame, c.shots[i].frame) << c.stagger << " " << i;
            EXPECT_NEAR(shots[i].x, c.shots[i].x, 1e-6f) << c.stagger << " " << i;
        }
    }
}

TEST_F(RunnerWeaponsTest, UnpausingBetweenSalvosStartsAWholeSalvoFromTheFirstBarrel) {
    auto* gun = Weapon<RunnerMultiBarrelWeapon>();
    gun->NumBarrels = 3;
    gun->GapBetweenBarrels = 0.1f;
    gun->TimeBetweenBarrels = Dt;
    gun->TimeBetweenShots = 0.5f;
    Ready(gun, hero);
    // One frame of delay between barrels puts the shots in frames 5, 7 and 9, so nine steps are
    // just enough for the first salvo.
    for (int f = 0; f < 9 && Fired() < 3; ++f) Step(*gun);
    ASSERT_EQ(Fired(), 3u);
    ASSERT_EQ(gun->CurState(), RunnerMultiBarrelWeapon::State::DelayBetweenShots);
    gun->SetWeaponPause(true);
    gun->SetWeaponPause(false);
    // Five steps hold a whole salvo only if its first barrel fires straight away. Had the 0.5 s
    // delay still been running, four of them would have gone by with no shot.
    for (int f = 0; f < 5; ++f) Step(*gun);
    ASSERT_EQ(Fired(), 6u);
    // Indices 3 to 5 are the second salvo; its offsets start again at -0.1, so the barrel order
    // restarts as well.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_NEAR(ordnance->spawned[i].position.x, -0.1f + 0.1f * float(i - 3), 1e-6f) << i;
}

TEST_F(RunnerWeaponsTest, AnEnemyMultiBarrelGunOnlyFiresWhenTheFireControlAsksOnceReady) {
    WeaponTarget* shooter = Zombie({0.0f, 3.0f});
    auto* gun = Weapon<RunnerMultiBarrelWeapon>({0.0f, 3.0f});
    gun->StaggerShotsBetweenBarrels = false;
    gun->TimeBetweenShots = 0.0f;
    Ready(gun, shooter);
    // Even with a delay of zero the gun is not ready until it has been stepped, and the refused
    // call fires nothing.
    EXPECT_FALSE(gun->FireIfReady());
    for (int f = 0; f < 4; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 0u);
    // Stepping only makes the gun ready. The rounds leave inside this call, with no further step,
    // and one salvo from the default barrels is two rounds.
    ASSERT_TRUE(gun->FireIfReady());
    EXPECT_EQ(Fired(), 2u);
    EXPECT_EQ(ordnance->spawned[0].owner, shooter);
}

// ---- Laser ----

TEST_F(RunnerWeaponsTest, TheLaserBurnsForItsShotTimeThenRestsByItsCoolDownCount) {
    struct Case {
        int32_t shotsBeforeCooldown;
        int offFrames;  // at 0.125 s a frame
    };
    // A beam lasts 8 frames, or 1 s. The normal pause is 8 frames and the cooldown 16; a count of
    // 1 brings the cooldown after each beam, -1 never, and 2 after every second beam.
    const std::vector<Case> cases = {{1, 16}, {-1, 8}, {2, 8}};
    for (const Case& c : cases) {
        auto* laser = Weapon<LaserWeapon>();
        laser->EnterCoolDownAfterNumShots = c.shotsBeforeCooldown;
        Ready(laser, hero);
        std::vector<bool> shown;
        for (int f = 0; f < 48; ++f) {
            Step(*laser);
            shown.push_back(laser->BeamShown());
        }
        std::vector<bool> expected;
        for (int beam = 0; expected.size() < 48; ++beam) {
            // Beams count from 0, so with a count of 2 the odd ones end in the long rest: 8 on, 8
            // off, 8 on, 16 off.
            const int off = c.shotsBeforeCooldown == 2 && beam % 2 == 1 ? 16 : c.offFrames;
            expected.insert(expected.end(), 8, true);
            expected.insert(expected.end(), size_t(off), false);
        }
        // Whole beams are appended, so the list can overshoot: with a count of 2 it reaches 56
        // entries and is cut back to 48.
        expected.resize(48);
        EXPECT_EQ(shown, expected) << c.shotsBeforeCooldown;
    }
}

TEST_F(RunnerWeaponsTest, TheBeamHurtsLowEnemiesAndObstaclesInItsBoxOnly) {
    auto* obstacles = engine::Object::Create("Obstacles")->AddComponent<ObstacleLog>();
    DestructibleObjManager::Instance = obstacles;
    auto* laser = Weapon<LaserWeapon>();
    laser->Distance = 2.0f;
    laser->TheCollider =
        engine::Object::Create("Beam", laser->transform())->AddComponent<engine::BoxCollider2D>(Vector2(0.2f, 1.0f));
    Ready(laser, hero);
    WeaponTarget* inBeam = Zombie({0.1f, 1.5f}, 0.05f);
    Zombie({0.1f, 2.5f}, 0.05f);                      // beyond the beam's end
    Zombie({-0.2f, 1.0f}, 0.05f);                     // left of the box: it spans x 0 to 0.2
    Zombie({0.1f, 1.0f}, 0.05f)->Height = 0.2f;       // passes under it
    auto make = [](int32_t layer) {
        engine::Object* o = engine::Object::Create("Thing");
        o->layer = layer;
        o->transform()->SetPosition({0.1f, 0.5f, 0.0f});
        return o->AddComponent<engine::BoxCollider2D>(Vector2(0.1f, 0.1f));
    };
    const engine::Collider2D* crate = make(Consts::DestructibleObjLayer);
    // Sits in the same place as the crate but on another layer; the seven logged hits leave no
    // room for it.
    make(Consts::PickupsLayer);
    // Objects moved through their transforms have to be synced before physics queries see them at
    // their new places.
    engine::Physics2D::SyncTransforms();

    for (int f = 0; f < 9; ++f) Step(*laser);  // a whole beam: 7 burning frames after the one that lights it
    // Each burning frame deals 0.125 s x attack 10 = 1.25, so 8.75 in all, and the enemy survives
    // to take every hit.
    EXPECT_FLOAT_EQ(inBeam->CurrentHealth, 10.0f - 7.0f * 1.25f);
    ASSERT_EQ(obstacles->hits.size(), 7u);
    EXPECT_EQ(obstacles->hits[0].first, crate->GetInstanceID());
    EXPECT_FLOAT_EQ(obstacles->hits[0].second, Dt);
    // Each frame adds 1.25 from the enemy and the 0.5 that ObstacleLog returns, 12.25 after seven
    // frames, and the squad's total follows.
    EXPECT_FLOAT_EQ(laser->DamageDone, 7.0f * (1.25f + 0.5f));
    EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, laser->DamageDone);
}

TEST_F(RunnerWeaponsTest, ADefenseLaserSwingsToTheNextEnemyOverAQuarterSecondWhenItsTargetDies) {
    GameManager::Mode = GameManager::GameMode::Defense;
    WeaponTarget* first = Zombie({1.0f, 1.0f});
    Zombie({-2.0f, 2.0f});
    Frame(Dt);
    auto* laser = Weapon<LaserWeapon>();
    // Both enemies stand more than 1.4 units away, so the first one dies only when Kill is called.
    laser->Distance = 0.5f;  // hurts neither
    Ready(laser, hero);
    auto beamAngle = [&] {
        const engine::Vector3 up = laser->BeamRotation() * engine::Vector3::up;
        return AngleFromUp({up.x, up.y});
    };
    Step(*laser);
    ASSERT_EQ(laser->CurState(), LaserWeapon::State::Firing);
    EXPECT_EQ(laser->Target(), first);
    EXPECT_NEAR(beamAngle(), -45.0f, 1e-3f);
    Kill(first);
    Step(*laser);  // picks the new target
    EXPECT_NEAR(beamAngle(), -45.0f, 1e-3f);
    // The swing from -45 to 45 takes 0.25 s, two frames, so each covers 45 degrees and the beam
    // passes straight up halfway.
    Step(*laser);
    EXPECT_NEAR(beamAngle(), 0.0f, 1e-3f);
    Step(*laser);
    EXPECT_NEAR(beamAngle(), 45.0f, 1e-3f);
    Step(*laser);  // and then follows it
    EXPECT_NEAR(beamAngle(), 45.0f, 1e-3f);
}

TEST_F(RunnerWeaponsTest, UnpausingALaserFiresAtOnceAndARevivedOwnerKeepsABurningBeam) {
    auto* laser = Weapon<LaserWeapon>();
    laser->EmissionRender = engine::Object::Create("Glow", laser->transform())->AddComponent<engine::SpriteRenderer>();
    Ready(laser, hero);
    // Eight frames of beam and four of the pause leave the laser in the middle of waiting.
    for (int f = 0; f < 12; ++f) Step(*laser);
    ASSERT_EQ(laser->CurState(), LaserWeapon::State::Waiting);
    laser->SetWeaponPause(true);
    EXPECT_FALSE(laser->BeamShown());
    EXPECT_FALSE(laser->EmissionRender->enabled());
    // No step follows: unpausing itself drops the rest of the wait and lights a new beam with its
    // full 1 s.
    laser->SetWeaponPause(false);
    EXPECT_EQ(laser->CurState(), LaserWeapon::State::Firing);
    EXPECT_FLOAT_EQ(laser->Delay(), 1.0f);
    EXPECT_TRUE(laser->BeamShown());
    EXPECT_TRUE(laser->EmissionRender->enabled());

    laser->OwnerChangedState(false);
    EXPECT_FALSE(laser->BeamShown());
    // Losing the owner hides the beam without ending the shot, so it is back at once when the
    // owner returns.
    laser->OwnerChangedState(true);
    EXPECT_TRUE(laser->BeamShown());
}

}  // namespace
