/*
 * Runs SpinningDisks step by step in a small weapon scene and checks how the ring is laid out,
 * what damage its disks deal and in which order its states follow. Ring builds a ring that stands
 * still, UntilShown steps it out of its first cooldown, and the tests then call Step and read the
 * state, the disks and the damage totals. Because disk 0 stays straight up at 0.25, targets and
 * rounds are put at (0, 0.25) to touch that disk alone.
 */
#include "game/combat/SpinningDisks.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/combat/DiskObj.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

class SpinningDisksTest : public WeaponTestScene {
protected:
    // The hero's ring of `n` disks that stands still, disk 0 straight up at 0.25.
    SpinningDisks* Ring(int n, bool piercing, float percent) {
        auto* ring = Weapon<SpinningDisks>();
        ring->DisksContainer = ring->transform();
        ring->DisksRotationSpeedPerSec = 0.0f;
        ring->DiskSpinSpeedPerSec = 0.0f;
        for (int k = 0; k < n; ++k) {
            engine::Object* o = engine::Object::Create("Disk", ring->transform());
            auto* disk = o->AddComponent<DiskObj>();
            disk->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
            disk->ArmorPiercing = piercing;
            disk->DamagePercent = percent;
            ring->Disks.push_back(disk);
        }
        // The disks must be in the list by now: the calls from here on give them their places and
        // collision radii, which the layout test reads right after Ring returns.
        ring->PoolCreationInit(hero);
        ring->Init();
        ring->SetActive(true);
        return ring;
    }
    // Steps through the first wait until the ring appears.
    void UntilShown(SpinningDisks& ring) {
        // The limit of ten steps ends the loop if the ring never leaves its cooldown. The
        // assertion then fails, but it only returns from this helper, so the calling test goes on.
        for (int f = 0; f < 10 && ring.CurState() == SpinningDisks::State::Cooldown; ++f) Step(ring);
        ASSERT_EQ(ring.CurState(), SpinningDisks::State::Appearing);
    }
};

TEST_F(SpinningDisksTest, DisksAreLaidOutOneDegreeShortOfAnEvenSplit) {
    SpinningDisks* ring = Ring(4, false, 0.1f);
    // Four disks: 360 / 4 - 1 = 89 degrees between neighbours, which leaves 93 degrees between the
    // last disk and the first.
    const float expected[] = {0.0f, 89.0f, 178.0f, 267.0f};
    for (size_t k = 0; k < 4; ++k) {
        const engine::Vector3 local = ring->Disks[k]->TheTransform->localPosition;
        float angle = Vector2::SignedAngle({0.0f, 1.0f}, {local.x, local.y});
        // SignedAngle gives -180 to 180, so disk 3 comes back as -93 and is turned into 267. The
        // small margin keeps a rounding error on disk 0 from becoming 360.
        if (angle < -1e-3f) angle += 360.0f;
        EXPECT_NEAR(angle, expected[k], 1e-3f) << k;
        EXPECT_NEAR(Vector2(local.x, local.y).magnitude(), 0.25f, 1e-6f);
        EXPECT_FLOAT_EQ(ring->Disks[k]->CollisionRadius, 0.15f * 0.125f);
    }
    EXPECT_FLOAT_EQ(ring->TotalWeaponCollisionRadius(), 0.25f + 0.15f * 0.125f);
    EXPECT_EQ(ring->WaitTime(), SpinningDisks::StartWaitTime);
}

struct DiskCase {
    bool piercing;
    float percent;
    float pierceMultiplier;
    float damage;  // after four frames of contact
    bool stays;
};

