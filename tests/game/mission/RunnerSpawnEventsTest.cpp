/*
 * Checks the mission events that put things into a runner level: clumps of enemies, single and
 * grouped destructible objects, and the mission end with its finish line. A test fills in an
 * event's public fields, calls Init if the event needs derived values, then ResetObj, whose result
 * says whether the event still has to be stepped. Step then drives it until it returns true.
 * Results are read from the event's fields and from shared state: EventEnemy::spawnedAt, the
 * current map and the current mission.
 */
#include "game/mission/RunnerSpawnEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/DestructibleObjSpawnEvent.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionEndEvent.h"
#include "game/mission/MultiDestructibleObjSpawnEvent.h"
#include "game/mission/RunnerMission.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Vector2;

// Runner events under the camera at the origin (3 units sideways, 4 up and down): the spawn line
// is at y = 5. The map lets the squad go from x = -2 to 2.
class RunnerSpawnEventsTest : public MissionEventScene {
protected:
    // The base scene comes first because Enemy and Build work on it. MapManager has to exist
    // before a test calls UseMap, which goes through its Instance.
    void SetUp() override {
        MissionEventScene::SetUp();
        Enemy("Zombie", 64);
        Build();
        engine::Object::Create("Maps")->AddComponent<MapManager>();
    }
    void TearDown() override {
        DestructibleObjManager::ResetForTests();
        MissionEventScene::TearDown();
    }
    // Replaces the current map, so a test can call it twice to change kind. The top-left corner
    // has the smaller x and the larger y, which gives limits of -2 to 2 across.
    template <class T = MapBase>
    T* UseMap() {
        auto* map = engine::Object::Create("Map")->AddComponent<T>();
        map->TopLeftBoundary = {-2.0f, 100.0f};
        map->BottomRightBoundary = {2.0f, -100.0f};
        MapManager::Instance->CurMap = map;
        return map;
    }
    // Init has already run on the returned clump. A test that then changes the repeat fields calls
    // Init again, whereas the centre fields are picked up by ResetObj.
    RunnerSpawnEvent Clump(int32_t count) {
        RunnerSpawnEvent clump;
        clump.EnemyType = "Zombie";
        clump.NumEnemies = count;
        clump.Init(10.0f);
        return clump;
    }
    // Which quarter turn (0-3) an offset points into, counter-clockwise from +x.
    static int Quarter(Vector2 v) {
        // atan2 gives -pi to pi, so a negative angle gets a full turn added: (0, -1) goes from
        // -pi/2 to 3pi/2, quarter 3. The remainder keeps an angle that rounds up to a full turn in
        // quarter 0.
        float a = std::atan2(v.y, v.x);
        if (a < 0.0f) a += 2.0f * engine::Mathf::PI;
        return static_cast<int>(a / (engine::Mathf::PI / 2.0f)) % 4;
    }
};

TEST_F(RunnerSpawnEventsTest, AClumpOfTwentyFiveAppearsOverThreeFramesRoundItsCentre) {
    RunnerSpawnEvent clump = Clump(25);
    ASSERT_TRUE(clump.ResetObj(0.0f));
    std::vector<size_t> perFrame;
    std::vector<bool> ended;
    for (int i = 0; i < 3; ++i) {
        const size_t before = EventEnemy::spawnedAt.size();
        ended.push_back(Step(clump));
        perFrame.push_back(EventEnemy::spawnedAt.size() - before);
    }
    // At most ten enemies appear per step, so 25 splits into 10, 10 and 5, and the event ends in
    // the same step as the last five.
    EXPECT_EQ(perFrame, (std::vector<size_t>{10, 10, 5}));
    EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
    for (const Vector2& at : EventEnemy::spawnedAt) EXPECT_LE((at - Vector2(0.0f, 5.0f)).magnitude(), 2.0001f);
    EXPECT_EQ(clump.NumEnemiesGenerated(), 25);
}

