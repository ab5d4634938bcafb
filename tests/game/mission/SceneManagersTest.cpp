/*
 * Pins down how the scene managers of the regular, runner, defense and arena modes drive the
 * managers below them, and what they work out themselves, such as opening gems, stars, glow
 * buffers and arena hits. Doubles stand in for the lower managers and write a line to one shared
 * call list, which the tests compare with an exact sequence. The fixture builds the doubles, a
 * Make function wires them into a real scene manager, and the test then calls Init, FrameUpdate
 * and LateFrameUpdate in that order. Managers are reached through static instances, so these are
 * reset before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/mission/SpawnFactoryManager.h"
#include "game/mission/TimedMissionAlert.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/KOIcon.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/VFXManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using Strings = std::vector<std::string>;

// What the scene's managers were asked to do, in order.
Strings& Calls() {
    // A single list for all doubles, because the order between different managers is what the
    // tests compare. It outlives a test, so the fixture's Reset empties it.
    static Strings calls;
    return calls;
}
void Record(std::string what) { Calls().push_back(std::move(what)); }

// The overrides do not call the base, so only the request is noted and no mission logic runs.
// Kills go into their own list because the test needs the type, not the order.
class MissionDouble : public engine::Cloneable<MissionDouble, MissionManager> {
public:
    void Init() override { Record("Mission.Init"); }
    void ResetObj() override { Record("Mission.Reset"); }
    void StartMission() override { Record("Mission.Start"); }
    void FrameUpdate(float) override { Record("Mission.Frame"); }
    void EnemyKilled(Hash32 type) override { killed.push_back(type); }
    std::vector<Hash32> killed;
};

class EnemiesDouble : public engine::Cloneable<EnemiesDouble, EnemyManager> {
public:
    void Init() override { Record("Enemies.Init"); }
    void ResetObj() override { Record("Enemies.Reset"); }
    void FrameUpdate(float) override { Record("Enemies.Frame"); }
    void LateFrameUpdate() override { Record("Enemies.Late"); }
};

// Keeps only the arguments of Spawn that the tests look at.
struct SpawnedPickup {
    float x, y;
    Hash32 type;
    bool inertia;
};

class PickupsDouble : public engine::Cloneable<PickupsDouble, PickupManager> {
public:
    void Init() override { Record("Pickups.Init"); }
    void ResetObj() override { Record("Pickups.Reset"); }
    void FrameUpdate(float) override { Record("Pickups.Frame"); }
    void LateFrameUpdate() override { Record("Pickups.Late"); }
    // Spawns are kept out of the call list; otherwise the ten opening gems would show up in the
    // expected sequences of the regular mission.
    void Spawn(float x, float y, const Hash32& type, bool inertia, float, float, protos::ProtoCharacterId,
               GameMaterial::MatType, float, PlayableChar*) override {
        spawned.push_back({x, y, type, inertia});
    }
    void AutoVacuumGear() override { Record("Pickups.AutoVacuum"); }
    std::vector<SpawnedPickup> spawned;
};

// Only the reset and the two frame steps are replaced. RegisterOrdnance stays the real one, and
// the arena damage test depends on it to bring its rounds into play.
class OrdnanceDouble : public engine::Cloneable<OrdnanceDouble, OrdnanceManager> {
public:
    void ResetObj() override { Record("Ordnance.Reset"); }
    void FrameUpdate(float) override { Record("Ordnance.Frame"); }
    void LateFrameUpdate() override { Record("Ordnance.Late"); }
};

// SetupSquadForMode builds nobody and returns null, so a test that needs characters fills
// SquadChars or squads itself. closest is the answer the double gives to a search for an enemy.
class SquadsDouble : public engine::Cloneable<SquadsDouble, SquadsManager> {
public:
    PlayableChar* GetClosestEnemySquadChar(PlayableChar*) override { return closest; }
    PlayableChar* closest = nullptr;
    void ResetObj() override { Record("Squads.Reset"); }
    PlayableChar* SetupSquadForMode() override {
        Record("Squads.Setup");
        return nullptr;
    }
    void FrameUpdate(float) override { Record("Squads.Frame"); }
    void LateFrameUpdate() override { Record("Squads.Late"); }
};

class BarriersDouble : public engine::Cloneable<BarriersDouble, BarrierManager> {
public:
    void ResetObj() override { Record("Barriers.Reset"); }
    void FrameUpdate(float) override { Record("Barriers.Frame"); }
    void LateFrameUpdate() override { Record("Barriers.Late"); }
};

class FactoriesDouble : public engine::Cloneable<FactoriesDouble, SpawnFactoryManager> {
public:
    void ResetObj() override { Record("Factories.Reset"); }
    void FrameUpdate(float) override { Record("Factories.Frame"); }
};

class MapsDouble : public engine::Cloneable<MapsDouble, MapManager> {
public:
    void FrameUpdate() override { Record("Map.Frame"); }
    void LoadTilemap(const MapBase&) override { Record("Map.Load"); }
};

class HUDDouble : public engine::Cloneable<HUDDouble, GameHUD> {
public:
    void ResetObj() override { Record("HUD.Reset"); }
};

class EffectsDouble : public engine::Cloneable<EffectsDouble, VFXManager> {
public:
    void ResetObj() override { Record("Effects.Reset"); }
};

class InfoDouble : public engine::Cloneable<InfoDouble, InGameInfoManager> {
public:
    void FrameUpdate(float) override { Record("Info.Frame"); }
};

class LightsDouble : public engine::Cloneable<LightsDouble, LightingManager> {
public:
    void Init() override { Record("Lights.Init"); }
    void FrameUpdate(float) override { Record("Lights.Frame"); }
};

class GatesDouble : public engine::Cloneable<GatesDouble, RunnerGateManager> {
public:
    void Init() override { Record("Gates.Init"); }
    void FrameUpdate(float) override { Record("Gates.Frame"); }
};

class DestructiblesDouble : public engine::Cloneable<DestructiblesDouble, DestructibleObjManager> {
public:
    void Init() override { Record("Destructibles.Init"); }
    void ResetObj() override { Record("Destructibles.Reset"); }
    void FrameUpdate(float) override { Record("Destructibles.Frame"); }
    void LateFrameUpdate() override { Record("Destructibles.Late"); }
};

class AlertDouble : public engine::Cloneable<AlertDouble, TimedMissionAlert> {
public:
    void Init() override {
        Record("Alert.Init");
        // Active is what the scene manager goes by: while it is set, the mission is not stepped
        // and the alert gets its late update.
        Active = true;
    }
    void LateFrameUpdate(float) override { Record("Alert.Late"); }
};

// Notes what the star was told and plays nothing. It counts as finished only when a test sets the
// flag, which lets a test hold the results presentation open. A delay of -1 shows a star that was
// never activated.
class StarDouble : public engine::Cloneable<StarDouble, DefenseStarUI> {
public:
    void ActivateStar(bool earned, float delay) override {
        Earned = earned;
        this->delay = delay;
    }
    bool IsFinished() const override { return finished; }
    bool Earned = false;
    float delay = -1.0f;
    bool finished = false;
};

class ArenaHUDDouble : public engine::Cloneable<ArenaHUDDouble, ArenaHUD> {
public:
    void StartIntro() override { Record("ArenaHUD.Intro"); }
    // The team is part of the recorded text so that landings can be counted per side.
    void KOLanded(bool homeTeam) override { Record(homeTeam ? "ArenaHUD.KOLanded home" : "ArenaHUD.KOLanded away"); }
};

// A round that is used up by its first impact.
class RoundDouble : public engine::Cloneable<RoundDouble, OrdnanceBase> {
public:
    // Clearing ShouldProcessCollisions is what limits the round to one hit: a later collision pass
    // leaves it alone. A round whose impacts list stays empty was never told of a hit.
    void OnImpact(bool hitEnvironment) override {
        impacts.push_back(hitEnvironment);
        ShouldProcessCollisions = false;
    }
    std::vector<bool> impacts;
};

// The alert is off unless a test sets timed before Init.
class TimedMission : public GameMissionBase {
public:
    bool ShowTimedMissionAlert() const override { return timed; }
    bool timed = false;
};

template <class T>
T* Make(const char* name) {
    return Object::Create(name)->AddComponent<T>();
}

// Every manager of a mission scene as a double, and the scene root that holds the end state.
class SceneManagersTest : public EngineFixture {
protected:
    // Reset has to run before the doubles are made, as it clears the static instances through
    // which they are found. The fixed seed makes random gem positions the same in each run.
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        engine::Random::InitState(11);
        root = Make<GameManager>("GameManager");
        barriers = Make<BarriersDouble>("Barriers");
        // Barriers are reached through the scene root, not through a field of the regular scene
        // manager, so they are wired here and not in MakeGame.
        root->BarrierManager = barriers;
        mission = Make<MissionDouble>("Mission");
        // Points at a member of the fixture, so a test can change the mission's settings directly
        // and the scene manager sees them through the mission double.
        mission->CurMission = &missionAsset;
        enemies = Make<EnemiesDouble>("Enemies");
        pickups = Make<PickupsDouble>("Pickups");
        ordnance = Make<OrdnanceDouble>("Ordnance");
        squads = Make<SquadsDouble>("Squads");
        Make<FactoriesDouble>("Factories");
        maps = Make<MapsDouble>("Maps");
        Make<EffectsDouble>("Effects");
        Make<InfoDouble>("Info");
        GameHUD::Instance = Make<HUDDouble>("HUD");
        lights = Make<LightsDouble>("Lights");
        modals = Make<ModalManager>("Modals");
    }
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        Calls().clear();
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        SquadsManager::ResetForTests();
        PickupManager::ResetForTests();
        SpawnFactoryManager::ResetForTests();
        MapManager::ResetForTests();
        GameHUD::ResetForTests();
        VFXManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        RunnerSceneManager::ResetForTests();
        ArenaSceneManager::ResetForTests();
        DefenseHUD::ResetForTests();
        ArenaHUD::ResetForTests();
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
        ModalManager::ResetForTests();
    }

    // Returns the manager before Init, so a test can still change the mission, the locks or the
    // session. The alert and the tutorial object are new with each call, and the fixture's
    // pointers follow the latest one.
    GameSceneManager* MakeGame() {
        auto* game = Make<GameSceneManager>("GameSceneManager");
        game->EnemyManager = enemies;
        game->PickupManager = pickups;
        game->MissionManager = mission;
        game->TimedAlert = alert = Make<AlertDouble>("Alert");
        game->TutorialContainer = tutorial = Object::Create("Tutorial");
        root->SceneManager = game;
        return game;
    }
    // Adds gates and destructible objects, which the other modes are not given here. Like the
    // other Make functions it takes over root->SceneManager, so the last manager made is the
    // current one.
    RunnerSceneManager* MakeRunner() {
        auto* runner = Make<RunnerSceneManager>("RunnerSceneManager");
        runner->EnemyManager = enemies;
        runner->PickupManager = pickups;
        runner->MissionManager = mission;
        runner->LightingManager = lights;
        runner->GateManager = Make<GatesDouble>("Gates");
        runner->DestructibleObjManager = Make<DestructiblesDouble>("Destructibles");
        root->SceneManager = runner;
        return runner;
    }
    DefenseSceneManager* MakeDefense() {
        auto* defense = Make<DefenseSceneManager>("DefenseSceneManager");
        defense->EnemyManager = enemies;
        defense->PickupManager = pickups;
        defense->MissionManager = mission;
        defense->LightingManager = lights;
        root->SceneManager = defense;
        return defense;
    }

    // Runs `step` and returns what it asked of the managers.
    template <class Step>
    Strings CallsOf(Step step) {
        // Clearing first leaves out what earlier calls recorded. The result is a copy, so later
        // recording does not change it.
        Calls().clear();
        step();
        return Calls();
    }

    TimedMission missionAsset;
    GameManager* root = nullptr;
    BarriersDouble* barriers = nullptr;
    MissionDouble* mission = nullptr;
    EnemiesDouble* enemies = nullptr;
    PickupsDouble* pickups = nullptr;
    LightsDouble* lights = nullptr;
    SquadsDouble* squads = nullptr;
    OrdnanceDouble* ordnance = nullptr;
    MapsDouble* maps = nullptr;
    ModalManager* modals = nullptr;
    AlertDouble* alert = nullptr;
    Object* tutorial = nullptr;
};

// ---- regular missions ----

TEST_F(SceneManagersTest, GameInitialisesResetsAndShowsTheTimedAlertInItsOrder) {
    missionAsset.timed = true;
    GameSceneManager* game = MakeGame();
    // The whole sequence is compared, so an extra or missing call fails too. The Init calls of the
    // pickups, enemies and mission come before any reset, the squad is set up before the mission
    // is reset, and the alert comes last, after everything it will cover is ready.
    EXPECT_EQ(CallsOf([&] { game->Init(); }),
              (Strings{"Pickups.Init", "Enemies.Init", "Mission.Init", "Squads.Reset", "Squads.Setup", "Mission.Reset",
                       "HUD.Reset", "Enemies.Reset", "Barriers.Reset", "Mission.Start", "Ordnance.Reset",
                       "Effects.Reset", "Pickups.Reset", "Factories.Reset", "Alert.Init"}));
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Game);
}

TEST_F(SceneManagersTest, GameStepsTheMissionOnlyWhileTheTimedAlertIsHidden) {
    GameSceneManager* game = MakeGame();
    game->Init();
    // These run whether or not the alert is up. Only Mission.Frame is added in front of them while
    // it is hidden.
    const Strings managers{"Factories.Frame", "Enemies.Frame", "Barriers.Frame", "Squads.Frame",
                           "Ordnance.Frame", "Pickups.Frame", "Map.Frame"};
    Strings running{"Mission.Frame"};
    running.insert(running.end(), managers.begin(), managers.end());
    EXPECT_EQ(CallsOf([&] { game->FrameUpdate(0.02f); }), running);
    EXPECT_EQ(CallsOf([&] { game->LateFrameUpdate(); }),
              (Strings{"Squads.Late", "Enemies.Late", "Barriers.Late", "Pickups.Late", "Ordnance.Late", "Info.Frame"}));

    // Raises the alert directly, since the mission was started without one. The frame list then
    // loses Mission.Frame, and the late list gains Alert.Late just before Info.Frame.
    alert->Init();
    EXPECT_EQ(CallsOf([&] { game->FrameUpdate(0.02f); }), managers);
    EXPECT_EQ(CallsOf([&] { game->LateFrameUpdate(); }),
              (Strings{"Squads.Late", "Enemies.Late", "Barriers.Late", "Pickups.Late", "Ordnance.Late", "Alert.Late",
                       "Info.Frame"}));
}

TEST_F(SceneManagersTest, TenInitialExperienceGemsLieBetweenTheTwoDistancesOnce) {
    GameSceneManager* game = MakeGame();
    game->Init();
    game->FrameUpdate(0.02f);
    ASSERT_EQ(pickups->spawned.size(), 10u);
    for (const SpawnedPickup& p : pickups->spawned) {
        // The gems lie in a ring round the origin, so the plain length of the position is the
        // distance. The small margins allow for rounding in the square root.
        const float distance = std::sqrt(p.x * p.x + p.y * p.y);
        EXPECT_GE(distance, 0.4f - 1e-6f);
        EXPECT_LE(distance, 1.25f + 1e-6f);
        EXPECT_EQ(p.type, Hash32::Compute("XP"));
        EXPECT_FALSE(p.inertia);
    }
    // A second frame must add nothing: the gems belong to the start of the mission, not to each
    // step.
    game->FrameUpdate(0.02f);
    EXPECT_EQ(pickups->spawned.size(), 10u);
}

TEST_F(SceneManagersTest, TheTutorialSpawnsNoGemsInGroupBAndTheGuideShowsUntilCrystalsAreKnown) {
    struct Case {
        bool tutorial;
        ABTestManager::TestValue group;
        bool crystalsUnlocked;
        size_t gems;
        bool guide;
    };
    // The first case shows that the tutorial mission keeps the guide up even with crystals
    // unlocked. The last shows that group B loses its gems only in the tutorial: outside it there
    // are ten, and with crystals known there is no guide.
    for (const Case& c : {Case{true, ABTestManager::TestValue::GroupB, true, 0, true},
                          Case{true, ABTestManager::TestValue::GroupA, false, 10, true},
                          Case{false, ABTestManager::TestValue::GroupB, true, 10, false}}) {
        // Session, test group and locks are static and are read while the mission starts, so they
        // have to be in place before Init. A lock value of 0 means nothing is unlocked.
        SessionData::IsTutorialMission = c.tutorial;
        ABTestManager::SetABTestOne(c.group);
        PlayerLocks::SetLocksFromServer(c.crystalsUnlocked ? int32_t(PlayerLocks::Locks::CollectCrystalsMessage) : 0);
        GameSceneManager* game = MakeGame();
        // The pickups double is shared by the three passes, so the gems of the pass before have to
        // go first.
        pickups->spawned.clear();
        game->Init();
        game->FrameUpdate(0.02f);
        EXPECT_EQ(pickups->spawned.size(), c.gems);
        EXPECT_EQ(tutorial->activeSelf(), c.guide);
        // Removed at once, so the next pass does not run beside the old scene manager.
        engine::DestroyImmediate(game->gameObject());
    }
}

TEST_F(SceneManagersTest, RestingGearIsCollectedOneSecondAfterAWinOnly) {
    for (bool won : {true, false}) {
        GameSceneManager* game = MakeGame();
        game->Init();
        // The root is shared by both passes. Without this the second pass would still carry the
        // win of the first.
        root->CurEndState = GameManager::EndState::None;
        // The argument of MissionLost says whether the timer caused the loss.
        won ? root->MissionWon() : root->MissionLost(false);
        Strings vacuums;
        // Four frames of 0.25 s make the one second after a win, so the gear is collected in frame
        // 4. Frames 5 and 6 show that it happens once, and after a loss it does not happen at all.
        // The mission is not stepped in any of the six.
        for (int frame = 1; frame <= 6; ++frame) {
            const Strings calls = CallsOf([&] { game->FrameUpdate(0.25f); });
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "Mission.Frame"), 0);
            if (std::count(calls.begin(), calls.end(), "Pickups.AutoVacuum")) vacuums.push_back(std::to_string(frame));
        }
        EXPECT_EQ(vacuums, won ? Strings{"4"} : Strings{}) << won;
        engine::DestroyImmediate(game->gameObject());
    }
}

TEST_F(SceneManagersTest, GameForwardsKillsAndTheEnemyDamageFactorToTheMission) {
    GameSceneManager* game = MakeGame();
    // Set on the mission itself; the scene manager hands on the current mission's value rather
    // than one of its own.
    missionAsset.GlobalEnemyDamageMultiplier = 1.5f;
    game->EnemyKilled(Hash32::Compute("Zombie"));
    EXPECT_EQ(mission->killed, std::vector<Hash32>{Hash32::Compute("Zombie")});
    EXPECT_FLOAT_EQ(game->GetGlobalEnemyDamageMultiplier(), 1.5f);
    game->MissionLost(true);
    EXPECT_TRUE(game->LossWasTimer());
}

// ---- runner and defense ----

TEST_F(SceneManagersTest, RunnerOrdersAndStopsTheMissionAndGatesOnceEnded) {
    RunnerSceneManager* runner = MakeRunner();
    // Compared with the regular mission, gates, destructible objects and lights are initialised
    // too, while the HUD, barriers, pickups and factories get no reset.
    EXPECT_EQ(CallsOf([&] { runner->Init(); }),
              (Strings{"Pickups.Init", "Gates.Init", "Enemies.Init", "Destructibles.Init", "Mission.Init", "Lights.Init",
                       "Squads.Reset", "Squads.Setup", "Mission.Reset", "Enemies.Reset", "Destructibles.Reset",
                       "Mission.Start", "Ordnance.Reset", "Effects.Reset"}));
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Runner);
    const Strings managers{"Enemies.Frame", "Destructibles.Frame", "Squads.Frame", "Ordnance.Frame", "Pickups.Frame",
                           "Map.Frame"};
    // Mission and gates go first, so what they spawn is there before the enemies, objects and
    // squad take their step.
    Strings running{"Mission.Frame", "Gates.Frame"};
    running.insert(running.end(), managers.begin(), managers.end());
    EXPECT_EQ(CallsOf([&] { runner->FrameUpdate(0.02f); }), running);
    EXPECT_EQ(CallsOf([&] { runner->LateFrameUpdate(); }),
              (Strings{"Squads.Late", "Enemies.Late", "Destructibles.Late", "Ordnance.Late", "Pickups.Late",
                       "Info.Frame", "Lights.Frame"}));
    // Ending the mission drops both Mission.Frame and Gates.Frame, while the rest keeps moving.
    root->MissionEnded = true;
    EXPECT_EQ(CallsOf([&] { runner->FrameUpdate(0.02f); }), managers);
}

TEST_F(SceneManagersTest, DefenseOrdersAndStopsTheMissionOnceEnded) {
    DefenseSceneManager* defense = MakeDefense();
    // Mission.Start comes before the squad's setup and the mission's reset here; in the runner it
    // follows both.
    EXPECT_EQ(CallsOf([&] { defense->Init(); }),
              (Strings{"Pickups.Init", "Enemies.Init", "Mission.Init", "Lights.Init", "Squads.Reset", "Mission.Start",
                       "Squads.Setup", "Mission.Reset", "Enemies.Reset", "Ordnance.Reset", "Effects.Reset"}));
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Defense);
    // Enemies step before the mission in this mode. Once the mission has ended, only Mission.Frame
    // disappears and the order of the others stays the same.
    EXPECT_EQ(CallsOf([&] { defense->FrameUpdate(0.02f); }),
              (Strings{"Enemies.Frame", "Mission.Frame", "Squads.Frame", "Ordnance.Frame", "Pickups.Frame", "Map.Frame"}));
    EXPECT_EQ(CallsOf([&] { defense->LateFrameUpdate(); }),
              (Strings{"Squads.Late", "Enemies.Late", "Ordnance.Late", "Pickups.Late", "Info.Frame", "Lights.Frame"}));
    root->MissionEnded = true;
    EXPECT_EQ(CallsOf([&] { defense->FrameUpdate(0.02f); }),
              (Strings{"Enemies.Frame", "Squads.Frame", "Ordnance.Frame", "Pickups.Frame", "Map.Frame"}));
}

TEST_F(SceneManagersTest, OptionsOpenThePauseModalInEveryMode) {
    std::vector<SceneManagerBase*> managers{MakeGame(), MakeRunner(), MakeDefense(),
                                            Make<ArenaSceneManager>("ArenaSceneManager")};
    // The managers are called directly, so it does not matter that root->SceneManager names only
    // one of them.
    for (SceneManagerBase* manager : managers) manager->OnOptionsPressed();
    EXPECT_EQ(modals->Spawned(), Strings(4, "SpawnPauseModal"));
}

// The defense map of the scene with its base line at y = -1.2, and a squad of 400 + 600 health.
MapDefense* MakeDefenseMap(MapsDouble* maps, SquadsDouble* squads) {
    // Has to be called before the defense manager's Init, which takes the map from the map manager
    // and the base's health from the first squad: 400 + 600 = 1000.
    auto* map = Make<MapDefense>("MapDefense");
    Object* line = Object::Create("BaseLine", map->transform());
    line->transform()->SetPosition(engine::Vector3(0.0f, -1.2f, 0.0f));
    map->BaseCollisionTrans = line->transform();
    maps->CurMap = map;
    squads->SquadChars.resize(1);
    for (float health : {400.0f, 600.0f}) {
        auto* member = Make<PlayableChar>("Member");
        member->CurrentHealth = health;
        squads->SquadChars[0].push_back(member);
    }
    return map;
}

TEST_F(SceneManagersTest, DefenseBaseTakesTheLocalSquadsHealthAndItsLine) {
    MapDefense* map = MakeDefenseMap(maps, squads);
    DefenseSceneManager* defense = MakeDefense();
    defense->Init();
    EXPECT_EQ(DefenseSceneManager::TheMap.Get(), map);
    EXPECT_FLOAT_EQ(DefenseSceneManager::ProjCollisionY, -1.2f);
    EXPECT_FLOAT_EQ(defense->fBaseHealth, 1000.0f);
    EXPECT_FLOAT_EQ(map->GetBaseHealthPercent(), 1.0f);
    // The base goes from 1000 to 750, a share of 0.75.
    defense->BaseTakeDamage(250.0f);
    EXPECT_FLOAT_EQ(map->GetBaseHealthPercent(), 0.75f);
}

TEST_F(SceneManagersTest, DefenseStarsFollowTheBaseHealthLeft) {
    MakeDefenseMap(maps, squads);
    auto* hud = Make<DefenseHUD>("DefenseHUD");
    // The HUD knows the stars only by their base type; these pointers give access to what the
    // doubles noted.
    std::array<StarDouble*, 3> stars{};
    for (size_t i = 0; i < 3; ++i) hud->ProgressStars[i] = stars[i] = Make<StarDouble>("Star");
    hud->Init();
    DefenseSceneManager* defense = MakeDefense();
    defense->Init();
    struct Case {
        float damage;
        int stars;
    };
    // Exactly half the health (500 of 1000) still earns two stars, 499 only one, and an undamaged
    // base three. The three-star case comes before the one-star case, so stars left at true would
    // be noticed: unearned ones must be activated with false.
    for (const Case& c : {Case{500.0f, 2}, Case{0.0f, 3}, Case{501.0f, 1}}) {
        // Refills the base so that the damage of the cases does not add up.
        DefenseSceneManager::TheMap->SetBaseHealth(1000.0f);
        defense->BaseTakeDamage(c.damage);
        defense->StartResultsPresentation();
        EXPECT_EQ(defense->NumStarsEarned, c.stars) << c.damage;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[size_t(i)]->Earned, i < c.stars) << c.damage << " star " << i;
    }
    EXPECT_FLOAT_EQ(stars[0]->delay, 0.01f);
    EXPECT_FLOAT_EQ(stars[1]->delay, 0.5f);
    EXPECT_FLOAT_EQ(stars[2]->delay, 1.0f);
}

TEST_F(SceneManagersTest, DefenseResultsFinishTwoSecondsAfterTheLastStar) {
    MakeDefenseMap(maps, squads);
    auto* hud = Make<DefenseHUD>("DefenseHUD");
    for (auto& star : hud->ProgressStars) star = Make<StarDouble>("Star");
    hud->Init();
    DefenseSceneManager* defense = MakeDefense();
    defense->Init();
    // LateFrameUpdate takes no time argument and works with dt, which is normally the step of the
    // last frame, so the test sets it itself.
    defense->dt = 0.5f;
    defense->LateFrameUpdate();  // nothing started yet
    defense->StartResultsPresentation();
    // Three passes make 1.5 s, but the wait after the stars must not begin while one of them is
    // still playing.
    for (int i = 0; i < 3; ++i) defense->LateFrameUpdate();
    EXPECT_FALSE(defense->ResultPresentationFinished);  // the stars are still playing
    for (DefenseStarUI* star : hud->ProgressStars) static_cast<StarDouble*>(star)->finished = true;
    int lates = 0;
    // The first pass only notices that the stars are done; four more of 0.5 s make the two
    // seconds, five in all. The limit of 20 keeps a presentation that never finishes from hanging
    // the test.
    while (!defense->ResultPresentationFinished && lates < 20) {
        defense->LateFrameUpdate();
        ++lates;
    }
    EXPECT_EQ(lates, 5);  // one pass sees the stars finished, then four of 0.5 s
}

TEST_F(SceneManagersTest, RunnerAndDefenseMakeEighthSizeGlowBuffersAndLetThemGoWithTheScene) {
    // The width divides evenly (1080 / 8 = 135) but the height does not (239.5), so the rounding
    // shows.
    engine::Screen::SetResolution(1080, 1916);
    Object* holder = Object::Create("GameplayCam");
    // Switched off before GameplayCam is added, so the component does not sit on an active object
    // while its two cameras are still unset.
    holder->SetActive(false);
    auto* cam = holder->AddComponent<GameplayCam>();
    cam->TheCamera = Make<engine::Camera>("Main Camera");
    cam->EmissionCam = Make<engine::Camera>("EmissionCam");
    root->GameCam = cam;
    for (int mode = 0; mode < 2; ++mode) {
        SceneManagerBase* manager = nullptr;
        // Both scene managers share this base, so one set of checks serves the two modes.
        EmissionSceneData* glow = nullptr;
        if (mode == 0) {
            RunnerSceneManager* runner = MakeRunner();
            manager = runner;
            glow = runner;
        } else {
            MakeDefenseMap(maps, squads);
            DefenseSceneManager* defense = MakeDefense();
            manager = defense;
            glow = defense;
        }
        // Must be there before Init, which makes the scene's own material instance from it.
        glow->EmissionMat = std::make_shared<engine::Material>("Emission");
        manager->Init();
        // Weak pointers watch the buffers without keeping them alive. The copies in the loop below
        // are gone when it ends, so they do not hold the buffers either when the scene is
        // destroyed.
        std::weak_ptr<engine::RenderTexture> buffer = glow->EmissionBuf;
        std::weak_ptr<engine::RenderTexture> lit = glow->EmissionBufWithLighting;
        ASSERT_TRUE(glow->EmissionBuf && glow->EmissionBufWithLighting);
        for (const auto& texture : {glow->EmissionBuf, glow->EmissionBufWithLighting}) {
            EXPECT_EQ(texture->width, 135);
            EXPECT_EQ(texture->height, 239);  // 1916 / 8, rounded down
            EXPECT_EQ(texture->descriptor.depthBufferBits, 0);
        }
        // The emission camera draws into the plain buffer, while the material reads the one with
        // lighting. Only the instance is given that texture; the shared material stays untouched,
        // or it would carry one scene's buffer into the next.
        EXPECT_EQ(cam->EmissionCam->targetTexture, glow->EmissionBuf);
        ASSERT_TRUE(glow->EmissionMatInst);
        EXPECT_NE(glow->EmissionMatInst, glow->EmissionMat);
        EXPECT_EQ(glow->EmissionMatInst->GetTexture(ShaderProps::EmissionTex), glow->EmissionBufWithLighting);
        EXPECT_EQ(glow->EmissionMat->GetTexture(ShaderProps::EmissionTex), nullptr);
        // After this, glow and manager must not be used. The camera belongs to another object and
        // can still be asked: it has to let go of its target, and the weak pointers expire only if
        // nobody owns the buffers any more.
        engine::DestroyImmediate(manager->gameObject());
        EXPECT_TRUE(buffer.expired()) << mode;
        EXPECT_TRUE(lit.expired()) << mode;
        EXPECT_EQ(cam->EmissionCam->targetTexture, nullptr);
    }
}

// ---- arena ----

class ArenaTest : public SceneManagersTest {
protected:
    // The icon template is switched off so that it is not taken for a live icon; Init fills the
    // pool from it. The map is given to the arena itself, and Init has it loaded through the map
    // manager.
    ArenaSceneManager* MakeArena() {
        hud = Make<ArenaHUDDouble>("ArenaHUD");
        ArenaHUD::Instance = hud;
        Object* iconTemplate = Object::Create("KOIcon");
        iconTemplate->SetActive(false);
        auto* arena = Make<ArenaSceneManager>("ArenaSceneManager");
        arena->KOIconPrefab = iconTemplate->AddComponent<KOIcon>();
        arena->KOContainer = Object::Create("KOContainer")->transform();
        arena->Map = Make<MapBase>("ArenaMap");
        root->SceneManager = arena;
        return arena;
    }
    ArenaHUDDouble* hud = nullptr;
};

TEST_F(ArenaTest, InitialisesStepsAndEndsTheBattleFiveSecondsAfterASquadDied) {
    ArenaSceneManager* arena = MakeArena();
    // No mission, enemy or pickup calls appear: the arena runs on the map, the squads, the
    // ordnance and its HUD alone.
    EXPECT_EQ(CallsOf([&] { arena->Init(); }), (Strings{"Map.Load", "Squads.Reset", "Squads.Setup", "ArenaHUD.Intro"}));
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Arena);
    EXPECT_EQ(ArenaSceneManager::Instance.Get(), arena);
    EXPECT_EQ(arena->FreeKOIconCount(), ArenaSceneManager::NumKOIcons);
    EXPECT_FLOAT_EQ(arena->GetGlobalEnemyDamageMultiplier(), 1.0f);

    auto* home = Make<PlayableChar>("Home");
    auto* away = Make<PlayableChar>("Away");
    // Filled in after Init because the squads double sets up nobody. One list stands for one team.
    squads->SquadChars = {{home}, {away}};
    EXPECT_EQ(CallsOf([&] { arena->FrameUpdate(1.0f); }), (Strings{"Squads.Frame", "Ordnance.Frame", "Map.Frame"}));
    EXPECT_EQ(CallsOf([&] { arena->LateFrameUpdate(); }), (Strings{"Squads.Late", "Ordnance.Late", "Info.Frame"}));
    EXPECT_FALSE(arena->BattleEnded);

    away->CurrentHealth = 0.0f;
    LogCapture log;
    // Five frames of 1 s end the battle but do not yet bring the results; these appear within the
    // two short frames that follow.
    for (int second = 0; second < 5; ++second) arena->FrameUpdate(1.0f);
    EXPECT_TRUE(arena->BattleEnded);
    EXPECT_FALSE(arena->ResultsSpawned());
    arena->FrameUpdate(0.1f);
    arena->FrameUpdate(0.1f);
    EXPECT_TRUE(arena->ResultsSpawned());
    EXPECT_EQ(log.Infos(),
              Strings{"**************** LAUNCH RESULTS MODAL HERE!!! *************************************"});
}

TEST_F(ArenaTest, KnockOutIconsFlyToTheOtherTeamAndComeBackToThePool) {
    ArenaSceneManager* arena = MakeArena();
    arena->Init();
    LogCapture log;
    // The flag alternates, so ten icons split into five for each side. This empties the pool, and
    // the request after the loop gets a warning and no icon.
    for (int i = 0; i < ArenaSceneManager::NumKOIcons; ++i) arena->ShowKOIcon({0.0f, 0.0f, 0.0f}, i % 2 == 0);
    arena->ShowKOIcon({0.0f, 0.0f, 0.0f}, true);
    EXPECT_EQ(log.Warnings(), Strings{"KO Icon pool is empty"});
    EXPECT_EQ(arena->FreeKOIconCount(), 0);
    // Leaves a dt of 1 s for the late updates below, which move the icons. Four of them give 4 s,
    // enough for the pop-up, the pause and the flight.
    arena->FrameUpdate(1.0f);
    // Pop-up, pause, then a flight of 1.4 s.
    const Strings calls = CallsOf([&] {
        for (int frame = 0; frame < 4; ++frame) arena->LateFrameUpdate();
    });
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ArenaHUD.KOLanded home"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ArenaHUD.KOLanded away"), 5);
    EXPECT_EQ(arena->FreeKOIconCount(), ArenaSceneManager::NumKOIcons);
}

TEST_F(ArenaTest, UnknownTeamCharactersAreLoggedAndSkipped) {
    ArenaSceneManager* arena = MakeArena();
    // Names are looked up during Init, so both the list and the log capture have to be ready
    // before it. The index in the message is the place in this list, and a name that is not found
    // adds no one to the team.
    arena->TeamsChars = {"Alpha", "Beta"};
    LogCapture log;
    arena->Init();
    EXPECT_EQ(log.Errors(), (Strings{"Couldn't find arena character Alpha (index 0)",
                                     "Couldn't find arena character Beta (index 1)"}));
    EXPECT_TRUE(ArenaSceneManager::HomeTeam.empty());
}

TEST_F(ArenaTest, TheNearestEnemyIsTheMembersArenaTargetChosenOnce) {
    ArenaSceneManager* arena = MakeArena();
    auto* member = Make<PlayableChar>("Member");
    // The target is remembered in this component. The first request asks the squads and stores the
    // answer; later ones return it, even when someone else has become the closest.
    member->ArenaAI = member->gameObject()->AddComponent<ArenaAI>();
    auto* first = Make<PlayableChar>("First");
    squads->closest = first;
    EXPECT_EQ(arena->GetNearestEnemy(member), first);
    squads->closest = Make<PlayableChar>("Second");
    EXPECT_EQ(arena->GetNearestEnemy(member), first);
}

TEST_F(ArenaTest, RoundsHurtOnlyTheOtherSquadAndPiercingOnesKeepHurting) {
    ArenaSceneManager* arena = MakeArena();
    arena->Init();
    auto home = std::make_shared<SquadController>();
    auto away = std::make_shared<SquadController>();
    home->ID = 1;
    away->ID = 2;
    squads->squads = {home, away};
    // Only the member at x = 0 can be hit: the rounds lie at the origin with a radius of 0.1, and
    // the two shooters stand 5 units away with a radius of 0.3.
    const auto member = [&](SquadController& squad, float x) {
        auto* m = Make<PlayableChar>("Member");
        m->Collider = m->gameObject()->AddComponent<engine::CircleCollider2D>(0.3f);
        m->PoolCreationInit();
        m->transform()->SetPosition(engine::Vector3(x, 0.0f, 0.0f));
        m->Collider->SetEnabled(true);
        m->Squad = &squad;
        m->TotalAttack = 100.0f;
        squad.unlockedChars.push_back(m);
        return m;
    };
    PlayableChar* target = member(*home, 0.0f);
    PlayableChar* friendShooter = member(*home, -5.0f);
    PlayableChar* enemyShooter = member(*away, 5.0f);
    auto* enemyWeapon = Make<WeaponBase>("Weapon");
    enemyWeapon->ParentChar = enemyShooter;
    // The round stays at the origin, so it overlaps the target from the first pass. Only rounds of
    // the enemy shooter get the weapon, which lets its DamageDone add up their damage and nothing
    // else.
    const auto round = [&](PlayableChar* owner, float percent, bool piercing) {
        Object* o = Object::Create("Round");
        o->layer = Consts::PlayerProjectileLayer;
        auto* r = o->AddComponent<RoundDouble>();
        r->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        r->PoolCreationInit();
        r->Owner = owner;
        r->ParentWeapon = owner == enemyShooter ? enemyWeapon : nullptr;
        r->DamagePercent = percent;
        r->ArmorPiercing = piercing;
        r->ShouldProcessCollisions = true;
        r->CollisionEnabled = true;
        ordnance->RegisterOrdnance(r);
        return r;
    };
    // Overlaps the target just like the other two; only the shared squad of owner and target keeps
    // it from hurting.
    RoundDouble* friendly = round(friendShooter, 0.2f, false);
    RoundDouble* shot = round(enemyShooter, 0.2f, false);
    RoundDouble* piercing = round(enemyShooter, 0.5f, true);

    // The piercing round's damage is scaled by this time step, whereas the plain shot deals its
    // full damage in one go.
    arena->dt = 0.1f;
    arena->LateFrameUpdate();
    arena->LateFrameUpdate();
    // attack 100 x 0.05 = 5: the shot deals 0.2 x 5 once, the piercing round 0.5 x 0.1 x 5 per pass
    EXPECT_FLOAT_EQ(target->CurrentHealth, 100.0f - 1.0f - 2 * 0.25f);
    // The same 1.5 the target lost: 1 from the shot and two passes of 0.25 from the piercing
    // round.
    EXPECT_FLOAT_EQ(enemyWeapon->DamageDone, 1.5f);
    // One entry, since the first impact switches the round's collisions off; false means it hit a
    // character and not the surroundings. The piercing round gets no impact call and so hurts
    // again in the second pass.
    EXPECT_EQ(shot->impacts, std::vector<bool>{false});
    EXPECT_TRUE(piercing->impacts.empty());
    EXPECT_TRUE(friendly->impacts.empty());
    EXPECT_FLOAT_EQ(friendShooter->CurrentHealth, 100.0f);
    EXPECT_FLOAT_EQ(enemyShooter->CurrentHealth, 100.0f);
}

}  // namespace
