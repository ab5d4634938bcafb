#pragma once

#include <vector>

#include "game/mission/GachaRewardData.h"

// The rewards of the total-days track.
struct TotalDayPeriod {
    std::vector<RewardDataList> DayPeriod;
};

// The daily login calendar: the total-days track and one bundle per day of the 7-day calendar.
struct DailyLoginConfig {
    std::vector<TotalDayPeriod> TotalDayRewards;
    std::vector<RewardDataList> SevenDayRewards;
};
