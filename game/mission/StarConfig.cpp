#include "game/mission/StarConfig.h"

#include "game/mission/App.h"

std::int64_t StarConfig::GetShardsNeededForLevel(std::int32_t level) const {
    return App::ShardsConfig ? App::ShardsConfig->ShardsThrough(level) : 0;
}
