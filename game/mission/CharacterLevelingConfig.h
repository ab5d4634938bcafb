#pragma once

#include <cstdint>
#include <vector>

// The cost and gain of one character level.
struct PerLevelConfig {
    std::int32_t UpgradeCostGold = 0;      // gold to go from this level to the next
    std::int32_t UpgradeMaterialCost = 0;  // the character's trait currency for the same step
    std::int32_t WeaponIncrease = 0;       // attack added once this level is passed
    std::int32_t HealthIncrease = 0;       // health added once this level is passed
};

// The character levelling table, one row per character level from 0.
struct CharacterLevelingConfig {
    using PerLevelConfig = ::PerLevelConfig;
    std::vector<PerLevelConfig> PerLevelConfigs;
};
