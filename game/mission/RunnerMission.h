#pragma once

#include <array>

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
    // Set once the squad has passed the finish line's trigger.
    bool EndMissionSignalled = false;
    void EndMissionSignal() override { EndMissionSignalled = true; }
    // The kill fractions (0..1) of the wave's enemies at which the HUD's three rank stars light.
    std::array<float, 3> StarRankPercentages{};
};
