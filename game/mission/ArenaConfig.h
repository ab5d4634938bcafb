#pragma once

#include <cstdint>
#include <vector>

// Arena tuning: the cost of the n-th refresh of the opponent list.
struct ArenaConfig {
    std::vector<int32_t> OpponentRefreshCost;
};
