#pragma once

#include <cstdint>

#include "game/mission/DefenseMission.h"
#include "tests/e2e/ModeMissionRoad.h"

class DefenseHUD;
class DefenseSceneManager;

using LoggedDefenseMission = RoadLoggedMission<DefenseMission>;

// A "Defense" scene built as the scene's loader builds it: the gameplay camera seeing 4 units up
// and down, the defense scene manager with the mission, enemy and pickup managers, the defense HUD
// with its three result stars, and the squads whose leader shoots at the nearest walker. The
// missions, of the road's designer files, hold the "Defense map", 4 units wide, whose base line is
// at y = -3 (the squad stands there, the melee walkers stop a unit above it, the result stars hang
// under it).
class DefenseMissionRoad : public ModeMissionRoad {
protected:
    static constexpr float kBaseY = -3.0f;

    // Builds the scene over `mission` with both generators seeded by `seed`; the squad is the
    // "Guard" and the "Warden".
    void LoadDefense(DefenseMission& mission, uint32_t seed);

    // The base's health now, as a share of its full health.
    static float BaseHealth();

    DefenseSceneManager* scene = nullptr;
    DefenseHUD* hud = nullptr;
};
