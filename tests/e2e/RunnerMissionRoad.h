#pragma once

#include <cstdint>
#include <memory>

#include "game/mission/GateSpawnEvent.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionEndEvent.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/RunnerSpawnEvent.h"
#include "tests/e2e/ModeMissionRoad.h"

using LoggedRunnerMission = RoadLoggedMission<RunnerMission>;

// A "Runner" scene built as the scene's loader builds it: the gameplay camera, a runner map (a
// corridor 3 units wide whose finish line has its trigger `kTriggerAbove` above its bottom edge),
// the runner scene manager with the mission, enemy, pickup, destructible and gate managers, the
// runner HUD with its three rank stars, and the squads whose leader runs and shoots up the track.
class RunnerMissionRoad : public ModeMissionRoad {
protected:
    static constexpr float kTriggerAbove = 0.3f;

    // The rank stars the HUD has lit.
    int32_t StarsLit() const {
        int32_t lit = 0;
        for (const RunnerStarUI* star : hud->Stars) lit += star->HasBeenActivated ? 1 : 0;
        return lit;
    }

    // The runner enemy type "Runner" of `mission`: it walks at the squad (`track`) or down the
    // track at `speed`, and bites `contactDamage` of its attack per second of contact.
    static void Runners(RunnerMission& mission, bool track, float speed, float contactDamage) {
        auto* runner = LoggedEnemyTemplate<RunnerEnemy>("Runner", 20.0f, 10.0f, contactDamage, speed);
        runner->TrackPlayer = track;
        runner->IsRecyclable = false;  // it leaves play below the view instead
        mission.EnemyTemplates.push_back({runner, 32});
    }
    // A clump of `count` runners at `start` seconds, repeated `repeats` times every `cooldown`.
    static void AddClump(RunnerMission& mission, float start, float duration, int32_t count, int32_t repeats = 0,
                         float cooldown = 0.0f) {
        auto clump = std::make_shared<RunnerSpawnEvent>();
        clump->EnemyType = "Runner";
        clump->NumEnemies = count;
        clump->MaxRadiusForClump = 0.5f;
        clump->ClumpCenterRangeX = {-0.5f, 0.5f};
        clump->RepeatingEvent = repeats > 0;
        clump->NumberOfTimesToRepeat = repeats;
        clump->Cooldown = cooldown;
        mission.EventList.Events.push_back({start, duration, clump, nullptr});
    }
    // The finish line at `start` seconds; the clock waits while the squad runs for it.
    static void AddFinish(RunnerMission& mission, float start) {
        auto finish = std::make_shared<MissionEndEvent>();
        finish->StopMissionClock = true;
        mission.EventList.Events.push_back({start, 0.0f, finish, nullptr});
    }

    // A gate at `start` seconds whose halves both offer the locked follower, trapped on a crate
    // of `crateHealth` that the squad must shoot apart to free it.
    static void AddFollowerGate(RunnerMission& mission, float start, float crateHealth) {
        mission.DestructibleObjTemplates.push_back({RoadCrateTemplate(crateHealth), 2});
        auto gate = std::make_shared<GateSpawnEvent>();
        for (GateSetupData::GateData* half : {&gate->GateData.LeftGate, &gate->GateData.RightGate}) {
            half->NewCharacterWeight = 1.0f;
            half->DestructibleObjectID = "Crate";
        }
        mission.EventList.Events.push_back({start, 0.0f, gate, nullptr});
    }

    // The runner map template.
    static MapRunner* RunnerMap() {
        engine::Object* tmpl = engine::Object::CreateTemplate("Runner map");
        auto* map = tmpl->AddComponent<MapRunner>();
        map->TopLeftBoundary = {-1.5f, 10000.0f};
        map->BottomRightBoundary = {1.5f, -10000.0f};
        engine::Object* line = engine::Object::Create("Finish line", tmpl->transform());
        map->FinishLineTrans = line->transform();
        map->FinishLineBottomTrans = engine::Object::Create("Finish bottom", line->transform())->transform();
        engine::Transform* trigger = engine::Object::Create("Player trigger", line->transform())->transform();
        trigger->localPosition = {0.0f, kTriggerAbove, 0.0f};
        map->PlayerTriggerTrans = trigger;
        return map;
    }

    // Builds the scene over `mission` with both generators seeded by `seed`.
    void LoadRunner(RunnerMission& mission, uint32_t seed, float leaderHealth = 40.0f) {
        Seed(mission, seed, leaderHealth);
        mission.Map = RunnerMap();
        // The view is about 3.2 units high each way, its centre half that above the leader.
        MakeCamera([](GameplayCam& camera) { camera.CamZoomLevel = 1.0f; });
        auto* scene = Make<RunnerSceneManager>("Scene manager");
        scene->MissionManager = Make<MissionManager>("Mission");
        scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
        scene->PickupManager = Make<PickupManager>("Pickups");
        scene->DestructibleObjManager = Make<DestructibleObjManager>("Destructibles");
        scene->GateManager = Make<RunnerGateManager>("Gates");
        scene->GateManager->GatePrefab = RoadGateTemplate();
        hud = Make<RunnerHUD>("HUD");
        for (RunnerStarUI*& star : hud->Stars)
            star = engine::Object::Create("Star", hud->transform())->AddComponent<RunnerStarUI>();
        StartScene(scene, hud);
    }

    RunnerHUD* hud = nullptr;
};
