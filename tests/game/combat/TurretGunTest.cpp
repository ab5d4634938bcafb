/*
 * Steps a turret gun frame by frame and reads its shots from the ordnance the scene records. A gun
 * is configured first, then given its owner by PoolCreationInit and started by Init; Step advances
 * it by one frame. Guns of the hero choose the scene's nearest zombie and fire by themselves,
 * while an enemy's gun gets ready and waits for FireIfReady. The tests cover the spread, cadence,
 * reach, pause and the arena's limits on firing.
 */
#include "game/combat/TurretGun.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

class TurretGunTest : public WeaponTestScene {
protected:
    // A squad gun of the hero aimed at a zombie straight above.
    TurretGun* HeroGun(int32_t minRounds, int32_t maxRounds, float arc) {
        auto* gun = Weapon<TurretGun>();
        gun->NumRoundsPerShot = {minRounds, maxRounds};
        gun->FireArc = arc;
        gun->TimeBetweenShots = 0.0f;
        gun->PoolCreationInit(hero);
        gun->Init();
        // At 1.5 the zombie is within the round's reach of 2, so the gun has a target at once.
        scene->nearest = Zombie({0.0f, 1.5f});
        return gun;
    }
    // The frames (from 1) in which the gun fired, over `frames` frames.
    std::vector<int> FiringFrames(TurretGun& gun, int frames) {
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            // Compares counts before and after the step, because rounds of earlier guns stay in
            // the record. A shot of several rounds gives one entry.
            const size_t before = Fired();
            Step(gun);
            if (Fired() > before) out.push_back(f);
        }
        return out;
    }
};

TEST_F(TurretGunTest, AFixedCountOfThreeCoversTheArcFromMinusToPlusHalf) {
    TurretGun* gun = HeroGun(3, 3, 30.0f);
    for (int f = 0; f < 3 && Fired() == 0; ++f) Step(*gun);
    // The loop stops on the first frame with a shot, so three rounds here means that all three
    // left in the same frame.
    ASSERT_EQ(Fired(), 3u);
    // Three rounds leave two gaps, so the step is 30 / 2 = 15 degrees, from -15 to 15 around the
    // line to the target.
    const float expected[] = {-15.0f, 0.0f, 15.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Vector2::SignedAngle({0.0f, 1.0f}, ordnance->spawned[i].direction), expected[i], 1e-3f) << i;
        EXPECT_EQ(ordnance->spawned[i].owner, hero);
        EXPECT_EQ(ordnance->spawned[i].type, Hash32::Compute("Bullet"));
    }
}

