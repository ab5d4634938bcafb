/*
 * Exercises what enemy kinds share: taking and dealing damage, damage numbers, death, healing,
 * targeting, knockback, recycling out of view and the wait for a fire animation. A test changes
 * the enemy type first, calls Make() to build the pools from it, and then takes enemies out with
 * Spawn() or At(). Some tests call the enemy's methods directly, while those that depend on
 * visibility run whole frames. Results are read from the enemy, the hero and the manager, and from
 * the scene's recorders for numbers, pickups and ordnance. The hero's attack is 10 unless a test
 * changes it, so a damage rate of 0.1 means 1 point.
 */
#include "game/combat/EnemyBaseClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/OrdnanceBase.h"
#include "game/mission/SpawnFactory.h"
#include "game/presentation/AnimBase.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Vector2;

// An enemy whose frame is the shared frame start; it counts its recycling requests when asked to.
class BareEnemy : public engine::Cloneable<BareEnemy, EnemyBaseClass> {
public:
    bool FrameUpdate(float inDt, bool&, bool&, bool&) override { return BaseUpdate(inDt); }
    // Counting replaces the request, so the enemy stays where it is and can ask again in the next
    // frame. Otherwise the base version runs, which logs a warning.
    void EligibleForRespawn() override {
        if (countRespawns) ++respawnRequests;
        else EnemyBaseClass::EligibleForRespawn();
    }
    bool countRespawns = false;
    int respawnRequests = 0;
};

// A guard that counts the alarms of its nest.
class NestGuard : public engine::Cloneable<NestGuard, BareEnemy> {
public:
    void SpawnerAttacked() override { ++alarms; }
    int alarms = 0;
};

// A table of one roll that always drops a coin.
std::vector<DropData::SingleDrop> CoinAlways() {
    DropData::PickupDropData coin;
    coin.PickupType = "Coin";
    DropData::SingleDrop roll;
    roll.Pickups = {coin};
    return {roll};
}

class EnemyBaseClassTest : public EnemyTestScene {
protected:
    // Defence is the share of the damage that is taken off: 0.25 leaves three quarters, and 1
    // leaves nothing.
    BareEnemy* Spawn(float defence = 0.0f) {
        BareEnemy* enemy = At<BareEnemy>("Zombie", {0.0f, 0.0f});
        enemy->TotalDefense = defence;
        return enemy;
    }
    void SetUp() override {
        EnemyTestScene::SetUp();
        // Four in the pool, so a test can hold up to four at once before it has to return one.
        zombie = Type<BareEnemy>("Zombie", 4);
    }
    BareEnemy* zombie = nullptr;
};

// ---- Critical hits ----

struct CritCase {
    const char* name;
    // Passed to TakeDamage() as its last argument. When false, it overrides even a chance of 1.
    bool mayCrit;
    float chance;
    float bonusAbove;  // health-conditional bonus, active while the hero's health is above 50
    float heroHealth;
    bool critical;
};

class EnemyCritCases : public EnemyBaseClassTest, public ::testing::WithParamInterface<CritCase> {};

