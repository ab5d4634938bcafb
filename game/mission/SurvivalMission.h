#pragma once

#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventList.h"

// A mission won by surviving its timeline of events.
class SurvivalMission : public GameMissionBase {
public:
    MissionEventList EventList;
};
