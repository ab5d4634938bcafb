/*
 * Builds the vault lookup by id from the list, passing over null entries; the first of several
 * equal ids stays.
 */
#include "game/mission/RewardDataConfig.h"

#include "engine/log/Log.h"

void GachaRewardDataConfig::Initialize() {
    for (const auto& vault : Data) {
        if (!vault) continue;
        if (!DataDict.emplace(vault->Id, vault).second) {
            engine::Log::Warning("There are multiple Gacha rewards with the same ID. Make sure all are different. {0}",
                                 vault->Id);
        }
    }
}
