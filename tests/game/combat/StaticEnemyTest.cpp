/*
 * Steps a pop-up enemy through warning, appearing, resting and attacking, and checks what each
 * state shows, hurts and allows. SetUp shapes the enemy type; a test may change it further, then
 * calls Make, spawns an enemy and advances time with Frame. Since the test picks the frame length,
 * each transition falls on a known frame. Further tests cover how the enemy leaves play when off
 * screen, how it is recycled to a new place, and where a guard is put.
 */
#include "game/combat/StaticEnemy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/presentation/AnimBase.h"
#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Vector2;
using State = StaticEnemy::State;

// The frame count sets how long a state lasts: in the state test each step of half a second shows
// one frame, so two frames make two steps of appearing.
std::shared_ptr<AnimBase> Anim(int frames) {
    auto anim = std::make_shared<AnimBase>();
    for (int i = 0; i < frames; ++i) anim->Frames.push_back(engine::Sprite::Create("Frame", {0, 0, 8, 8}));
    return anim;
}

// A pop-up enemy with a warning marker, an attack circle of 0.3 half a unit in front of it, one
// second between attacks, and a hero of 100 health on the player layer at the origin.
class StaticEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        popper = Type<StaticEnemy>("Popper", 2);
        popper->BaseAttack = 0.0f;  // no contact damage: only its strikes hurt
        popper->TotalAttack = 10.0f;
        // Equal ends turn the random delay into exactly one second.
        popper->AttackDelayRange = {1.0f, 1.0f};
        popper->AppearAnim = Anim(2);
        popper->AttackAnim = Anim(3);
        popper->AnticipationRenderer =
            engine::Object::Create("Marker", popper->transform())->AddComponent<engine::SpriteRenderer>();
        engine::Object* area = engine::Object::Create("Area", popper->transform());
        popper->DamageArea = area->AddComponent<engine::CircleCollider2D>(0.3f);
        // With enemy and hero both at the origin the centres are 0.5 apart and the radii add up to
        // 0.6, so the circles overlap by 0.1 and a strike can land.
        popper->DamageArea->SetOffset({0.5f, 0.0f});
        hero->gameObject()->layer = Consts::PlayerCollisionLayer;
        hero->Collider = hero->gameObject()->AddComponent<engine::CircleCollider2D>(0.3f);
        hero->PoolCreationInit();
        hero->Collider->SetEnabled(true);
        // Set after PoolCreationInit, so each loss of health is read against a known 100.
        hero->CurrentHealth = hero->MaxHealth = 100.0f;
        // Brings the physics world up to date with the transforms and colliders set above.
        engine::Physics2D::SyncTransforms();
    }
    StaticEnemy* Spawn(Vector2 position) { return At<StaticEnemy>("Popper", position); }
    StaticEnemy* popper = nullptr;
};

TEST_F(StaticEnemyTest, ItWarnsThenAppearsThenStrikesTheSquadOncePerAttack) {
    Make();
    StaticEnemy* enemy = Spawn({0.0f, 0.0f});
    EXPECT_EQ(enemy->curState, State::FirstFrame);
    // Nothing can target the enemy until it has fully appeared; the loop below checks this again
    // in each state.
    EXPECT_FALSE(enemy->CanBeTargeted);
    std::vector<State> states;
    std::vector<float> health;
    for (int i = 0; i < 16; ++i) {
        Frame(0.5f);
        states.push_back(enemy->curState);
        health.push_back(hero->CurrentHealth);
        const bool waiting = enemy->curState == State::WaitingToAppear;
        // The marker is on exactly while the enemy waits, never before or after. During that time
        // the body is hidden and does not collide.
        EXPECT_EQ(enemy->AnticipationRenderer->enabled(), waiting) << i;
        if (waiting) {
            EXPECT_FALSE(enemy->TheRenderer->enabled()) << i;
            EXPECT_FALSE(enemy->CollisionEnabled) << i;
        }
        // Appearing is left out: the enemy is visible then, but not yet a target.
        EXPECT_EQ(enemy->CanBeTargeted, enemy->curState == State::Ready || enemy->curState == State::Attacking) << i;
    }
    // Two seconds of warning, two frames of appearing, a second of rest, three frames of attack.
    EXPECT_EQ(states, (std::vector<State>{State::WaitingToAppear, State::WaitingToAppear, State::WaitingToAppear,
                                          State::WaitingToAppear, State::Appearing, State::Appearing, State::Ready,
                                          State::Ready, State::Attacking, State::Attacking, State::Attacking,
                                          State::Ready, State::Ready, State::Attacking, State::Attacking,
                                          State::Attacking}));
    EXPECT_TRUE(enemy->TheRenderer->enabled());
    // Half of an attack of 10 per strike, dealt once in each attack.
    EXPECT_FLOAT_EQ(health[8], 100.0f);
    // The attack begins at index 8 without harm, and the strike lands on its second frame: 100 -
    // 10 / 2 = 95. It stays at 95 through the rest at index 12, so the third frame does not strike
    // again. The second attack, from index 13, brings 90.
    EXPECT_FLOAT_EQ(health[9], 95.0f);
    EXPECT_FLOAT_EQ(health[12], 95.0f);
    EXPECT_FLOAT_EQ(health[15], 90.0f);
}

