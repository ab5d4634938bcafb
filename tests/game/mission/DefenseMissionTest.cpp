#include "game/mission/DefenseMission.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/DefenseSpawnEvent.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Vector2;

// A walker that keeps where it was spawned, whom it goes for and where a wave told it to retry.
class WaveWalker : public engine::Cloneable<WaveWalker, EnemyBaseClass> {
public:
    struct Spawn {
        Vector2 at;
        PlayableChar* target = nullptr;
        Vector2 retryCenter;
        float retryRadius = -1.0f;
    };
    bool FrameUpdate(float inDt, bool&, bool&, bool&) override { return BaseUpdate(inDt); }
    void Init(Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        EnemyBaseClass::Init(position, target, uniqueId);
        spawns.push_back({position, target, {}, -1.0f});
    }
    void SetSpawnRetryParams(Vector2 center, float radius) override {
        spawns.back().retryCenter = center;
        spawns.back().retryRadius = radius;
    }

    static inline std::vector<Spawn> spawns;
};

// The pickups left on the map, as the test sets them.
class PickupsOnMap : public engine::Cloneable<PickupsOnMap, PickupManager> {
public:
    int32_t NumPickupsActive() const override { return active; }
    int32_t active = 0;
};

// The mission event scene with "Walker" enemies (hit radius 0.1), a current map 12 units wide
// and a view whose top edge is at y = 4.
class DefenseWaveTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        WaveWalker::spawns.clear();
        Type<WaveWalker>("Walker", 32);
        Build();
        maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
        auto* map = engine::Object::Create("Map")->AddComponent<MapBase>();
        map->TopLeftBoundary = Vector2(-6.0f, 10000.0f);
        map->BottomRightBoundary = Vector2(6.0f, -10000.0f);
        maps->CurMap = map;
        wave.EnemyType = "Walker";
    }
    void Start(float lateness = 0.0f) {
        wave.Init(10.0f);
        ASSERT_TRUE(wave.ResetObj(lateness));
    }
    // Steps the wave until it finishes (at most 40 frames of 0.25 s); the live walkers after each.
    std::vector<int32_t> AliveUntilFinished() {
        std::vector<int32_t> counts;
        for (int i = 0; i < 40; ++i) {
            const bool finished = Step(wave);
            counts.push_back(Alive("Walker"));
            if (finished) break;
        }
        return counts;
    }

    MapManager* maps = nullptr;
    DefenseSpawnEvent wave;
};

TEST_F(DefenseWaveTest, AWaveOfTwentyFiveComesTenTenAndFiveAtItsClumpWithRetryParams) {
    wave.NumEnemies = 25;
    wave.MaxRadiusForClump = 2.0f;
    Start();
    EXPECT_EQ(AliveUntilFinished(), (std::vector<int32_t>{10, 20, 25}));
    const Vector2 centre(0.0f, 5.0f);  // half the clump's radius above the view
    EXPECT_EQ(wave.spawnPos, centre);
    ASSERT_EQ(WaveWalker::spawns.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        const WaveWalker::Spawn& spawn = WaveWalker::spawns[i];
        EXPECT_EQ(spawn.at, centre + wave.clusterOffsets[i]) << i;
        EXPECT_EQ(spawn.target, hero) << i;
        EXPECT_EQ(spawn.retryCenter, centre) << i;
        EXPECT_EQ(spawn.retryRadius, 2.0f) << i;
    }
}

// Places that find no free enemy are used up all the same, so a short pool cannot stall a wave.
TEST_F(DefenseWaveTest, AWaveLargerThanThePoolFinishesWithWhatCame) {
    wave.NumEnemies = 40;
    Start();
    EXPECT_EQ(AliveUntilFinished(), (std::vector<int32_t>{10, 20, 30, 32}));
    EXPECT_EQ(WaveWalker::spawns.size(), 32u);
}

TEST_F(DefenseWaveTest, TheClumpCentreFollowsTheViewAndStaysInsideTheMap) {
    struct Case {
        Vector2 range;
        float minX, maxX;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f, 0.0f},        // the middle of the map
        {{10.0f, 10.0f}, 5.5f, 5.5f},      // pulled in by the clump's radius
        {{-10.0f, -10.0f}, -5.5f, -5.5f},
        {{1.0f, 2.0f}, 1.0f, 2.0f},        // drawn from the range
    };
    wave.MaxRadiusForClump = 0.5f;
    view->MoveTo(0.0f, 3.0f);
    for (const Case& c : cases) {
        wave.ClumpCenterRangeX = c.range;
        Start();
        EXPECT_GE(wave.spawnPos.x, c.minX) << c.range.x;
        EXPECT_LE(wave.spawnPos.x, c.maxX) << c.range.x;
        EXPECT_FLOAT_EQ(wave.spawnPos.y, 7.25f) << c.range.x;
    }
}

