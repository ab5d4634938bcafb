/*
 * Checks a boss attack that spawns minions while the boss keeps chasing: the timing of bursts, the
 * limit on living minions, the rest after a total, the placing, and an unknown enemy type. Each
 * test adjusts the shared summon event, creates the minion type, calls Make and then starts the
 * attack with Summoning. From there the count of living minions after each frame of 0.25 seconds
 * shows what the event did. The starting frame already counts towards the spawn interval, so an
 * interval of 0.25 spawns within Summoning itself.
 */
#include "game/combat/SummonAttackEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/GenericEnemy.h"
#include "tests/game/combat/BossTestScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;

class SummonAttackEventTest : public BossTestScene {
protected:
    void SetUp() override {
        BossTestScene::SetUp();
        boss = BossType<GenericBoss>("Boss");
        boss->Speed = 0.0f;
        summon = std::make_shared<SummonAttackEvent>();
        summon->EnemyType = "Minion";
        // Long enough to outlast a test, so the summon ends only where a test shortens it.
        summon->AttackEventTime = 100.0f;
        summon->TimeBetweenSpawns = 1.0f;
        // With -1 there is no total, so the event does not rest unless a test sets one.
        summon->TotalEnemiesToSpawnBeforeCooldown = -1;
        boss->AttackEvents.push_back({{0.0f, 0.0f}, summon});
    }
    // Minions that stand still and never hurt on contact.
    void Minions(int32_t poolSize) {
        GenericEnemy* minion = Type<GenericEnemy>("Minion", poolSize);
        minion->Speed = 0.0f;
        minion->BaseAttack = 0.0f;
    }
    // Counts living minions only, so the boss does not show up in the numbers.
    int32_t Alive() const { return manager->EnemyCountForType(Hash32::Compute("Minion")); }
    // The boss chasing, then one frame in which its summon starts.
    GenericBoss* Summoning() {
        GenericBoss* b = Appeared<GenericBoss>("Boss", {3.0f, 0.0f}, 0.25f);
        Frame(0.25f);
        return b;
    }
    // The cast is unchecked, so it may be used only while the boss's current attack is a summon.
    static SummonAttackEvent& Summon(const GenericBoss& b) { return *static_cast<SummonAttackEvent*>(b.CurrentAttack()); }

    GenericBoss* boss = nullptr;
    std::shared_ptr<SummonAttackEvent> summon;
};

TEST_F(SummonAttackEventTest, ABurstSpawnsOnConsecutiveFramesThenWaitsBesideTheChase) {
    summon->NumEnemiesToSpawnEachTime = 3;
    Minions(8);
    Make();
    GenericBoss* b = Summoning();
    // The boss is still tracking while the summon runs, so the summon does not take over its
    // state.
    EXPECT_EQ(b->curState, GenericBoss::State::Tracking);
    std::vector<int32_t> alive;
    for (int i = 0; i < 9; ++i) {
        Frame(0.25f);
        alive.push_back(Alive());
    }
    // The starting frame has used 0.25 of the one second interval, so the third frame here makes
    // it full. Three spawns follow, one a frame. The next interval runs from the last of them,
    // four frames from index 4 to index 8.
    EXPECT_EQ(alive, (std::vector<int32_t>{0, 0, 1, 2, 3, 3, 3, 3, 4}));
}

TEST_F(SummonAttackEventTest, AtTheAliveLimitItWaitsUntilAMinionDiesThenSpawnsOnTheNextFrame) {
    summon->TimeBetweenSpawns = 0.25f;
    summon->MaxAllowedAliveAtOnce = 2;
    Minions(2);
    Make();
    // Both minions are out before the summon starts: the type's free list is empty.
    EnemyBaseClass* first = At<EnemyBaseClass>("Minion", {1.0f, 1.0f});
    At<EnemyBaseClass>("Minion", {1.0f, -1.0f});
    LogCapture log;
    GenericBoss* b = Summoning();
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(Alive(), 2);
    // Held at the limit, the event does not try and fail: nothing is counted, and the log below
    // stays empty although the free list has nothing to give.
    EXPECT_EQ(Summon(*b).SpawnedSinceCooldown(), 0);
    manager->EnemyKilled(first, nullptr);
    EXPECT_EQ(Alive(), 1);
    // The wait is not restarted by the death, so one frame is enough.
    Frame(0.25f);
    EXPECT_EQ(Alive(), 2);
    EXPECT_TRUE(log.Errors().empty());
    // Placed inside the walls shrunk by the minion's radius.
    EXPECT_GE(first->Pos.x, -4.9f);
    EXPECT_LE(first->Pos.x, 4.9f);
    EXPECT_GE(first->Pos.y, -4.9f);
    EXPECT_LE(first->Pos.y, 4.9f);
}