// One row: the two flags that keep an enemy in play, its lifetime off screen, and the frame on
// which it should be gone.
struct LifetimeCase {
    bool guard;
    bool recyclable;
    float lifetime;
    int removedAfter;  // frames of one second; 0: stays
};

class StaticLifetime : public StaticEnemyTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(StaticLifetime, OffScreenTheEnemyLeavesPlayOnlyWhenNeitherGuardNorRecyclable) {
    const LifetimeCase c = GetParam();
    popper->IsSpawnerGuard = c.guard;
    popper->IsRecyclable = c.recyclable;
    popper->LifeTimeWhenOffscreen = c.lifetime;
    Make();
    // Far outside the view, so the lifetime runs from the start.
    StaticEnemy* enemy = Spawn({100.0f, 0.0f});
    for (int frame = 1; frame <= 20; ++frame) {
        Frame(1.0f);
        // Index -1 means the enemy is no longer among those in use. The comparison is made on each
        // frame, so leaving too early fails just like leaving too late.
        EXPECT_EQ(enemy->IndexInUsedPool == -1, c.removedAfter != 0 && frame >= c.removedAfter) << frame;
        // Once the enemy has left play there is nothing more to observe.
        if (enemy->IndexInUsedPool == -1) break;
    }
    if (c.removedAfter != 0) {
        // Leaving this way counts as a defeat, although nobody killed it.
        EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StaticLifetime, ::testing::Values(
    LifetimeCase{false, false, 10.0f, 11},  // the set-up of the first frame starts the ten seconds
    LifetimeCase{true, false, 10.0f, 0},
    LifetimeCase{false, true, 10.0f, 0},
    LifetimeCase{false, false, StaticEnemy::EndlessLifetime, 0}));

TEST_F(StaticEnemyTest, SeenAgainBeforeItsLifetimeRunsOutTheEnemyGetsItAllBack) {
    // A recyclable enemy would stay in play off screen, and there would be no lifetime to watch.
    popper->IsRecyclable = false;
    Make();
    StaticEnemy* enemy = Spawn({100.0f, 0.0f});
    // The first frame only sets up, so seven of the ten seconds are used and three are left.
    for (int i = 0; i < 8; ++i) Frame(1.0f);
    enemy->TheTransform->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));  // in view, appeared by now
    Frame(1.0f);
    EXPECT_FLOAT_EQ(enemy->fLifetime, 10.0f);
    enemy->TheTransform->SetPosition(engine::Vector3(100.0f, 0.0f, 0.0f));
    // Without the refill the enemy would be gone after three of these frames. With it, nine leave
    // one second and the tenth removes it.
    for (int i = 0; i < 9; ++i) Frame(1.0f);
    EXPECT_NE(enemy->IndexInUsedPool, -1);
    Frame(1.0f);
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
}

TEST_F(StaticEnemyTest, ARecycledEnemyWarnsAndAppearsAgainAtItsNewPlace) {
    popper->ShouldSpawnInsideFrustum = true;  // new places 1 to 2 units from the hero
    popper->MinRadiusAroundPlayer = 1.0f;
    popper->MaxRadiusAroundPlayer = 2.0f;
    Make();
    StaticEnemy* enemy = Spawn({0.0f, 0.0f});
    // Four seconds cover the warning, the appearing and the start of the rest, so the enemy is
    // Ready.
    for (int i = 0; i < 8; ++i) Frame(0.5f);
    ASSERT_EQ(enemy->curState, State::Ready);
    enemy->EligibleForRespawn();
    // It stood on the hero at distance 0, so a distance of at least 1 proves that it moved.
    EXPECT_GE(enemy->Pos.magnitude(), 1.0f - 1e-5f);
    EXPECT_EQ(enemy->curState, State::WaitingToAppear);
    // The whole warning delay starts over, rather than what was left of it.
    EXPECT_FLOAT_EQ(enemy->fDelay, enemy->AnticipationDelay);
    EXPECT_FALSE(enemy->CanBeTargeted);
    // One frame is run before the marker and the body are looked at.
    Frame(0.5f);
    EXPECT_TRUE(enemy->AnticipationRenderer->enabled());
    EXPECT_FALSE(enemy->TheRenderer->enabled());
}

TEST_F(StaticEnemyTest, AGuardStandsAtARandomSpotOnTheRingRoundItsNest) {
    Make();
    // Two rounds, as many as the pool holds. The spot is random, so only the ring's bounds are
    // checked, with a small allowance for rounding.
    for (int i = 0; i < 2; ++i) {
        StaticEnemy* enemy = Spawn({0.0f, 0.0f});
        // The ring must be set before SetParentSpawner, which picks the spot. The parent is null
        // here, and the ring is measured from the spawn point at the origin.
        enemy->PatrolDistFromStartPos = {1.0f, 2.0f};
        enemy->SetParentSpawner(nullptr);
        EXPECT_GE(enemy->Pos.magnitude(), 1.0f - 1e-5f);
        EXPECT_LE(enemy->Pos.magnitude(), 2.0f + 1e-5f);
    }
}

}  // namespace
