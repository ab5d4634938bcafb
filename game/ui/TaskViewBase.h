#pragma once

#include <cstdint>

// A row of the task screens.
class TaskViewBase {
public:
    // The screen a task row links to.
    enum class TaskGoToLocation : int32_t {
        Collections = 0,
        MainMenu = 1,
        MissionCampaignSelect = 2,
        HeroMission = 3,
        VillainMission = 4,
        BirdMission = 5,
        Challenges = 6,
        Store = 7,
        PatrolMission = 8,
    };
};