TEST_P(EnemyCritCases, TheHitDoublesOnlyWhenItCrits) {
    const CritCase c = GetParam();
    hero->CritHitChance = c.chance;
    hero->CurrentHealth = c.heroHealth;
    hero->IncreasedCriticalHitChanceWhenHealthGreaterThanValue = 50.0f;
    CurrentPassiveData& above = hero->PassiveAbilitiesManager->IncreasedCriticalHitChanceWhenHealthGreaterThanData;
    above.IsActive = c.bonusAbove > 0.0f;
    above.Value = c.bonusAbove;
    Make();
    // Crits are drawn at random, so a single hit would prove little. The enemy goes back after
    // each hit because the pool holds fewer than 20.
    for (int i = 0; i < 20; ++i) {
        BareEnemy* enemy = Spawn();
        EXPECT_FLOAT_EQ(enemy->TakeDamage(0.1f, hero, Vector2::zero, c.mayCrit), c.critical ? 2.0f : 1.0f) << c.name;
        manager->ReturnToPool(enemy, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyCritCases, ::testing::Values(
    CritCase{"certain", true, 1.0f, 0.0f, 100.0f, true},
    CritCase{"not allowed", false, 1.0f, 0.0f, 100.0f, false},
    // -1 + 0.3 stays below every draw.
    CritCase{"not allowed, bonus", false, 1.0f, 0.3f, 100.0f, false},
    CritCase{"bonus alone", true, 0.0f, 1.0f, 100.0f, true},
    CritCase{"bonus below its threshold", true, -1.0f, 1.0f, 40.0f, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not allowed,
        // bonus" becomes "not_allowed__bonus".
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

TEST_F(EnemyBaseClassTest, ACriticalHitHealsTheAttackerByItsShare) {
    hero->CritHitChance = 1.0f;
    hero->MaxHealth = 200.0f;
    hero->CurrentHealth = 50.0f;
    hero->PassiveAbilitiesManager->HealOnCriticalHitPercentage = 0.1f;
    Make();
    Spawn()->TakeDamage(0.1f, hero, Vector2::zero, true);
    // The share is taken from the maximum health, not from the damage dealt: 50 + 0.1 x 200 = 70.
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 70.0f);
}

// ---- Damage ----

TEST_F(EnemyBaseClassTest, DamageTakesTheHealthConditionalBonusesAndDefence) {
    // A health of 80 lies above 50 and below 90, so both bonuses apply at once and multiply to 3.
    hero->CurrentHealth = 80.0f;
    hero->IncreasedDamageWhenHealthGreaterThanValue = 50.0f;
    hero->IncreasedDamageWhenHealthLessThanValue = 90.0f;
    hero->PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData = {.Value = 1.5f, .IsActive = true};
    hero->PassiveAbilitiesManager->IncreasedDamageWhenHealthLessThanData = {.Value = 2.0f, .IsActive = true};
    mission.GlobalEnemyHealthMultiplier = 2.0f;
    engine::Object::Create("Mission")->AddComponent<MissionManager>();
    Make();
    BareEnemy* enemy = Spawn(0.25f);
    // The base health of 10 doubled by the mission's multiplier, which is set before the enemy
    // spawns.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 20.0f);
    // 10 x 0.1 x 1.5 x 2, less a quarter.
    EXPECT_FLOAT_EQ(enemy->TakeDamage(0.1f, hero, Vector2::zero, false), 2.25f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 17.75f);
    // Area damage has no attacker and no bonuses.
    EXPECT_FLOAT_EQ(enemy->TakeDamage(0.5f, 4.0f, Vector2::zero), 1.5f);
}

TEST_F(EnemyBaseClassTest, NoDamageFromAMemberDroppingInNorToABossOnceTheMissionHasEnded) {
    Type<BareEnemy>("Boss", 1)->IsBoss = true;
    Make();
    BareEnemy* enemy = Spawn();
    hero->ControlType = PlayableChar::ControlTypes::DroppingIn;
    EXPECT_FLOAT_EQ(enemy->TakeDamage(0.5f, hero, Vector2::zero, true), 0.0f);
    // Restored so that the next zero can come only from the end of the mission.
    hero->ControlType = PlayableChar::ControlTypes::LocalPlayer;

    MissionViewStub view(0.0f, 0.0f, 5.0f, 10.0f);
    view.gm->MissionEnded = true;
    EXPECT_FLOAT_EQ(At<BareEnemy>("Boss", {})->TakeDamage(0.5f, hero, Vector2::zero, true), 0.0f);
    // An ordinary enemy still dies, but drops nothing after the end.
    enemy->Drops.Drops = CoinAlways();
    // The drops were assigned after Make(), so their weights must be prepared by hand. Without
    // this the table would drop nothing in any case and the check below would prove nothing.
    enemy->Drops.PoolCreationInit();
    enemy->TakeDamage(5.0f, hero, Vector2::zero, false);
    EXPECT_TRUE(pickups->dropped.empty());
}

TEST_F(EnemyBaseClassTest, AnEnemyAtZeroHealthTakesNothingMoreAndDoesNotFlash) {
    Make();
    BareEnemy* enemy = Spawn();
    enemy->PlayAnimBeforeDeath = true;  // stays in play while its death runs
    EXPECT_FLOAT_EQ(enemy->TakeDamage(2.0f, hero, Vector2::zero, false), 20.0f);  // not capped at the health left
    // Runs the flash of the first hit to its end, so that a flash seen later could come only from
    // the second hit.
    enemy->UpdateHitEffect();
    while (enemy->PlayingHitEffect()) enemy->UpdateHitEffect();
    const size_t numbers = info->damages.size();
    EXPECT_FLOAT_EQ(enemy->TakeDamage(1.0f, hero, Vector2::zero, false), 0.0f);
    EXPECT_FALSE(enemy->PlayingHitEffect());
    EXPECT_EQ(info->damages.size(), numbers);
}

TEST_F(EnemyBaseClassTest, FullDefenceStillFlashesAndRaisesTheNestsAlarm) {
    Type<NestGuard>("NestGuard", 2);
    Make();
    SpawnFactory* nest = engine::Object::Create("Nest")->AddComponent<SpawnFactory>();
    NestGuard* hit = At<NestGuard>("NestGuard", {});
    NestGuard* other = At<NestGuard>("NestGuard", {});
    // The link is needed both ways: the guard reports a hit to its nest, and the nest passes the
    // alarm on through its list.
    for (NestGuard* g : {hit, other}) {
        g->SetParentSpawner(nest);
        nest->Guards.push_back(g);
    }
    hit->TotalDefense = 1.0f;
    // No damage gets through, but the flash and the alarm must not depend on that. The guard that
    // was hit is alarmed too.
    EXPECT_FLOAT_EQ(hit->TakeDamage(0.5f, hero, Vector2::zero, false), 0.0f);
    EXPECT_TRUE(hit->PlayingHitEffect());
    EXPECT_EQ(hit->alarms, 1);
    EXPECT_EQ(other->alarms, 1);
    // A guard that dies leaves the list first; the others still hear it.
    other->TakeDamage(5.0f, hero, Vector2::zero, false);
    EXPECT_EQ(nest->Guards, std::vector<EnemyBaseClass*>{hit});
    EXPECT_EQ(hit->alarms, 2);
}

// ---- Damage numbers ----

TEST_F(EnemyBaseClassTest, SmallHitsShowOneNumberOfTheirSumAfterTheInterval) {
    info->MinTimeBetweenPopupsForAnEnemy = 0.5f;
    Make();
    BareEnemy* enemy = Spawn();
    enemy->BaseHealth = 100.0f;
    // Initialised again because the health in play is set from BaseHealth at this point; changing
    // BaseHealth alone would leave the enemy at 10.
    enemy->Init({}, hero, UniqueID::Get().Value());
    // 0.6 a frame, eight frames a second: the fifth frame is the first past the interval.
    for (int i = 0; i < 5; ++i) {
        // The time is advanced by hand, as no frames run here. Steps of 0.125 are exact in binary,
        // so the fourth hit falls exactly on 0.5 s, which is not yet past the interval.
        engine::Time::time += 0.125f;
        enemy->TakeDamage(0.06f, hero, Vector2::zero, false);
        EXPECT_EQ(info->damages.size(), i < 4 ? 0u : 1u) << i;
    }
    EXPECT_NEAR(info->damages[0].first, 3.0f, 1e-4f);
    EXPECT_FALSE(info->damages[0].second);
    // Past the interval, a sum of 1 or less waits.
    engine::Time::time += 1.0f;
    enemy->TakeDamage(0.06f, hero, Vector2::zero, false);
    EXPECT_EQ(info->damages.size(), 1u);
    // A killing hit shows everything at once, interval or not.
    enemy->TakeDamage(10.0f, hero, Vector2::zero, false);
    ASSERT_EQ(info->damages.size(), 2u);
    // The killing hit of 10 x 10 plus the 0.6 still waiting.
    EXPECT_NEAR(info->damages[1].first, 100.6f, 1e-3f);
}

TEST_F(EnemyBaseClassTest, ACrateShowsNoNumberWhenItBreaks) {
    Type<BareEnemy>("Crate", 1)->IsCrate = true;
    Make();
    At<BareEnemy>("Crate", {})->TakeDamage(5.0f, hero, Vector2::zero, false);
    EXPECT_TRUE(info->damages.empty());
}

// ---- Death ----

TEST_F(EnemyBaseClassTest, AKillReturnsTheEnemyCreditsTheKillerAndRollsDropsAndDeathOrdnance) {
    // Set on the type before Make(), because each pooled enemy asks for its ordnance while the
    // pools are built.
    zombie->DeployOrdnanceOnDeath = true;
    zombie->DeathOrdnance = "Acid";
    zombie->OrdnanceOffset = {0.0f, 0.5f};
    zombie->Drops.Drops = CoinAlways();
    CurrentPassiveData& afterKill = hero->PassiveAbilitiesManager->ChanceToIncreaseDamageAfterKillData;
    // A chance of 1 makes the roll after the kill certain, and the value of 0.5 raises the attack
    // by half, from 10 to 15.
    afterKill = {.Value = 0.5f, .Chance = 1.0f, .Duration = 3.0f, .IsUnlocked = true};
    hero->BaseAttack = 10.0f;
    Make();
    ASSERT_EQ(ordnance->requests.size(), 4u);  // one per pooled enemy
    EXPECT_EQ(ordnance->requests[0].type, Hash32::Compute("Acid"));
    EXPECT_EQ(ordnance->requests[0].size, 1);
    EXPECT_TRUE(ordnance->requests[0].enemy);

    BareEnemy* enemy = At<BareEnemy>("Zombie", {2.0f, 1.0f});
    enemy->TakeDamage(5.0f, hero, {1.0f, 0.0f}, false);
    // An index of -1 means that the enemy is no longer in play. The pool keeps the object, so it
    // can still be read here.
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
    EXPECT_EQ(hero->NumEnemyKills, 1);
    EXPECT_EQ(pickups->dropped, std::vector<Hash32>{Hash32::Compute("Coin")});
    EXPECT_EQ(pickups->droppedFor, std::vector<PlayableChar*>{hero});
    ASSERT_EQ(ordnance->spawned.size(), 1u);
    EXPECT_EQ(ordnance->spawned[0].position, Vector2(2.0f, 1.5f));
    // The killing hit came along (1, 0), but the death ordnance does not inherit that direction.
    EXPECT_EQ(ordnance->spawned[0].direction, Vector2::zero);
    EXPECT_EQ(ordnance->spawned[0].owner, enemy);
    // The after-kill roll won: the bonus runs and the attack total takes it in.
    EXPECT_TRUE(afterKill.IsActive);
    EXPECT_FLOAT_EQ(afterKill.TimeRemaining, 3.0f);
    EXPECT_FLOAT_EQ(hero->TotalAttack, 15.0f);
}

TEST_F(EnemyBaseClassTest, AreaDamageKillsWithoutCreditOrACollector) {
    zombie->Drops.Drops = CoinAlways();
    Make();
    At<BareEnemy>("Zombie", {})->TakeDamage(1.0f, 20.0f, Vector2::zero);
    // The manager counts the death, while the hero's own tally needs an attacker and stays at 0.
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
    EXPECT_EQ(hero->NumEnemyKills, 0);
    EXPECT_EQ(pickups->droppedFor, std::vector<PlayableChar*>{nullptr});
}

TEST_F(EnemyBaseClassTest, WithAPreDeathAnimationTheDeathFinishesWhenItStops) {
    auto anim = std::make_shared<AnimBase>();
    anim->Frames.resize(3);
    zombie->PreDeathAnim = anim;
    zombie->PlayAnimBeforeDeath = true;
    zombie->DeployOrdnanceOnDeath = true;
    zombie->DeathOrdnance = "Acid";
    Make();
    BareEnemy* enemy = At<BareEnemy>("Zombie", {});
    // The killing hit just starts the animation. Return to the pool, credit and ordnance all wait
    // for a later BaseUpdate() that finds it stopped.
    enemy->TakeDamage(5.0f, hero, Vector2::zero, false);
    EXPECT_TRUE(enemy->PlayingPreDeathAnim());
    EXPECT_NE(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(hero->NumEnemyKills, 0);
    EXPECT_FALSE(enemy->BaseUpdate(0.1f));
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_TRUE(enemy->HasHadForcedPositionChange);
    EXPECT_TRUE(ordnance->spawned.empty());

    enemy->CurrentAnim()->Stop(false);
    // True reports that the death was completed in this update; while the animation was running
    // the result was false.
    EXPECT_TRUE(enemy->BaseUpdate(0.1f));
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(hero->NumEnemyKills, 1);  // the killer remembered at the killing hit
    EXPECT_EQ(ordnance->spawned.size(), 1u);
}

TEST_F(EnemyBaseClassTest, ADeathOrdnanceWithoutATypeIsAnErrorAtPoolCreation) {
    zombie->DeployOrdnanceOnDeath = true;
    // Must exist before Make(), since the error is logged while the pools are built.
    LogCapture log;
    Make();
    EXPECT_EQ(log.Errors().front(),
              "Enemy Zombie is flagged to deploy ordnance on death, but the ordnance type is empty.");
    At<BareEnemy>("Zombie", {})->TakeDamage(5.0f, hero, Vector2::zero, false);
    EXPECT_TRUE(ordnance->spawned.empty());
}

// ---- Healing, contact, target ----

TEST_F(EnemyBaseClassTest, HealingStopsAtTheHealthOfTheSpawnAndShowsTheWholeAmount) {
    Make();
    BareEnemy* enemy = Spawn();
    enemy->GiveHealth(3.0f);
    EXPECT_TRUE(info->heals.empty());  // already full
    // Takes 2 of the 10 points. Healing by 3 then stops at 10 rather than 11, yet the number shown
    // is the full 3.
    enemy->TakeDamage(0.2f, hero, Vector2::zero, false);
    enemy->GiveHealth(3.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 10.0f);
    EXPECT_EQ(info->heals, std::vector<float>{3.0f});
}

TEST_F(EnemyBaseClassTest, ContactHurtsBothSidesByTheirRatesOverTheFrame) {
    zombie->TotalAttack = 20.0f;
    zombie->DamagePercentPerSecToPlayerOnContact = 0.5f;
    hero->DamagePercentPerSecToEnemyOnImpact = 0.25f;
    hero->CurrentHealth = 100.0f;
    Make();
    BareEnemy* enemy = Spawn();
    // HitPlayer() takes no time of its own. It uses the frame time stored by this update, so the
    // update has to come first.
    enemy->BaseUpdate(0.2f);
    enemy->HitPlayer(*hero);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 9.5f);  // 10 x 0.25 x 0.2
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 98.0f);  // 20 x 0.5 x 0.2
}

TEST_F(EnemyBaseClassTest, ABiteTakesTheBitersHealthConditionalPassives) {
    zombie->TotalAttack = 20.0f;
    zombie->DamagePercentPerSecToPlayerOnContact = 0.5f;
    hero->CurrentHealth = 100.0f;
    Make();
    BareEnemy* enemy = Spawn();
    // Given to this one enemy after it spawned. Its health of 10 is below the 50 set next, so the
    // bonus applies to its bite.
    enemy->PassiveAbilitiesManager = engine::Object::Create("Biter passives")->AddComponent<PassiveAbilitiesManager>();
    enemy->IncreasedDamageWhenHealthLessThanValue = 50.0f;  // a wounded biter bites harder
    enemy->PassiveAbilitiesManager->IncreasedDamageWhenHealthLessThanData = {.Value = 3.0f, .IsActive = true};
    enemy->BaseUpdate(0.2f);
    enemy->HitPlayer(*hero);
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 100.0f - 6.0f);  // 20 x 0.5 x 0.2 x 3
}

TEST_F(EnemyBaseClassTest, TheTargetIsKeptWhileNearAndReplacedBeyondItsRange) {
    Make();
    BareEnemy* enemy = Spawn();
    PlayableChar& stranger = *engine::Object::Create("Stranger")->AddComponent<PlayableChar>();
    stranger.Pos = {1.0f, 0.0f};
    enemy->SetTarget(&stranger);
    EXPECT_EQ(enemy->UpdateTarget(false), &stranger);
    // 31 squared is 961, which exceeds the squared range of 900, so the stranger is given up for
    // the hero.
    stranger.Pos = {31.0f, 0.0f};  // beyond 900 squared
    EXPECT_EQ(enemy->UpdateTarget(false), hero);
    enemy->SetTarget(&stranger);
    stranger.Pos = {1.0f, 0.0f};
    // True forces a new choice, even though the stranger is close enough to be kept.
    EXPECT_EQ(enemy->UpdateTarget(true), hero);
}

// ---- Knockback ----

TEST_F(EnemyBaseClassTest, KnockbackFromARoundHonoursImmunityButTheDirectFormDoesNot) {
    Make();
    OrdnanceBase round;
    round.KnockbackAmount = 2.0f;
    round.DirVec = {1.0f, 0.0f};
    // The push leads from the round to the enemy and not along DirVec: from (-3, 4) to the origin
    // is (3, -4), divided by its length of 5.
    round.Pos = {-3.0f, 4.0f};
    BareEnemy* enemy = Spawn();
    enemy->Knockback(round);
    EXPECT_TRUE(enemy->bInKnockback);
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    EXPECT_EQ(enemy->knockbackDir, Vector2(0.6f, -0.8f));
    EXPECT_FLOAT_EQ(enemy->fKnockbackSpeed, 2.0f);
    round.KnockbackAmount = 5.0f;
    enemy->Knockback(round);  // already pushed
    EXPECT_FLOAT_EQ(enemy->fKnockbackSpeed, 2.0f);

    BareEnemy* immune = Spawn();
    immune->IgnoreKnockback = true;
    immune->Knockback(round);
    EXPECT_FALSE(immune->bInKnockback);
    // The form with a direction and a speed skips the immunity check, so its caller has to decide
    // whether an immune enemy may be pushed.
    immune->Knockback({0.0f, 1.0f}, 1.5f);
    EXPECT_TRUE(immune->bInKnockback);
    EXPECT_EQ(immune->knockbackDir, Vector2(0.0f, 1.0f));

    round.DirVec = Vector2::zero;  // a round standing still pushes nowhere
    BareEnemy* still = Spawn();
    still->Knockback(round);
    // The enemy still enters the knockback state, only with no direction to move in.
    EXPECT_TRUE(still->bInKnockback);
    EXPECT_EQ(still->knockbackDir, Vector2::zero);

    still->IsDead = true;
    // Cleared by hand, as a flag left over from the push above would hide whether the dead enemy
    // accepted a new one.
    still->bInKnockback = false;
    still->Knockback({1.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(still->bInKnockback);
}

// ---- Off-screen ----

TEST_F(EnemyBaseClassTest, AnUnseenRecyclableEnemyAsksToRecycleAfterItsTimeButNotDuringABoss) {
    Type<BareEnemy>("Boss", 1)->IsBoss = true;
    Make();
    BareEnemy* enemy = At<BareEnemy>("Zombie", {50.0f, 0.0f});
    enemy->countRespawns = true;
    for (int i = 0; i < 24; ++i) Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 0);  // 3 s are not more than 3 s
    Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 1);
    BareEnemy* boss = At<BareEnemy>("Boss", {50.0f, 0.0f});
    Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 1);
    manager->ReturnToPool(boss, true);
    Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 2);
}

