#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/mission/GachaRewardData.h"

// The reward catalogue (designer asset).
struct RewardDataConfig {
    std::string Path;
    std::vector<std::shared_ptr<RewardData>> Data;
    int32_t DataCount = 0;
};

// The vault catalogue, with its vaults by id.
struct GachaRewardDataConfig {
    // Puts every vault under its id; a second vault with an id already present is skipped with
    // a warning.
    void Initialize();

    std::string Path;
    std::vector<std::shared_ptr<GachaRewardData>> Data;
    int32_t DataCount = 0;
    std::map<std::string, std::shared_ptr<GachaRewardData>> DataDict;
};
