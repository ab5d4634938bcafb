/*
 * Checks how a shield hurts enemies in its circle and sends back hostile rounds. Time enters
 * through FrameUpdate, but the sweep that applies damage and returns rounds runs in
 * LateFrameUpdate, so the two must be called in that order; Step covers a whole frame. Outside the
 * arena a round's layer marks it as hostile, while in the arena its owner's squad decides.
 * Colliders placed by hand need a physics sync before the sweep can find them.
 */
#include "game/combat/Shield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

class ShieldTest : public WeaponTestScene {
protected:
    // The hero's shield of radius 0.5, dealing half the hero's attack per second.
    Shield* HeroShield(bool stopsRounds) {
        // Collider, damage and parents are all in place before PoolCreationInit and Init run.
        auto* shield = Weapon<Shield>();
        shield->TheCollider = shield->gameObject()->AddComponent<engine::CircleCollider2D>(0.5f);
        shield->DamagePercentPerSec = 0.5f;
        shield->StopsIncomingRounds = stopsRounds;
        shield->Parent = hero;
        shield->ParentChar = hero;
        shield->PoolCreationInit(hero);
        shield->Init();
        return shield;
    }
    ReturnedRound* Round(Vector2 at, int32_t layer, Character* owner = nullptr) {
        engine::Object* o = engine::Object::Create("Round");
        o->layer = layer;
        o->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* round = o->AddComponent<ReturnedRound>();
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
        // Id and owner are filled in before RegisterOrdnance, so the round is complete by the time
        // the ordnance knows it.
        round->ColliderInstanceID = round->Collider->GetInstanceID();
        round->Owner = owner;
        ordnance->RegisterOrdnance(round);
        engine::Physics2D::SyncTransforms();
        return round;
    }
};

TEST_F(ShieldTest, ItHurtsWhatIsInItsCircleAtTheEndOfTheFrameWhateverTheWeaponPause) {
    Shield* shield = HeroShield(false);
    WeaponTarget* inside = Zombie({0.0f, 0.3f});
    WeaponTarget* outside = Zombie({0.0f, 1.0f});
    shield->SetWeaponPause(true);

    shield->FrameUpdate(0.25f);
    EXPECT_FLOAT_EQ(inside->CurrentHealth, 10.0f);
    shield->LateFrameUpdate();
    EXPECT_FLOAT_EQ(inside->CurrentHealth, 8.75f);  // 0.5 x 0.25 s x attack 10
    EXPECT_FLOAT_EQ(outside->CurrentHealth, 10.0f);
    EXPECT_FLOAT_EQ(shield->DamageDone, 1.25f);
    EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, 1.25f);

    // Unlike the weapon pause, a game pause does stop the damage. It is static state, so it is
    // lifted again right after the check.
    GameManager::SetPaused(true);
    Step(*shield, 0.25f);
    EXPECT_FLOAT_EQ(inside->CurrentHealth, 8.75f);
    GameManager::SetPaused(false);

    // The radius grows from 0.5 to 1.25 and now takes in the enemy at distance 1. The multiplier
    // works on the next step, with no new Init.
    hero->PassiveAbilitiesManager->IncreasedNonProjectileRangeMultiplier = 2.5f;
    Step(*shield, 0.25f);
    EXPECT_FLOAT_EQ(inside->CurrentHealth, 7.5f);
    EXPECT_FLOAT_EQ(outside->CurrentHealth, 8.75f);

    // A hero without health ends both the damage and the drawing of the shield, though the enemies
    // are still in range.
    hero->CurrentHealth = 0.0f;
    Step(*shield, 0.25f);
    EXPECT_FLOAT_EQ(inside->CurrentHealth, 7.5f);
    EXPECT_FALSE(shield->TheRenderer->enabled());
}

