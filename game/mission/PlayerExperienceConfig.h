#pragma once

#include <cstdint>
#include <vector>

#include "game/mission/GachaRewardData.h"

// The player experience table: element k is the total experience that completes level k + 1, in
// ascending order; the top level is the number of thresholds + 1.
struct PlayerExperienceConfig {
    std::vector<std::int32_t> XpProgression;
    // Bundle i is granted on reaching player level i + 2.
    std::vector<RewardDataList> LevelUpRewards;
};