TEST_F(DefenseWaveTest, ClumpPlacesKeepTwoEnemyWidthsApartUnlessTheClumpIsTooSmall) {
    wave.NumEnemies = 6;
    wave.MaxRadiusForClump = 3.0f;
    Start();
    EXPECT_FLOAT_EQ(wave.fEnemyWidth, 0.2f);
    ASSERT_EQ(wave.clusterOffsets.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_LE(wave.clusterOffsets[i].magnitude(), 3.0f + 1e-5f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Vector2::Distance(wave.clusterOffsets[i], wave.clusterOffsets[j]), 0.4f) << i << "," << j;
    }
    // no room at all: every enemy still gets its place, on the centre
    wave.MaxRadiusForClump = 0.0f;
    Start();
    EXPECT_EQ(wave.clusterOffsets, std::vector<Vector2>(6, Vector2(0.0f, 0.0f)));
}

// A repeating wave comes once at its start and once per repeat, though it counts one wave fewer;
// a late start still brings the first wave in full and only drops the repeats it missed.
TEST_F(DefenseWaveTest, RepeatsComeEveryCooldownAndALateStartDropsOnlyMissedRepeats) {
    wave.NumEnemies = 3;
    wave.RepeatingEvent = true;
    wave.NumberOfTimesToRepeat = 2;
    wave.Cooldown = 1.0f;
    Start();
    EXPECT_EQ(wave.NumEnemiesGenerated(), 6);
    EXPECT_EQ(AliveUntilFinished(), (std::vector<int32_t>{3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 9}));

    struct Late {
        float lateness;
        int32_t total;
    };
    for (const Late& c : {Late{1.0f, 6}, Late{1.5f, 3}, Late{5.0f, 3}}) {
        manager->RemoveAllEnemies(true);
        Start(c.lateness);
        EXPECT_EQ(AliveUntilFinished().back(), c.total) << c.lateness;
    }
}

TEST_F(DefenseWaveTest, ANewWaveIsACheckpoint) { EXPECT_TRUE(DefenseSpawnEvent().IsCheckpointEvent); }

// ---- the mission ----

// The wave scene with a defense scene manager, a base of 100 health, pickups the test places
// and a gun on the hero, and a defense mission as the current one.
class DefenseMissionTest : public DefenseWaveTest {
protected:
    void SetUp() override {
        DefenseWaveTest::SetUp();
        DefenseSceneManager::ResetForTests();
        scene = engine::Object::Create("Defense")->AddComponent<DefenseSceneManager>();
        base = engine::Object::Create("Base")->AddComponent<MapDefense>();
        base->SetBaseHealth(100.0f);
        DefenseSceneManager::TheMap = base;
        onMap = engine::Object::Create("Pickups on map")->AddComponent<PickupsOnMap>();
        PickupManager::Instance = onMap;
        gun = GiveWeapon(*hero, "Gun", {0.0f}, 0);
        gun->CurActiveWeaponLevel = gun->UpgradeTree.front();
        MissionManager::CurMission = &mission;
    }
    void TearDown() override {
        DefenseSceneManager::ResetForTests();
        DefenseWaveTest::TearDown();
    }
    void Begin() {
        mission.Init();
        mission.ResetObj();
    }
    // One mission frame of 0.5 s; true when the mission ended.
    bool Frame() { return mission.FrameUpdate(0.5f, victory, lossWasTimer); }
    void SpawnWalker() { manager->SpawnEnemyAt(Hash32::Compute("Walker"), Vector2(0.0f, 2.0f), hero, UniqueID::Get()); }
    bool WeaponsPaused() const { return gun->CurActiveWeaponLevel->WeaponPaused; }

    DefenseMission mission;
    DefenseSceneManager* scene = nullptr;
    MapDefense* base = nullptr;
    PickupsOnMap* onMap = nullptr;
    std::shared_ptr<WeaponAbility> gun;
    bool victory = false;
    bool lossWasTimer = false;
};