TEST_F(SpinningDisksTest, AnOrdinaryDiskHitsOnceAndGoesWhileAPiercingOneHurtsPerSecondAndStays) {
    const std::vector<DiskCase> cases = {
        {false, 0.1f, 1.0f, 1.0f, false},
        {true, 0.5f, 2.0f, 0.5f * 10.0f * Dt * 4.0f * 2.0f, true},
    };
    for (const DiskCase& c : cases) {
        hero->PassiveAbilitiesManager->IncreasedDamageOnProjectilesWithArmorPierceMultiplier = c.pierceMultiplier;
        SpinningDisks* ring = Ring(2, c.piercing, c.percent);
        UntilShown(*ring);
        WeaponTarget* zombie = Zombie({0.0f, 0.25f});
        // The squad's total runs on from one case to the next, while each new ring counts its own
        // damage from zero, so only the difference is compared.
        const float before = squads->LocalSquad->TotalDamageDone;
        for (int f = 0; f < 4; ++f) Step(*ring);
        // The ordinary disk deals 10 x 0.1 = 1 on its first contact and is used up, so the
        // remaining frames add nothing.
        EXPECT_FLOAT_EQ(10.0f - zombie->CurrentHealth, c.damage) << c.piercing;
        EXPECT_FLOAT_EQ(ring->DamageDone, c.damage);
        EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone - before, c.damage);
        EXPECT_EQ(ring->Disks[0]->Shown(), c.stays);
        EXPECT_EQ(ring->Disks[0]->TheRenderer->enabled(), c.stays);
        EXPECT_TRUE(ring->Disks[1]->Shown());  // never touched
        engine::DestroyImmediate(ring->gameObject());
        zombie->TheTransform->SetPosition({50.0f, 50.0f, 0.0f});  // out of the next ring's way
        engine::Physics2D::SyncTransforms();
    }
}

TEST_F(SpinningDisksTest, WhenTheLastDiskIsUsedUpTheNextContactStartsTheCooldown) {
    hero->PassiveAbilitiesManager->ReducedAttackCooldownPercentage = 0.5f;
    SpinningDisks* ring = Ring(1, false, 0.1f);
    UntilShown(*ring);
    WeaponTarget* zombie = Zombie({0.0f, 0.25f});
    Step(*ring);
    EXPECT_FALSE(ring->Disks[0]->Shown());
    EXPECT_EQ(ring->CurState(), SpinningDisks::State::Appearing);
    // The first contact used up the disk but left the state alone; this second step finds no disk
    // left and starts the cooldown. The zombie loses 1 health in all, so the second contact does
    // no damage.
    Step(*ring);
    EXPECT_EQ(ring->CurState(), SpinningDisks::State::Cooldown);
    EXPECT_FLOAT_EQ(ring->WaitTime(), 0.5f);  // CooldownTime 1 s x 0.5
    EXPECT_FLOAT_EQ(zombie->CurrentHealth, 9.0f);
}

TEST_F(SpinningDisksTest, ADiskThatStopsRoundsSendsAnEnemyRoundBackAndIsUsedUp) {
    SpinningDisks* ring = Weapon<SpinningDisks>();
    ring->DisksContainer = ring->transform();
    ring->DisksRotationSpeedPerSec = ring->DiskSpinSpeedPerSec = 0.0f;
    engine::Object* o = engine::Object::Create("Disk", ring->transform());
    auto* disk = o->AddComponent<DiskObj>();
    disk->StopsIncomingRounds = true;
    ring->Disks.push_back(disk);
    ring->PoolCreationInit(hero);
    ring->Init();
    ring->SetActive(true);
    UntilShown(*ring);

    engine::Object* r = engine::Object::Create("Round");
    r->layer = Consts::EnemyProjectileLayer;
    r->transform()->SetPosition({0.0f, 0.25f, 0.0f});
    auto* round = r->AddComponent<ReturnedRound>();
    round->Collider = r->AddComponent<engine::CircleCollider2D>(0.05f);
    round->ColliderInstanceID = round->Collider->GetInstanceID();
    ordnance->RegisterOrdnance(round);
    engine::Physics2D::SyncTransforms();

    Step(*ring);
    EXPECT_EQ(round->returns, std::vector<bool>{true});
    EXPECT_FALSE(disk->Shown());
}

TEST_F(SpinningDisksTest, TheRingFadesInSpinsFadesOutAndRests) {
    SpinningDisks* ring = Ring(2, false, 0.1f);
    ring->DisksActiveTime = 0.5f;
    UntilShown(*ring);
    std::vector<SpinningDisks::State> states;
    for (int f = 0; f < 10; ++f) {
        Step(*ring);
        states.push_back(ring->CurState());
    }
    using S = SpinningDisks::State;
    // Fade in 0.25 s, spin 0.5 s, fade out until the alpha drops below 0, then rest 1 s.
    EXPECT_EQ(states, (std::vector<S>{S::Appearing, S::Spinning, S::Spinning, S::Spinning, S::Spinning,
                                      S::Disappearing, S::Disappearing, S::Disappearing, S::Cooldown, S::Cooldown}));
    EXPECT_FALSE(ring->Disks[0]->Shown());
    // The ninth step enters the cooldown with the full 1 s, and the tenth takes one frame off it.
    EXPECT_FLOAT_EQ(ring->WaitTime(), 1.0f - Dt);
}

}  // namespace