TEST_F(RunnerSpawnEventsTest, TheOffsetsGoRoundTheCentreAQuarterTurnAtATime) {
    const RunnerSpawnEvent clump = Clump(8);
    ASSERT_EQ(clump.clusterOffsets.size(), 8u);
    std::vector<int> quarters;
    for (Vector2 offset : clump.clusterOffsets) quarters.push_back(Quarter(offset));
    // Eight offsets put two in each quarter; the first and last both fall in quarter 0.
    EXPECT_EQ(quarters, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
    // Three fit in a quarter of radius 2 at a width of 0.2 (0.4 apart): none crowds another.
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE((clump.clusterOffsets[i] - clump.clusterOffsets[j]).magnitude(), 0.4f) << i << "," << j;
}

TEST_F(RunnerSpawnEventsTest, ARepeatingClumpSpawnsOneMoreTimeThanItsRepeats) {
    RunnerSpawnEvent clump = Clump(3);
    clump.RepeatingEvent = true;
    clump.NumberOfTimesToRepeat = 2;
    clump.Cooldown = 1.0f;
    // Run again so that the repeat fields set above count. The reported number is 3 x 2 = 6, while
    // stepping spawns the first clump as well: 3 x 3 = 9.
    clump.Init(10.0f);
    EXPECT_EQ(clump.NumEnemiesGenerated(), 6);
    EXPECT_FLOAT_EQ(clump.GetEventDuration(), 0.0f);
    ASSERT_TRUE(clump.ResetObj(0.0f));
    // Counts the steps that return false; the final one is left out, so 11 steps give 10. The
    // limit of 100 stops the loop if the event never ends.
    int frames = 0;
    while (!Step(clump, 1, 0.25f) && frames < 100) ++frames;
    EXPECT_EQ(EventEnemy::spawnedAt.size(), 9u);
    EXPECT_EQ(frames, 10);  // a clump, then two of (4 frames of cooldown, a clump)
}

TEST_F(RunnerSpawnEventsTest, TheClumpCentreIsKeptInsideTheMap) {
    UseMap();
    RunnerSpawnEvent clump = Clump(1);
    clump.MaxRadiusForClump = 0.5f;
    // Equal ends leave nothing to chance. The centre at 6 is pulled back to 2 - 0.5 = 1.5, so the
    // whole radius stays inside the right edge.
    clump.ClumpCenterRangeX = {6.0f, 6.0f};
    clump.ResetObj(0.0f);
    EXPECT_EQ(clump.spawnPos, Vector2(1.5f, 5.0f));
}

TEST_F(RunnerSpawnEventsTest, ObstaclesArePlacedOnTheSpawnLineInsideTheMap) {
    UseMap();
    DestructibleObjManager::Instance = engine::Object::Create("Destructibles")->AddComponent<DestructibleObjManager>();
    DestructibleObjSpawnEvent one;
    one.Type = "Rock";
    // The whole range lies beyond the right edge, so whichever x is drawn ends up at 2.
    one.RangePosX = {3.0f, 5.0f};
    one.Init(2.0f);
    EXPECT_FALSE(one.ResetObj(0.0f));
    EXPECT_EQ(one.spawnPos, Vector2(2.0f, 5.0f));
    EXPECT_FLOAT_EQ(one.GetEventDuration(), 2.0f);

    MultiDestructibleObjSpawnEvent row;
    // The pairs here are a position, not a range: x, then height above the spawn line. spawnPos
    // keeps the last object placed, so the barrel gives x = -9 held to -2 and y = 5 + 1.5.
    row.Objects = {{"Rock", {-1.0f, 0.0f}}, {"Barrel", {-9.0f, 1.5f}}};
    row.Init(2.0f);
    EXPECT_EQ(row.ObjTypeHashes, (std::vector<Hash32>{Hash32::Compute("Rock"), Hash32::Compute("Barrel")}));
    EXPECT_FALSE(row.ResetObj(0.0f));
    EXPECT_EQ(row.spawnPos, Vector2(-2.0f, 6.5f));
    EXPECT_FLOAT_EQ(row.GetEventDuration(), 0.0f);
    EXPECT_TRUE(one.IsCheckpointEvent && row.IsCheckpointEvent && RunnerSpawnEvent().IsCheckpointEvent);
}

TEST_F(RunnerSpawnEventsTest, OnARunnerMapTheEndBringsTheFinishLineAndWaitsForTheSquad) {
    auto* map = UseMap<MapRunner>();
    map->FinishLineTrans = engine::Object::Create("Finish")->transform();
    map->FinishLineTrans->SetPosition({0.0f, 50.0f, 0.0f});
    // Made after the finish line has been moved, since moving the parent later would carry the
    // child along. It sits 1.5 below its parent, the distance used for the expected height.
    map->FinishLineBottomTrans = engine::Object::Create("Finish bottom", map->FinishLineTrans)->transform();
    map->FinishLineBottomTrans->SetPosition({0.0f, 48.5f, 0.0f});
    RunnerMission runner;
    MissionManager::CurMission = &runner;
    auto weapon = GiveWeapon(*hero, "Gun", {0.0f}, 0);
    weapon->CurActiveWeaponLevel = weapon->UpgradeTree[0];

    MissionEndEvent end;
    end.Init(0.0f);
    EXPECT_TRUE(end.ResetObj(0.0f));
    EXPECT_FLOAT_EQ(map->FinishLineTrans->position().y, 5.5f);  // 0 + 4 + 1.5
    EXPECT_TRUE(runner.WaitingForMissionEnd);
    EXPECT_TRUE(weapon->UpgradeTree[0]->WeaponPaused);
    // Time alone does not finish the event on a runner map; only the mission's end signal does.
    EXPECT_FALSE(Step(end, 5));
    runner.EndMissionSignal();
    EXPECT_TRUE(Step(end));
    EXPECT_FLOAT_EQ(end.GetEventDuration(), 0.0f);
}

// A mission kind that counts the end signals it gets.
class SignalledMission : public GameMissionBase {
public:
    void EndMissionSignal() override { ++signals; }
    int signals = 0;
};

TEST_F(RunnerSpawnEventsTest, ElsewhereTheEndIsOneShotAndOnlyADefenseMapIsSignalled) {
    SignalledMission mission;
    MissionManager::CurMission = &mission;
    MissionEndEvent end;
    UseMap();
    EXPECT_FALSE(end.ResetObj(0.0f));
    EXPECT_EQ(mission.signals, 0);
    // The same event now meets a defense map, and the count goes from 0 to 1.
    UseMap<MapDefense>();
    EXPECT_FALSE(end.ResetObj(0.0f));
    EXPECT_EQ(mission.signals, 1);
}

}  // namespace
