#pragma once

#include <cstdint>

#include "game/mission/RunnerMission.h"
#include "tests/e2e/ModeMissionRoad.h"

class MapRunner;
class RunnerHUD;

using LoggedRunnerMission = RoadLoggedMission<RunnerMission>;

// A "Runner" scene built as the scene's loader builds it: the gameplay camera, a runner map (a
// corridor 3 units wide whose finish line has its trigger `kTriggerAbove` above its bottom edge),
// the runner scene manager with the mission, enemy, pickup, destructible and gate managers, the
// runner HUD with its three rank stars, and the squads whose leader runs and shoots up the track.
class RunnerMissionRoad : public ModeMissionRoad {
protected:
    static constexpr float kTriggerAbove = 0.3f;

    // The rank stars the HUD has lit.
    int32_t StarsLit() const;

    // The runner enemy type "Runner" of `mission`: `health`, walking at the squad (`track`) or
    // down the track at `speed`, and biting `contactDamage` of its attack per second of contact.
    static void Runners(RunnerMission& mission, bool track, float speed, float contactDamage, float health = 20.0f);
    // A clump of `count` runners at `start` seconds, repeated `repeats` times every `cooldown`.
    static void AddClump(RunnerMission& mission, float start, float duration, int32_t count, int32_t repeats = 0,
                         float cooldown = 0.0f);
    // The finish line at `start` seconds; the clock waits while the squad runs for it.
    static void AddFinish(RunnerMission& mission, float start);
    // A gate at `start` seconds whose halves both offer the locked follower, trapped on a crate
    // of `crateHealth` that the squad must shoot apart to free it.
    static void AddFollowerGate(RunnerMission& mission, float start, float crateHealth);
    // The runner map template.
    static MapRunner* RunnerMap();

    // Builds the scene over `mission` with both generators seeded by `seed`.
    void LoadRunner(RunnerMission& mission, uint32_t seed, float leaderHealth = 40.0f);

    RunnerHUD* hud = nullptr;
};
