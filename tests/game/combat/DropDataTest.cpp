/*
 * Checks how a drop table turns one DropPickup() call into recorded pickups: the chance of each
 * roll, the weighted choice among its candidates, and the place and throw of the result. Table()
 * fills in a roll and then runs PoolCreationInit(), which must come after the candidates because
 * it prepares their weights. The scene's pickups object records the type, position, direction,
 * throw flag and receiver of a drop in parallel lists, which the tests compare or count.
 */
#include "game/combat/DropData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Vector2;

DropData::PickupDropData Candidate(const std::string& type, float weight) {
    DropData::PickupDropData candidate;
    candidate.PickupType = type;
    candidate.WeightedChance = weight;
    return candidate;
}

// With the default chance of 1 the roll itself cannot fail, so a test sees just the weighted
// choice.
DropData Table(std::vector<DropData::PickupDropData> candidates, float chance = 1.0f) {
    DropData table;
    DropData::SingleDrop roll;
    roll.PercentChanceOfDrop = chance;
    roll.Pickups = std::move(candidates);
    table.Drops = {roll};
    table.PoolCreationInit();
    return table;
}

using DropDataTest = EnemyTestScene;

TEST_F(DropDataTest, ASureSingleCandidateDropsAtThePointAlongTheHitOnlyWhenThrown) {
    DropData table = Table({Candidate("Coin", 1.0f)});
    table.DropPickup(2.0f, 3.0f, 1.0f, 0.0f, hero);
    table.SpawnPickupWithInertia = false;
    // The same direction is passed as before, but without inertia it must be recorded as zero.
    table.DropPickup(2.0f, 3.0f, 1.0f, 0.0f, nullptr);
    EXPECT_EQ(pickups->dropped, (std::vector<Hash32>(2, Hash32::Compute("Coin"))));
    EXPECT_EQ(pickups->at, (std::vector<Vector2>(2, Vector2(2.0f, 3.0f))));
    EXPECT_EQ(pickups->directions, (std::vector<Vector2>{{1.0f, 0.0f}, Vector2::zero}));
    EXPECT_EQ(pickups->throws, (std::vector<bool>{true, false}));
    EXPECT_EQ(pickups->droppedFor, (std::vector<PlayableChar*>{hero, nullptr}));

    DropData empty;
    empty.PoolCreationInit();
    empty.DropPickup(0.0f, 0.0f, 0.0f, 0.0f, hero);
    EXPECT_EQ(pickups->dropped.size(), 2u);
}

TEST_F(DropDataTest, TheHealthMultiplierWeighsEveryRollWithoutChangingTheDesignerWeights) {
    const Hash32 health = PassiveAbilitiesManager::HealthPickupHash();
    DropData table = Table({Candidate("Health", 1.0f), Candidate("Coin", 3.0f)});
    auto healthShare = [&](int rolls) {
        // Cleared so that the second measurement does not count the drops of the first.
        pickups->dropped.clear();
        for (int i = 0; i < rolls; ++i) table.DropPickup(0.0f, 0.0f, 0.0f, 0.0f, hero);
        int count = 0;
        for (const Hash32& type : pickups->dropped) count += type == health ? 1 : 0;
        return static_cast<float>(count) / static_cast<float>(pickups->dropped.size());
    };
    hero->PassiveAbilitiesManager->IncreasedHealthDropGlobal = 1.5f;
    // The weights are 1 x 1.5 for health and 3 for the coin, so health gets 1.5 of 4.5, a third.
    // Over 4000 rolls the standard deviation is about 0.007, which the tolerance exceeds fourfold.
    EXPECT_NEAR(healthShare(4000), 1.5f / 4.5f, 0.03f);
    hero->PassiveAbilitiesManager->IncreasedHealthDropGlobal = 1.0f;
    // Back to 1 of 4 with the same table. Had the multiplier been written into the weights, the
    // share would still be a third or more.
    EXPECT_NEAR(healthShare(4000), 0.25f, 0.03f);
}

TEST_F(DropDataTest, ARollDropsWithItsChanceAndARadiusScattersTheDrop) {
    DropData table = Table({Candidate("Coin", 1.0f)}, 0.5f);
    table.DropRadius = 0.5f;
    for (int i = 0; i < 2000; ++i) table.DropPickup(1.0f, 1.0f, 0.0f, 0.0f, hero);
    EXPECT_NEAR(static_cast<float>(pickups->dropped.size()) / 2000.0f, 0.5f, 0.04f);
    bool scattered = false;
    for (const Vector2& p : pickups->at) {
        // The bound holds for each axis on its own, so a drop may land in the corner of the
        // square, farther than 0.5 away.
        EXPECT_LE(std::abs(p.x - 1.0f), 0.5f);
        EXPECT_LE(std::abs(p.y - 1.0f), 0.5f);
        scattered = scattered || p != Vector2(1.0f, 1.0f);
    }
    // Without this check a table that ignored its radius would pass, as a drop exactly at the
    // point meets both bounds.
    EXPECT_TRUE(scattered);
}

TEST_F(DropDataTest, AWeightedPickThatFindsNoCandidateDropsNothing) {
    // Candidates added after the set-up leave their roll without weights.
    DropData table = Table({Candidate("Coin", 1.0f)});
    // The coin had a weight until now, yet the roll does not fall back on it: the whole roll
    // yields nothing.
    table.Drops[0].Pickups.push_back(Candidate("Health", 1.0f));
    table.Drops.push_back(table.Drops[0]);  // and a roll added after it has none at all
    table.DropPickup(0.0f, 0.0f, 0.0f, 0.0f, hero);
    EXPECT_TRUE(pickups->dropped.empty());
}

}  // namespace
