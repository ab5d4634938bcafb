#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/mission/GameMissionBase.h"
#include "game/mission/RewardData.h"
#include "protobuf/campaign.pb.h"

// One alternative of a trait requirement list; a zero mask accepts any character.
struct TraitRequirements {
    int32_t TraitOne = 0;
    int32_t TraitTwo = 0;
    int32_t TraitThree = 0;
};

// One mission of a campaign (designer asset).
class CampMissionData {
public:
    // Appends one pre-rolled flag per tier-1 reward to the session's tier rolls.
    void CacheTierRewards() const;

    std::string MissionName;
    int32_t EnergyCost = 0;
    int32_t NumberOfAttempts = 0;
    GameMissionBase* MissionData = nullptr;  // the playable mission (asset, not owned)
    std::vector<TraitRequirements> MissionRequirements;
    int32_t NeededCharacters = 1;
    std::vector<MissionRewardData> Rewards;
    std::vector<MissionRewardData> Tier1Rewards;
    std::vector<std::shared_ptr<RewardData>> IdleRewards;

    // The server's progress record of this mission; none until the player has one.
    std::shared_ptr<protos::ProtoPlayerMission> ServerCampaignMissionData;
};