TEST_F(ShieldTest, OnlyAShieldThatStopsRoundsReturnsTheEnemyRoundsInside) {
    for (const bool stops : {true, false}) {
        Shield* shield = HeroShield(stops);
        // Three rounds separate the conditions: the first is hostile and inside, the second is
        // inside but on the player's layer, and the third is hostile but 2 units away.
        ReturnedRound* enemyRound = Round({0.2f, 0.0f}, Consts::EnemyProjectileLayer);
        ReturnedRound* ownRound = Round({-0.2f, 0.0f}, Consts::PlayerProjectileLayer);
        ReturnedRound* farRound = Round({0.0f, 2.0f}, Consts::EnemyProjectileLayer);
        Step(*shield);
        EXPECT_EQ(enemyRound->returns, stops ? std::vector<bool>{true} : std::vector<bool>{}) << stops;
        EXPECT_TRUE(ownRound->returns.empty());
        EXPECT_TRUE(farRound->returns.empty());
        // Everything goes at once and not at the end of the frame, so the second pass does not
        // meet the first pass's shield or rounds.
        engine::DestroyImmediate(shield->gameObject());
        for (ReturnedRound* r : {enemyRound, ownRound, farRound}) engine::DestroyImmediate(r->gameObject());
    }
}

TEST_F(ShieldTest, ASweepTakesAtMostItsBufferOfEnemies) {
    Shield* shield = HeroShield(false);
    std::vector<WeaponTarget*> crowd;
    for (int i = 0; i < Shield::MaxHits + 2; ++i) {
        // Steps of 0.2 radians on a circle of radius 0.3 keep the whole crowd within the shield's
        // 0.5, so only the hit buffer can spare anyone.
        const float a = static_cast<float>(i) * 0.2f;
        crowd.push_back(Zombie({0.3f * std::cos(a), 0.3f * std::sin(a)}));
    }
    Step(*shield);
    int hurt = 0;
    for (const WeaponTarget* zombie : crowd) hurt += zombie->CurrentHealth < 10.0f ? 1 : 0;
    // Two enemies go unhurt in this sweep; which two is left open, since the test only counts.
    EXPECT_EQ(hurt, Shield::MaxHits);
}

TEST_F(ShieldTest, InTheArenaItHurtsAndStopsOnlyTheOtherSquad) {
    // The first two members share a squad and the third is the rival. Both stand 0.3 from the
    // shield's owner, so distance cannot explain a difference.
    const std::vector<PlayableChar*> members = ArenaMembers({{0.0f, 0.0f}, {0.3f, 0.0f}, {-0.3f, 0.0f}});
    ASSERT_EQ(members.size(), 3u);
    PlayableChar* mate = members[1];
    PlayableChar* rival = members[2];
    EnterArena(true);
    auto* shield = Weapon<Shield>();
    shield->TheCollider = shield->gameObject()->AddComponent<engine::CircleCollider2D>(0.5f);
    shield->DamagePercentPerSec = 0.5f;
    shield->StopsIncomingRounds = true;
    shield->PoolCreationInit(members[0]);
    // Both rounds are on the player's layer and equally far away, so only their owners tell them
    // apart.
    ReturnedRound* mates = Round({0.0f, 0.2f}, Consts::PlayerProjectileLayer, mate);
    ReturnedRound* rivals = Round({0.0f, -0.2f}, Consts::PlayerProjectileLayer, rival);

    Step(*shield, 0.25f);
    EXPECT_FLOAT_EQ(mate->CurrentHealth, 100.0f);
    // The usual 0.5 x 0.25 s x attack 10 = 1.25, scaled by the arena's damage modifier.
    EXPECT_FLOAT_EQ(rival->CurrentHealth, 100.0f - 0.5f * arena->DamageModifierForArena * 0.25f * 10.0f);
    EXPECT_FLOAT_EQ(shield->DamageDone, 0.0f);  // the arena sweep counts nothing
    EXPECT_TRUE(mates->returns.empty());
    EXPECT_EQ(rivals->returns, std::vector<bool>{true});
}

}  // namespace
