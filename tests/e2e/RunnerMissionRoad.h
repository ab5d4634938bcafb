#pragma once

#include <cstdint>

#include "game/mission/RunnerMission.h"
#include "tests/e2e/ModeMissionRoad.h"

class RunnerHUD;

using LoggedRunnerMission = RoadLoggedMission<RunnerMission>;

// A "Runner" scene built as the scene's loader builds it: the gameplay camera, the runner scene
// manager with the mission, enemy, pickup, destructible and gate managers (its gates of two halves
// without pictures), the runner HUD with its
// three rank stars, and the squads whose leader runs and shoots up the track. The missions, of the
// road's designer files, run on the "Runner map", a corridor 3 units wide.
class RunnerMissionRoad : public ModeMissionRoad {
protected:
    // The rank stars the HUD has lit.
    int32_t StarsLit() const;

    // Builds the scene over `mission` with both generators seeded by `seed`; the squad is the
    // "Scout" (40 health) unless the test names another leader, with the "Tracker".
    void LoadRunner(RunnerMission& mission, uint32_t seed, const std::string& leader = "Scout");

    RunnerHUD* hud = nullptr;
};
