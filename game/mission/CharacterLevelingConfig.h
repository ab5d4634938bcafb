#pragma once

#include <cstdint>
#include <vector>

// The cost and gain of one character level.
struct PerLevelConfig {
    std::int32_t UpgradeCostGold = 0;
    std::int32_t UpgradeMaterialCost = 0;
    std::int32_t WeaponIncrease = 0;
    std::int32_t HealthIncrease = 0;
};

// The character levelling table, one row per character level from 0.
struct CharacterLevelingConfig {
    std::vector<PerLevelConfig> PerLevelConfigs;
};