TEST_F(SummonAttackEventTest, TheNextSummonOfTheBossCarriesOnTheCountAndTheRest) {
    // Two frames per summon: one that spawns and one that ends it without spawning.
    summon->AttackEventTime = 0.5f;
    summon->TimeBetweenSpawns = 0.25f;
    summon->TotalEnemiesToSpawnBeforeCooldown = 3;
    summon->CooldownPeriodAfterMaxEnemiesReached = 3.0f;
    Minions(8);
    Make();
    GenericBoss* b = Summoning();  // spawns the first
    EXPECT_EQ(Alive(), 1);
    Frame(0.25f);  // ends
    EXPECT_TRUE(b->ConcurrentAttacks().empty());
    Frame(0.25f);  // the second summon spawns the second
    // The count is 2, not 1, so it outlives the end of the first summon.
    EXPECT_EQ(Summon(*b).SpawnedSinceCooldown(), 2);
    Frame(0.25f);
    Frame(0.25f);  // the third summon: the third spawn reaches the total
    EXPECT_EQ(Alive(), 3);
    // The third spawn reaches the total, which sets the count back to 0 and starts the rest of
    // three seconds.
    EXPECT_EQ(Summon(*b).SpawnedSinceCooldown(), 0);
    EXPECT_FLOAT_EQ(Summon(*b).CooldownLeft(), 3.0f);
    Frame(0.25f);
    Frame(0.25f);  // the fourth summon starts inside the rest
    // Two frames have passed but only 0.25 is gone: the frame that ended the third summon takes
    // nothing off the rest.
    EXPECT_FLOAT_EQ(Summon(*b).CooldownLeft(), 2.75f);
    EXPECT_EQ(Alive(), 3);
}

TEST_F(SummonAttackEventTest, AroundThePlayerMinionsLandWithinTheRadiusRange) {
    summon->SpawnAroundPlayer = true;
    summon->TimeBetweenSpawns = 0.25f;
    Minions(8);
    Make();
    PlaceHero({2.0f, 1.0f});
    Summoning();
    for (int i = 0; i < 5; ++i) Frame(0.25f);
    int seen = 0;
    for (int32_t s = 0; s < EnemyManager::MaxInUsePoolSize; ++s) {
        const EnemyManager::Data& slot = manager->Slot(s);
        // Skips free slots and the boss, which shares the pool.
        if (!slot.bActive || slot.enemy->InternalIdentifier != "Minion") continue;
        ++seen;
        // Minions have no speed, so this is still the distance at which they were placed.
        const float d = (slot.enemy->Pos - hero->Pos).magnitude();
        EXPECT_GE(d, 0.5f - 1e-4f);
        EXPECT_LE(d, 1.5f + 1e-4f);
        EXPECT_EQ(slot.enemy->Target, hero);
    }
    // One from the starting frame and five from the loop. Without this count the loop could pass
    // having checked nothing.
    EXPECT_EQ(seen, 6);
}

TEST_F(SummonAttackEventTest, ATypeOutsideTheMissionListLogsEachTryAndStillCounts) {
    summon->EnemyType = "Nobody";
    summon->TimeBetweenSpawns = 0.25f;
    Minions(1);
    Make();
    // Starts after Make, so the list holds just the messages of the spawn tries.
    LogCapture log;
    GenericBoss* b = Summoning();
    Frame(0.25f);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Enemy type Nobody is not in mission list.",
                                                      "Enemy type Nobody is not in mission list."}));
    // Failed tries count like spawns, so a wrong type would still reach a total and bring on the
    // rest.
    EXPECT_EQ(Summon(*b).SpawnedSinceCooldown(), 2);
}

}  // namespace