TEST_F(EnemyBaseClassTest, OnceSeenTheOutOfViewTimerRestartsWhileVisibleAndMinusOneSwitchesItOff) {
    Make();
    BareEnemy* enemy = At<BareEnemy>("Zombie", {});
    enemy->countRespawns = true;
    // Visibility is settled at the end of a frame, so two frames are needed before the enemy
    // counts as seen.
    Frame(0.125f);  // shown at the end of this frame
    Frame(0.125f);  // seen
    // Once it has been seen, the wait is 1 s: eight frames are exactly that long, and the ninth
    // exceeds it.
    enemy->TheTransform->SetPosition(engine::Vector3(50.0f, 0.0f, 0.0f));
    for (int i = 0; i < 8; ++i) Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 0);
    Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 1);

    BareEnemy* patient = At<BareEnemy>("Zombie", {});
    patient->countRespawns = true;
    patient->RespawnIfOutOfViewForSecs = -1.0f;
    // This enemy is seen first as well, so that the 6.25 s out of view below test the switched-off
    // timer and not the wait of an enemy not yet seen.
    Frame(0.125f);
    Frame(0.125f);
    patient->TheTransform->SetPosition(engine::Vector3(50.0f, 0.0f, 0.0f));
    for (int i = 0; i < 50; ++i) Frame(0.125f);
    EXPECT_EQ(patient->respawnRequests, 0);
}

