#pragma once

#include <cstdint>

#include "game/mission/DefenseMission.h"
#include "tests/e2e/ModeMissionRoad.h"

class DefenseHUD;
class DefenseSceneManager;
class MapDefense;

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
    static void Raiders(DefenseMission& mission, float health, float baseDamage);
    // A wave of `count` raiders at `start` seconds.
    static void AddWave(DefenseMission& mission, float start, int32_t count);
    // The timeline's end at `start` seconds: no more waves come.
    static void AddEnd(DefenseMission& mission, float start);
    // The defense map template.
    static MapDefense* DefenseMap();

    // Builds the scene over `mission` with both generators seeded by `seed`.
    void LoadDefense(DefenseMission& mission, uint32_t seed);

    // The base's health now, as a share of its full health.
    static float BaseHealth();

    DefenseSceneManager* scene = nullptr;
    DefenseHUD* hud = nullptr;
};
