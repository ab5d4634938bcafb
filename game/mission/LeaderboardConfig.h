#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protobuf/leaderboards.pb.h"

// One leaderboard the game shows (designer data).
struct LeaderBoardConfigEntry {
    std::string Name;
    std::string Id;  // the backend leaderboard id
    protos::ProtoLeaderboardType Type = protos::None;
    int32_t LeaderboardTypeInt = 0;  // export form
    bool IsAllianceLeaderboard = false;
    int64_t StartTimestamp = 0;  // Unix seconds
    int64_t EndTimestamp = 0;
    int32_t DisplayPriority = 0;
    int64_t DisplayStartTimestamp = 0;
    int64_t DisplayEndTimestamp = 0;
    bool GUIDLocked = false;
};

// The leaderboards of the leaderboard screen.
struct LeaderboardConfig {
    // Counts the entries once the asset is enabled.
    void OnEnable() {
        count = static_cast<int32_t>(Leaderboards.size());
        initialized = true;
    }

    std::vector<LeaderBoardConfigEntry> Leaderboards;
    int32_t count = 0;
    bool initialized = false;
};
