#pragma once

#include <cstdint>
#include <memory>

#include "game/mission/DefenseMission.h"
#include "game/mission/DefenseSpawnEvent.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MissionEndEvent.h"
#include "tests/e2e/ModeMissionRoad.h"

using LoggedDefenseMission = RoadLoggedMission<DefenseMission>;

// A "Defense" scene built as the scene's loader builds it: the gameplay camera seeing 4 units up
// and down, a defense map 4 units wide whose base line is at y = -3 (the squad stands there, the
// melee walkers stop `kMeleeAbove` above it, the result stars hang over it), the defense scene
// manager with the mission, enemy and pickup managers, the defense HUD with its three result
// stars, and the squads whose leader shoots at the nearest walker.
class DefenseMissionRoad : public ModeMissionRoad {
protected:
    static constexpr float kBaseY = -3.0f;
    static constexpr float kMeleeAbove = 1.0f;

    // The walker type "Raider" of `mission`: `health`, coming down at 1.5 units per second, and
    // wearing the base down by `baseDamage` of its attack per second at the melee line.
    static void Raiders(DefenseMission& mission, float health, float baseDamage) {
        auto* raider = LoggedEnemyTemplate<DefenseEnemy>("Raider", health, 10.0f, baseDamage, 1.5f);
        raider->IsRecyclable = false;
        mission.EnemyTemplates.push_back({raider, 32});
    }
    // A wave of `count` raiders at `start` seconds.
    static void AddWave(DefenseMission& mission, float start, int32_t count) {
        auto wave = std::make_shared<DefenseSpawnEvent>();
        wave->EnemyType = "Raider";
        wave->NumEnemies = count;
        wave->MaxRadiusForClump = 0.8f;
        wave->ClumpCenterRangeX = {-0.8f, 0.8f};
        mission.EventList.Events.push_back({start, 2.0f, wave, nullptr});
    }
    // The timeline's end at `start` seconds: no more waves come.
    static void AddEnd(DefenseMission& mission, float start) {
        mission.EventList.Events.push_back({start, 0.0f, std::make_shared<MissionEndEvent>(), nullptr});
    }

    // The defense map template.
    static MapDefense* DefenseMap() {
        engine::Object* tmpl = engine::Object::CreateTemplate("Defense map");
        auto* map = tmpl->AddComponent<MapDefense>();
        auto mark = [tmpl](const char* name, float x, float y) {
            engine::Transform* t = engine::Object::Create(name, tmpl->transform())->transform();
            t->localPosition = {x, y, 0.0f};
            return t;
        };
        map->MapBoundsLeft = mark("Left", -2.0f, 0.0f);
        map->MapBoundsRight = mark("Right", 2.0f, 0.0f);
        map->MeleeEnemyStopTrans = mark("Melee stop", 0.0f, kBaseY + kMeleeAbove);
        map->BaseCollisionTrans = mark("Base line", 0.0f, kBaseY - 0.5f);
        map->CharPositions = {mark("Leader place", 0.0f, kBaseY), mark("Follower place", 0.5f, kBaseY)};
        for (float x : {-0.5f, 0.0f, 0.5f}) map->StarPositions.push_back(mark("Star place", x, kBaseY - 1.0f));
        return map;
    }

    // Builds the scene over `mission` with both generators seeded by `seed`.
    void LoadDefense(DefenseMission& mission, uint32_t seed) {
        Seed(mission, seed, 40.0f);
        // A defense gun keeps to its target's line until a rest lets it take the nearest walker.
        for (const auto& record : SessionData::MissionCharData) {
            if (!record) continue;
            auto* gun = static_cast<RunnerWeapon*>(record->BaseData->InGameChar->RunnerWeapons.front()->UpgradeTree.front());
            gun->EnterCoolDownAfterNumShots = 2;
            gun->CooldownTime = 0.25f;
        }
        mission.Map = DefenseMap();
        MakeCamera([](GameplayCam& camera) { camera.MaxZoom = camera.MinZoom = 4.0f; });
        scene = Make<DefenseSceneManager>("Scene manager");
        scene->MissionManager = Make<MissionManager>("Mission");
        scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
        scene->PickupManager = Make<PickupManager>("Pickups");
        hud = Make<DefenseHUD>("HUD");
        for (DefenseStarUI*& star : hud->ProgressStars)
            star = engine::Object::Create("Star", hud->transform())->AddComponent<DefenseStarUI>();
        StartScene(scene, hud);
    }

    // The base's health now, as a share of its full health.
    static float BaseHealth() {
        const MapDefense* base = DefenseSceneManager::TheMap.Get();
        return base ? base->GetBaseHealthPercent() : -1.0f;
    }

    DefenseSceneManager* scene = nullptr;
    DefenseHUD* hud = nullptr;
};
