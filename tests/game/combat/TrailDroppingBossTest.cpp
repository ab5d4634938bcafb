/*
 * Checks a boss that leaves ordnance behind as it moves, with drops governed by distance travelled
 * rather than time. The scene's ordnance object records requests and spawns, so the tests read
 * what was asked for and where it was placed. The type is configured before Make, which triggers
 * the request for the ordnance.
 */
#include "game/combat/TrailDroppingBoss.h"

#include <gtest/gtest.h>

#include "tests/game/combat/BossTestScene.h"

namespace {

using engine::Vector2;

class TrailDroppingBossTest : public BossTestScene {
protected:
    void SetUp() override {
        BossTestScene::SetUp();
        boss = BossType<TrailDroppingBoss>("Trail");
        boss->TrailOrdnanceToDrop = "Acid";
    }
    TrailDroppingBoss* boss = nullptr;
};

TEST_F(TrailDroppingBossTest, AskForItsOrdnanceAtCreationAndDropsNothingStandingStill) {
    boss->Speed = 0.0f;
    Make();
    ASSERT_EQ(ordnance->requests.size(), 1u);
    EXPECT_EQ(ordnance->requests[0].type, Hash32::Compute("Acid"));
    EXPECT_EQ(ordnance->requests[0].size, 1);
    EXPECT_TRUE(ordnance->requests[0].enemy);
    TrailDroppingBoss* b = Appeared<TrailDroppingBoss>("Trail", {3.0f, 0.0f});
    // 25 seconds without movement: time alone must not cause a drop, and the distance drawn at the
    // start stays within its range of 1 to 2.
    for (int i = 0; i < 100; ++i) Frame(0.25f);
    EXPECT_TRUE(ordnance->spawned.empty());
    EXPECT_GE(b->DistToNextDrop(), 1.0f);
    EXPECT_LE(b->DistToNextDrop(), 2.0f);
}

struct TrailCase {
    float chance;
    bool drops;
};

class TrailDrops : public TrailDroppingBossTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailDrops, AfterEachStretchOfTheRangeItDropsWithTheChance) {
    // Equal ends make the stretch exactly one unit, so the frame of the drop can be predicted.
    boss->DistanceRangeBetweenDrops = {1.0f, 1.0f};
    boss->PercentChanceOfDrop = GetParam().chance;
    boss->Speed = 0.05f;
    Make();
    // Nine units apart, so the boss can travel a full unit without reaching the hero.
    PlaceHero({-4.5f, 0.0f});
    TrailDroppingBoss* b = Appeared<TrailDroppingBoss>("Trail", {4.5f, 0.0f});
    float travelled = 0.0f;
    // Adds up the real movement per frame and stops on the first frame that completes one unit.
    // The cap of 40 frames ends the loop if the boss hardly moves, and the assert after it then
    // fails.
    for (int frame = 0; frame < 40 && travelled < 1.0f; ++frame) {
        const Vector2 before = b->Pos;
        // Looked at before each step, so a drop that comes too early is caught.
        ASSERT_TRUE(ordnance->spawned.empty());
        Frame(0.25f);
        travelled += (b->Pos - before).magnitude();
    }
    ASSERT_GE(travelled, 1.0f);
    if (!GetParam().drops) {
        EXPECT_TRUE(ordnance->spawned.empty());
        return;
    }
    ASSERT_EQ(ordnance->spawned.size(), 1u);
    // The drop lies where the boss stands at the end of that frame and points the way it is
    // heading.
    EXPECT_EQ(ordnance->spawned[0].position, b->Pos);
    EXPECT_EQ(ordnance->spawned[0].direction, b->DirVec);
    EXPECT_EQ(ordnance->spawned[0].type, Hash32::Compute("Acid"));
    EXPECT_EQ(ordnance->spawned[0].owner, b);
    // The drop starts a new stretch at its full length.
    EXPECT_FLOAT_EQ(b->DistToNextDrop(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, TrailDrops, ::testing::Values(TrailCase{1.0f, true}, TrailCase{0.0f, false}));

}  // namespace
