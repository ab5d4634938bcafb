#pragma once

#include <cstdint>
#include <vector>

// One star level of the character star table: the shards it takes on top of all rows before it
// and the stat multipliers it gives.
struct ShardData {
    std::int32_t Shards = 0;
    float HealthMultiplier = 1.0f;
    float AttackMultiplier = 1.0f;
};

// The designer's star table, indexed by star level.
struct StarConfig {
    std::vector<ShardData> ShardsPerLevel;

    // Shards of star levels 0 up to `starLevel` inclusive (rows past the table count as 0).
    std::int64_t ShardsThrough(std::int32_t starLevel) const {
        std::int64_t total = 0;
        for (std::int32_t i = 0; i <= starLevel && i < static_cast<std::int32_t>(ShardsPerLevel.size()); ++i)
            total += ShardsPerLevel[static_cast<std::size_t>(i)].Shards;
        return total;
    }

    // The same sum over the application's star table, whichever asset it is asked of; 0 without one.
    std::int64_t GetShardsNeededForLevel(std::int32_t level) const;
};
