#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/mission/GachaRewardData.h"

// One milestone: the goal and what reaching it gives.
struct MilestoneData {
    int32_t Goal = 0;
    std::vector<std::shared_ptr<RewardData>> Rewards;
    std::vector<std::shared_ptr<GachaRewardData>> GachaRewards;
};

// A milestone track (designer asset).
struct MilestonesList {
    std::string Id;
    std::vector<MilestoneData> Milestones;
    bool AutoClaim = false;
};

// The milestone tracks; not read by the game.
struct MilestoneConfig {
    std::vector<std::shared_ptr<::MilestonesList>> MilestoneLists;
};

// The collection-power milestone track, read only by the debug tools.
struct PowerMilestonesConfig {
    std::shared_ptr<::MilestonesList> MilestonesList;
    std::string MilestonesListId;  // export form
};
