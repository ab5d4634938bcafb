#pragma once

#include "game/mission/GameMissionBase.h"

// A runner level: the squad runs up the map to its finish line.
class RunnerMission : public GameMissionBase {
public:
    RunnerMission() { MissionType = GameplayType::Runner; }

    // Health points per hit shown on the destructibles' hit counters.
    float NumHitPointsPerHitCounterPoint = 10.0f;

    // Set once the finish line has been moved above the view; the camera then stops at the map's
    // stop mark.
    bool WaitingForMissionEnd = false;
};