TEST_F(EnemyBaseClassTest, AKindWithoutRecyclingWarnsEveryFrameOnceItsTimeIsUp) {
    Make();
    At<BareEnemy>("Zombie", {50.0f, 0.0f});
    for (int i = 0; i < 24; ++i) Frame(0.125f);
    // Started after the first 3 s, so it holds exactly the warnings of the next two frames.
    LogCapture log;
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Enemy Zombie wants to recycle, but there's no overridden function",
                                                        "Enemy Zombie wants to recycle, but there's no overridden function"}));
}

TEST_F(EnemyBaseClassTest, AnUnseenNonRecyclableEnemyParksItsCollidersOnTheDisabledLayerInTheGameMode) {
    BareEnemy* fixed = Type<BareEnemy>("Fixed", 1, 0.2f);
    // An enemy that cannot be recycled stays where it is when out of view, so its colliders are
    // put aside instead.
    fixed->IsRecyclable = false;
    Make();
    BareEnemy* enemy = At<BareEnemy>("Fixed", {50.0f, 0.0f});
    Frame(0.125f);
    EXPECT_EQ(enemy->Collider->layer(), Consts::DisabledCollisionLayer);
    EXPECT_EQ(enemy->CrowdCollider->layer(), Consts::DisabledCollisionLayer);
    enemy->TheTransform->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    Frame(0.125f);
    // Back in view, each collider must return to its own layer, as the two differ.
    EXPECT_EQ(enemy->Collider->layer(), Consts::EnemyCollisionLayer);
    EXPECT_EQ(enemy->CrowdCollider->layer(), Consts::CrowdControlLayer);
}

