#pragma once

#include <cstdint>
#include <vector>

#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventList.h"
#include "game/mission/MissionObjectiveBase.h"

// A mission won by completing a number of objectives before its timeline runs out.
class SurviveObjectiveMission : public GameMissionBase {
public:
    MissionEventList EventList;
    bool ChooseRandomObjectives = false;
    int32_t NumberOfObjectivesToPick = 1;  // used only with random choice
    // The objective assets (not owned).
    std::vector<MissionObjectiveBase*> Objectives;
};
