#pragma once

#include <cstdint>
#include <vector>

// The player experience table: element k is the total experience that completes level k + 1, in
// ascending order; the top level is the number of thresholds + 1.
struct PlayerExperienceConfig {
    std::vector<std::int32_t> XpProgression;
};