TEST_F(EnemyBaseClassTest, ARelocatedEnemyStartsOverHiddenWithItsTimersCleared) {
    Make();
    BareEnemy* enemy = At<BareEnemy>("Zombie", {50.0f, 0.0f});
    enemy->countRespawns = true;
    for (int i = 0; i < 20; ++i) Frame(0.125f);
    // Set by hand to show that the relocation clears it.
    enemy->StoppedByCrowd = true;
    enemy->Relocate({60.0f, 0.0f});
    EXPECT_EQ(enemy->Pos, Vector2(60.0f, 0.0f));
    EXPECT_FALSE(enemy->CollisionEnabled);
    EXPECT_FALSE(enemy->StoppedByCrowd);
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    // Another 2.5 s. Together with the 2.5 s before the move this would exceed the limit of 3 s if
    // the timer had run on.
    for (int i = 0; i < 20; ++i) Frame(0.125f);
    EXPECT_EQ(enemy->respawnRequests, 0);  // the timer started again at the relocation
}

// ---- Fire gate ----

TEST_F(EnemyBaseClassTest, WithAFireAnimationTheShotWaitsForTheAnimation) {
    auto fire = std::make_shared<AnimBase>();
    fire->Frames.resize(2);
    zombie->Fire = fire;
    Make();
    BareEnemy* enemy = Spawn();
    int completed = 0;
    // The refusal also starts the animation, so asking has a side effect. The caller hands over
    // what is to run later instead of firing now.
    EXPECT_FALSE(enemy->CanFireImmediately([&] { ++completed; }));
    EXPECT_TRUE(enemy->MovementAnimsPaused);
    ASSERT_NE(enemy->CurrentAnim(), nullptr);
    EXPECT_TRUE(enemy->CurrentAnim()->IsPlaying);
    // Playback state lives in the animation object, so enemies playing one shared object would
    // disturb each other.
    EXPECT_NE(enemy->CurrentAnim(), fire.get());  // the enemy plays its own copy
    // Asked again while the animation is still playing, the answer remains no.
    EXPECT_FALSE(enemy->CanFireImmediately({}));
}

TEST_F(EnemyBaseClassTest, WithoutAFireAnimationTheShotGoesAtOnce) {
    Make();
    // Without an animation there is nothing to wait for, so the caller fires itself and an empty
    // callback is enough.
    EXPECT_TRUE(Spawn()->CanFireImmediately({}));
}

}  // namespace
