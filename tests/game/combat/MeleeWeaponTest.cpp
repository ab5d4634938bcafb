#include "game/combat/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Mathf.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

// A point at `distance` from the origin, `degrees` counter-clockwise from straight up.
Vector2 Around(float degrees, float distance) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    return {-std::sin(a) * distance, std::cos(a) * distance};
}

class MeleeWeaponTest : public WeaponTestScene {
protected:
    // The hero's sword: a 90 degree arc from 0.2 to 2 in front, one swing striking on its
    // second frame.
    MeleeWeapon* Sword() {
        auto* sword = Weapon<MeleeWeapon>();
        sword->AnimForEachSwing = {Anim(3, true)};
        sword->CollisionArcRadius = 90.0f;
        sword->CollisionArcStartingDistance = 0.2f;
        sword->CollisionArcMaxDistance = 2.0f;
        sword->CooldownBetweenAttacks = Dt;
        sword->PoolCreationInit(hero);
        sword->Init();
        return sword;
    }
};

struct ArcCase {
    Vector2 at;
    float radius;
    bool hit;
};

TEST_F(MeleeWeaponTest, TheArcHitsWhatLiesBetweenItsDistancesAndWithinItsEdgesByTheTargetsRadius) {
    const std::vector<ArcCase> cases = {
        {{0.0f, 1.0f}, 0.1f, true},     // straight ahead
        {{0.0f, 0.1f}, 0.05f, false},   // nearer than the starting distance
        {{0.0f, -1.0f}, 0.1f, false},   // behind
        {{0.0f, 2.5f}, 0.1f, false},    // beyond the reach
        {Around(50.0f, 1.0f), 0.1f, true},  // 0.087 outside the left edge: within its radius
        {Around(-50.0f, 1.0f), 0.1f, true}, // the same past the right edge
        {Around(-50.0f, 1.5f), 0.1f, false},// 0.131 outside the right edge
        {Around(50.0f, 1.0f) * 1.6f, 0.1f, false},
    };
    MeleeWeapon* sword = Sword();
    std::vector<WeaponTarget*> zombies;
    for (const ArcCase& c : cases) zombies.push_back(Zombie(c.at, c.radius));
    for (int f = 0; f < 2; ++f) Step(*sword);
    ASSERT_EQ(sword->CurState(), MeleeWeapon::State::WaitingForAttackToFinish);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_FLOAT_EQ(zombies[i]->CurrentHealth, cases[i].hit ? 9.0f : 10.0f) << i;
    EXPECT_FLOAT_EQ(sword->DamageDone, 3.0f);
    EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, 3.0f);
}

TEST_F(MeleeWeaponTest, AnAttackOfTwoSwingsWaitsTheFirstSwingsDelayThenTheCooldown) {
    MeleeWeapon* sword = Sword();
    sword->AnimForEachSwing = {Anim(2, true), Anim(2, true)};
    sword->DelayAfterEachSwing = {0.25f, 0.5f};
    sword->CooldownBetweenAttacks = 1.0f;
    sword->PoolCreationInit(hero);
    sword->Init();
    std::vector<int> swings;
    MeleeWeapon::State last = sword->CurState();
    for (int f = 1; f <= 40; ++f) {
        Step(*sword);
        if (sword->CurState() == MeleeWeapon::State::WaitingForAttackToFinish &&
            last != MeleeWeapon::State::WaitingForAttackToFinish)
            swings.push_back(f);
        last = sword->CurState();
    }
    // Cooldown 1 s (8 frames) and a frame to swing; then two frames of swing, a frame to see it
    // end, 0.25 s (2 frames) and the next swing; after the second the cooldown of 1 s, not the
    // unused 0.5 s.
    ASSERT_GE(swings.size(), 3u);
    EXPECT_EQ(swings[0], 9);
    EXPECT_EQ(swings[1] - swings[0], 2 + 1 + 2);
    EXPECT_EQ(swings[2] - swings[1], 2 + 1 + 8);
}

TEST_F(MeleeWeaponTest, ASwordDestroyedMidSwingStopsItsSwingSoTheTriggerCannotReachIt) {
    MeleeWeapon* sword = Sword();
    const std::shared_ptr<AnimBase> swing = sword->AnimForEachSwing[0];
    Step(*sword);          // the cooldown ends
    sword->FrameUpdate(Dt);  // the swing starts; its trigger frame is still to come
    ASSERT_TRUE(swing->IsPlaying);
    engine::DestroyImmediate(sword->gameObject());
    // The animation manager keeps the swing; playing on, its trigger would call the gone sword.
    ASSERT_FALSE(swing->IsPlaying);
    anims->UpdateGameAnims(Dt);
    anims->LateFrameUpdate();
}

TEST_F(MeleeWeaponTest, InTheArenaASwingWaitsForTheIntroAndHurtsOnlyTheOtherSquad) {
    const std::vector<PlayableChar*> members = ArenaMembers({{0.0f, 0.0f}, {0.3f, 1.0f}, {-0.3f, 1.0f}});
    ASSERT_EQ(members.size(), 3u);
    PlayableChar* mate = members[1];
    PlayableChar* rival = members[2];
    EnterArena(false);
    auto* sword = Weapon<MeleeWeapon>();
    sword->AnimForEachSwing = {Anim(3, true)};
    sword->CollisionArcRadius = 90.0f;
    sword->CollisionArcMaxDistance = 2.0f;
    sword->CooldownBetweenAttacks = 0.0f;
    sword->PoolCreationInit(members[0]);
    sword->Init();
    for (int f = 0; f < 4; ++f) Step(*sword);
    EXPECT_EQ(sword->CurState(), MeleeWeapon::State::Attacking);  // the intro still runs

    arenaHud->IntroFinished = true;
    for (int f = 0; f < 2; ++f) Step(*sword);
    EXPECT_FLOAT_EQ(mate->CurrentHealth, 100.0f);
    const float dealt = 0.1f * 10.0f * arena->DamageModifierForArena;
    EXPECT_FLOAT_EQ(rival->CurrentHealth, 100.0f - dealt);
    EXPECT_FLOAT_EQ(sword->DamageDone, dealt);
    EXPECT_FLOAT_EQ(squads->squads[0]->TotalDamageDone, sword->DamageDone);
}

}  // namespace
