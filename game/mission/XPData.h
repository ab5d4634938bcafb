#pragma once

#include <cstdint>
#include <vector>

// The in-mission squad levels (designer asset): the experience needed to leave each level,
// indexed by that level.
struct XPData {
    std::vector<int32_t> XPRequiredForNextLevel;
};