TEST_F(TurretGunTest, ARangeOfRoundsExcludesItsUpperValue) {
    TurretGun* gun = HeroGun(1, 3, 30.0f);
    std::set<size_t> counts;
    // The count is drawn at random for each shot, so many frames are run to see each possible
    // value.
    for (int f = 0; f < 400; ++f) {
        const size_t before = Fired();
        Step(*gun);
        if (Fired() > before) counts.insert(Fired() - before);
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
}

struct Cadence {
    int32_t shotsBeforeCooldown;
    float between;
    float cooldown;
    float intervalPct;
    float cooldownPct;
    std::vector<int> frames;  // at 0.125 s a frame
};

TEST_F(TurretGunTest, ShotsComeEachDelayPlusOneFrameAndRestAfterTheirCount) {
    // A wait of 0.5 is four frames, plus one gives a shot each 5 frames. A rest replaces the wait:
    // 2.0 is 16 frames, so after the third shot at 15 the next comes at 15 + 17 = 32. The
    // percentages are factors: 1.0 * 0.75 is six frames, so 7 apart, and a rest of 2.0 * 0.5 is
    // eight, so 9 apart.
    const std::vector<Cadence> cases = {
        {3, 0.5f, 2.0f, 1.0f, 1.0f, {5, 10, 15, 32, 37, 42, 59}},
        {-1, 1.0f, 3.0f, 0.75f, 1.0f, {7, 14, 21, 28, 35, 42, 49, 56}},  // never rests
        {1, 0.5f, 2.0f, 1.0f, 0.5f, {5, 14, 23, 32, 41, 50, 59}},        // rests after every shot
    };
    scene->nearest = Zombie({0.0f, 1.0f});
    for (const Cadence& c : cases) {
        hero->PassiveAbilitiesManager->ReducedAttackIntervalPercentage = c.intervalPct;
        hero->PassiveAbilitiesManager->ReducedAttackCooldownPercentage = c.cooldownPct;
        auto* gun = Weapon<TurretGun>();
        gun->TimeBetweenShots = c.between;
        gun->EnterCoolDownAfterNumShots = c.shotsBeforeCooldown;
        gun->CooldownTime = c.cooldown;
        gun->PoolCreationInit(hero);
        gun->Init();
        EXPECT_EQ(FiringFrames(*gun, 60), c.frames) << c.shotsBeforeCooldown;
    }
}

TEST_F(TurretGunTest, ASquadGunHoldsFireUntilATargetIsInReachAndAfterAnUnpause) {
    TurretGun* gun = HeroGun(1, 1, 0.0f);
    scene->nearest = Zombie({0.0f, 2.5f});  // the round reaches 2
    for (int f = 0; f < 5; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 0u);
    // Without a target in reach the gun stays in this state instead of using up its shot.
    EXPECT_EQ(gun->CurState(), TurretGun::State::PickingTarget);

    // Exactly at the reach, which still counts as inside; the gun fires on the very next step.
    scene->nearest->Pos = {0.0f, 2.0f};
    Step(*gun);
    EXPECT_EQ(Fired(), 1u);

    gun->SetWeaponPause(true);
    for (int f = 0; f < 5; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 1u);
    gun->SetWeaponPause(false);
    // Unpausing leads back into the delay rather than straight to a shot.
    EXPECT_EQ(gun->CurState(), TurretGun::State::DelayBetweenShots);
}

TEST_F(TurretGunTest, AnEnemyGunOnceReadyFiresAtTheFireControlsCallEvenOutOfReach) {
    WeaponTarget* shooter = Zombie({0.0f, 1.0f});
    auto* gun = Weapon<TurretGun>({0.0f, 1.0f});
    gun->TimeBetweenShots = 0.0f;
    gun->PoolCreationInit(shooter);
    gun->Init();
    // Just after Init the gun is not ready, so the call is refused and reports false.
    EXPECT_FALSE(gun->FireIfReady());
    for (int f = 0; f < 5; ++f) Step(*gun);
    EXPECT_TRUE(gun->EnemyWeaponReadyToFire());
    EXPECT_EQ(Fired(), 0u);  // an ordinary enemy never fires by itself

    // The hero is now 9 units from the gun, far beyond the reach of 2, which would hold a squad
    // gun back. The shot goes straight up towards the hero.
    hero->Pos = {0.0f, 10.0f};
    for (int f = 0; f < 5; ++f) Step(*gun);
    ASSERT_TRUE(gun->FireIfReady());
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(ordnance->spawned[0].owner, shooter);
    EXPECT_NEAR(ordnance->spawned[0].direction.y, 1.0f, 1e-5f);
    EXPECT_EQ(ordnance->spawned[0].position, Vector2(0.0f, 1.0f));
}

TEST_F(TurretGunTest, WithoutAutoTargetingASquadGunFiresAlongItsOwnersFacing) {
    auto* gun = Weapon<TurretGun>();
    gun->AutoTargetEnemy = false;
    gun->TimeBetweenShots = 0.0f;
    gun->PoolCreationInit(hero);
    gun->Init();
    // The zombie is to the right and the hero faces left, so the direction of the shot tells which
    // of the two the gun followed.
    scene->nearest = Zombie({1.0f, 0.0f});
    hero->DirVec = {-1.0f, 0.0f};
    for (int f = 0; f < 2; ++f) Step(*gun);
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(ordnance->spawned[0].direction, Vector2(-1.0f, 0.0f));
}

TEST_F(TurretGunTest, InTheArenaNothingIsFiredDuringTheIntroOrAfterTheBattle) {
    EnterArena(false);
    TurretGun* gun = HeroGun(1, 1, 0.0f);
    gun->CooldownTime = Dt;  // a closed gate counts as a shot that rests
    // Ten frames would be plenty for a gun without a delay, so the silence comes from the
    // unfinished intro.
    for (int f = 0; f < 10; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 0u);

    arenaHud->IntroFinished = true;
    for (int f = 0; f < 10 && Fired() == 0; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 1u);

    arena->BattleEnded = true;
    // The count stays at the one shot fired before the battle ended.
    for (int f = 0; f < 10; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 1u);
}

}  // namespace
