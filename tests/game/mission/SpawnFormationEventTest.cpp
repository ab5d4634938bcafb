#include "game/mission/SpawnFormationEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "game/mission/MapBase.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;
using Pattern = SpawnFormationEvent::PatternType;

constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

// A map that would have to move every point right of x = 2 back into the play area.
class NarrowMap : public engine::Cloneable<NarrowMap, MapBase> {
public:
    bool CheckSpawnLocation(Vector2 offset, Vector2& outOffset, bool& valid) const override {
        valid = true;
        outOffset = offset;
        if (offset.x <= 2.0f) return false;
        outOffset.x = -offset.x;
        return true;
    }
};

// Formations of zombies round the camera at the origin, 3 units wide and 4 high each way; the
// distance and angle variances are 1, so the shapes are exact.
class SpawnFormationEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        Enemy("Zombie", 16);
        Build();
        formation.name = "Wave";
        formation.EnemyTypeName = "Zombie";
        formation.AngleVariance = {1.0f, 1.0f};
    }
    void Spawn(float late = 0.0f) {
        formation.Init(0.0f);
        EXPECT_FALSE(formation.ResetObj(late));
    }
    // Clockwise from north, in [0, 2π).
    static float Bearing(Vector2 v) {
        const float a = std::atan2(v.x, v.y);
        return a < 0.0f ? a + kTwoPi : a;
    }

    SpawnFormationEvent formation;
};

// Every enemy on the ellipse of 1.2 half widths and 1.5 half heights, a fifth of a turn apart.
TEST_F(SpawnFormationEventTest, RadialSpreadsTheGroupEvenlyRoundTheView) {
    formation.NumEnemies = 5;
    Spawn();
    const auto& at = EventEnemy::spawnedAt;
    ASSERT_EQ(at.size(), 5u);
    for (size_t i = 0; i < at.size(); ++i) {
        const Vector2 unit(at[i].x / 3.6f, at[i].y / 6.0f);
        EXPECT_NEAR(unit.magnitude(), 1.0f, 1e-4f) << i;
        if (i == 0) continue;
        const float turn = std::fmod(Bearing(unit) - Bearing({at[i - 1].x / 3.6f, at[i - 1].y / 6.0f}) + kTwoPi, kTwoPi);
        EXPECT_NEAR(turn, kTwoPi / 5.0f, 1e-4f) << i;
    }
}

// An arc of three centred on east, 4 degrees apart, at 1.5 half extents.
TEST_F(SpawnFormationEventTest, ArcCentresOnTheFormationAngleInFourDegreeSteps) {
    formation.Pattern = Pattern::Directional;
    formation.NumEnemies = 3;
    formation.FormationAngle = 90.0f;
    Spawn();
    ASSERT_EQ(EventEnemy::spawnedAt.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const float theta = (90.0f + 4.0f * static_cast<float>(i - 1)) * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(EventEnemy::spawnedAt[size_t(i)].x, std::sin(theta) * 4.5f, 1e-4f) << i;
        EXPECT_NEAR(EventEnemy::spawnedAt[size_t(i)].y, std::cos(theta) * 6.0f, 1e-4f) << i;
    }
}

// A clump of four round a centre due north at 1.5 half heights, each at the clump's size from it.
TEST_F(SpawnFormationEventTest, ClumpGathersTheGroupRoundOnePointAtTheFormationAngle) {
    formation.Pattern = Pattern::Directional;
    formation.FormationType = SpawnFormationEvent::DirectionalFormationType::Clump;
    formation.NumEnemies = 4;
    formation.FormationSizeRange = {0.5f, 0.5f};
    Spawn();
    ASSERT_EQ(EventEnemy::spawnedAt.size(), 4u);
    for (const Vector2& at : EventEnemy::spawnedAt) EXPECT_NEAR((at - Vector2(0.0f, 6.0f)).magnitude(), 0.5f, 1e-4f);
}

// A point the map would mirror into the play area is left out; the rest of the arc spawns.
TEST_F(SpawnFormationEventTest, APointTheMapWouldMoveIsNotSpawned) {
    engine::Object::Create("Maps")->AddComponent<MapManager>();
    MapManager::Instance->CurMap = engine::Object::Create("Map")->AddComponent<NarrowMap>();
    formation.Pattern = Pattern::Directional;
    formation.NumEnemies = 3;
    formation.FormationAngle = 30.0f;  // x = 4.5 sin θ: 1.98, 2.25, 2.51
    Spawn();
    ASSERT_EQ(EventEnemy::spawnedAt.size(), 1u);
    EXPECT_LT(EventEnemy::spawnedAt[0].x, 2.0f);
}

class FormationLateness : public SpawnFormationEventTest, public ::testing::WithParamInterface<float> {};

// A formation due 0.25 s or more ago (a resumed mission) is skipped.
TEST_P(FormationLateness, OnlyAStartLessThanAQuarterSecondLateSpawns) {
    const float late = GetParam();
    formation.NumEnemies = 2;
    Spawn(late);
    EXPECT_EQ(Alive("Zombie"), late < 0.25f ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FormationLateness, ::testing::Values(0.0f, 0.2499f, 0.25f, 3.0f));

class SweepPatterns : public SpawnFormationEventTest, public ::testing::WithParamInterface<std::pair<Pattern, std::string>> {};

TEST_P(SweepPatterns, LogThatTheyAreNoLongerSupportedAndSpawnNothing) {
    LogCapture log;
    formation.Pattern = GetParam().first;
    formation.NumEnemies = 3;
    Spawn();
    EXPECT_EQ(Alive("Zombie"), 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Spawn pattern " + GetParam().second +
                                                     " of mission event Wave is no longer supported; convert it to a "
                                                     "supported pattern in the designer tools."});
}

INSTANTIATE_TEST_SUITE_P(Table, SweepPatterns, ::testing::Values(
    std::pair{Pattern::SweepFromLeft, std::string("SweepFromLeft")},
    std::pair{Pattern::SweepFromRight, std::string("SweepFromRight")},
    std::pair{Pattern::SweepFromTop, std::string("SweepFromTop")},
    std::pair{Pattern::SweepFromBottom, std::string("SweepFromBottom")},
    std::pair{Pattern::SweepFromTL, std::string("SweepFromTL")},
    std::pair{Pattern::SweepFromTR, std::string("SweepFromTR")},
    std::pair{Pattern::SweepFromBR, std::string("SweepFromBR")},
    std::pair{Pattern::SweepFromBL, std::string("SweepFromBL")}));

TEST_F(SpawnFormationEventTest, AnUnknownTypeLogsOnceAndStopsTheFormation) {
    LogCapture log;
    formation.EnemyTypeName = "Ghost";
    formation.NumEnemies = 3;
    Spawn();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Enemy type Ghost is not in mission list (mission event Wave."});
}

// A repeating formation spawns nothing at its start and the whole group at every repeat.
TEST_F(SpawnFormationEventTest, ARepeatingFormationSpawnsAtEachRepeat) {
    formation.RepeatingEvent = true;
    formation.NumberOfTimesToRepeat = 2;
    formation.Cooldown = 1.0f;
    formation.NumEnemies = 2;
    formation.Init(0.0f);
    ASSERT_TRUE(formation.ResetObj(0.0f));
    EXPECT_EQ(Alive("Zombie"), 0);
    EXPECT_FALSE(Step(formation, 4));
    EXPECT_EQ(Alive("Zombie"), 2);
    EXPECT_TRUE(Step(formation, 4));
    EXPECT_EQ(Alive("Zombie"), 4);
}

}  // namespace