TEST_F(DefenseMissionTest, ResultsWaitForTheEndSignalTheLastEnemyAndTheLastPickup) {
    struct Case {
        const char* name;
        bool signalled, enemyAlive, pickupLeft;
    };
    const Case cases[] = {
        {"all met", true, false, false},
        {"no end signal", false, false, false},
        {"an enemy alive", true, true, false},
        {"a pickup left", true, false, true},
    };
    for (const Case& c : cases) {
        manager->RemoveAllEnemies(true);
        gun->CurActiveWeaponLevel->WeaponPaused = false;
        Begin();
        if (c.signalled) mission.EndMissionSignal();
        if (c.enemyAlive) SpawnWalker();
        onMap->active = c.pickupLeft ? 1 : 0;
        EXPECT_FALSE(Frame()) << c.name;
        EXPECT_FALSE(Frame()) << c.name;
        const bool started = c.signalled && !c.enemyAlive && !c.pickupLeft;
        EXPECT_EQ(mission.bResultsStarted, started) << c.name;
        EXPECT_EQ(mission.bEnemyProjsRemoved, c.signalled && !c.enemyAlive) << c.name;
        EXPECT_EQ(WeaponsPaused(), started) << c.name;
        EXPECT_FALSE(victory) << c.name;
    }
}

// The last enemy dies while a pickup is still out: the enemy rounds go at once, the results only
// once it is collected, and the win only when the scene has played them. The clock runs on.
TEST_F(DefenseMissionTest, TheWinComesAtTheEndOfTheResultsPresentation) {
    Begin();
    SpawnWalker();
    onMap->active = 1;
    mission.EndMissionSignal();
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(mission.bEnemyProjsRemoved);

    manager->RemoveAllEnemies(true);
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(mission.bEnemyProjsRemoved);
    EXPECT_FALSE(mission.bResultsStarted);

    onMap->active = 0;
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(mission.bResultsStarted);
    EXPECT_TRUE(WeaponsPaused());
    EXPECT_EQ(scene->NumStarsEarned, 3);  // the presentation began with the base unharmed

    EXPECT_FALSE(Frame());
    scene->ResultPresentationFinished = true;
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(victory);
    EXPECT_FALSE(lossWasTimer);
    EXPECT_FLOAT_EQ(mission.CurMissionTime, 2.0f);
}

// The base's fall is tested first: it is a loss even once the results have played.
TEST_F(DefenseMissionTest, TheBaseFallingToZeroIsALossAtAnyStage) {
    struct Case {
        const char* name;
        float damage;
        bool resultsPlayed;
        bool lost;
    };
    for (const Case& c : {Case{"one point left", 99.0f, false, false}, Case{"mid-fight", 100.0f, false, true},
                          Case{"overkill", 150.0f, false, true}, Case{"results played", 100.0f, true, true}}) {
        base->SetBaseHealth(100.0f);
        gun->CurActiveWeaponLevel->WeaponPaused = false;
        scene->ResultPresentationFinished = c.resultsPlayed;
        victory = lossWasTimer = false;
        Begin();
        base->BaseTakeDamage(c.damage);
        EXPECT_EQ(Frame(), c.lost) << c.name;
        EXPECT_FALSE(victory) << c.name;
        EXPECT_FALSE(lossWasTimer) << c.name;
        EXPECT_EQ(WeaponsPaused(), c.lost) << c.name;
    }
}

// Waves start by the mission clock; the timer running out ends nothing, and a reset starts the
// timeline again.
TEST_F(DefenseMissionTest, WavesFollowTheMissionClockAndTheTimerNeverEndsTheMission) {
    auto first = std::make_shared<DefenseSpawnEvent>();
    first->EnemyType = "Walker";
    first->NumEnemies = 2;
    auto second = std::make_shared<DefenseSpawnEvent>(*first);
    second->NumEnemies = 3;
    mission.EventList.Events = {{1.0f, 1.0f, first, nullptr}, {3.0f, 2.0f, second, nullptr}};
    Begin();
    EXPECT_FLOAT_EQ(mission.TotalMissionDuration, 5.0f);
    std::vector<int32_t> alive;
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Frame()) << i;
        alive.push_back(Alive("Walker"));
    }
    EXPECT_EQ(alive, (std::vector<int32_t>{0, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_FLOAT_EQ(mission.GetSurviveTimeLeft(), 0.0f);

    manager->RemoveAllEnemies(true);
    mission.ResetObj();
    EXPECT_FLOAT_EQ(mission.GetSurviveTimeLeft(), 5.0f);
    Frame();
    Frame();
    EXPECT_EQ(Alive("Walker"), 2);
}

}  // namespace
