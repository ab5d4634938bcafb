#pragma once

// A reward record: designer asset, or made at run time.
class RewardData {
public:
    // A pending extra mission reward.
    struct AdditionalRewardData;
};
