#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/RewardData.h"
#include "protobuf/campaign.pb.h"

// One alternative of a trait requirement list; a zero mask accepts any character.
struct TraitRequirements {
    int32_t TraitOne = 0;    // CharTraits::TypeOne bits
    int32_t TraitTwo = 0;    // CharTraits::TypeTwo bits
    int32_t TraitThree = 0;  // CharTraits::TypeThree bits
};

// One mission of a campaign (designer asset): the playable mission with its costs, requirements
// and rewards.
class CampMissionData {
public:
    using RewardList = std::vector<std::shared_ptr<RewardData>>;
    static constexpr int32_t TierCount = 5;

    // Grants the victory (or loss) rewards `count` times, then the tiers once, and returns the
    // granted copies. No flags count as a victory; `duration` is the mission time in seconds.
    RewardList GrantRewards(int32_t count, protos::ProtoCampaignMissionSignature& signature, int32_t duration,
                            const std::optional<EventRewardFlags>& rewardFlags, bool preRolled);
    // Appends one pre-rolled flag per tier-1 reward to the session's tier rolls.
    void CacheTierRewards() const;
    // Grants the patrol rewards `multiplier` times and returns the granted copies.
    RewardList GrantIdleRewards(int32_t multiplier, protos::ProtoCampaignMissionSignature& signature);

    // Grants a tier when it is reached; a missed tier spends one pre-roll.
    void CheckTierReward(std::vector<MissionRewardData>& tierRewards, bool durationTier, int32_t durationForTier,
                         bool tierFlag, protos::ProtoCampaignMissionSignature& signature, int32_t duration,
                         bool preRolled, RewardList& list);
    void GrantTierReward(std::vector<MissionRewardData>& tierRewards, protos::ProtoCampaignMissionSignature& signature,
                         bool preRolled, RewardList& list);
    // The list's entry of the same reward grows by multiplier x Qty, else a copy is appended.
    static void AddRewardToList(const RewardData* reward, RewardList& list, int32_t multiplier);

    std::string MissionName;
    int32_t EnergyCost = 0;
    int32_t NumberOfAttempts = 0;
    GameMissionBase* MissionData = nullptr;  // the playable mission (asset, not owned)
    std::vector<TraitRequirements> MissionRequirements;
    int32_t NeededCharacters = 1;
    engine::SpritePtr MissionImageOverride;
    std::vector<MissionRewardData> Rewards;
    std::vector<std::shared_ptr<GachaRewardData>> GachaRewards;
    std::vector<MissionRewardData> LossMissionRewards;
    std::vector<std::shared_ptr<GachaRewardData>> LossMissionGachas;
    bool PartialWinRewards = false;
    std::vector<MissionRewardData> Tier1Rewards;
    std::vector<MissionRewardData> Tier2Rewards;
    std::vector<MissionRewardData> Tier3Rewards;
    std::vector<MissionRewardData> Tier4Rewards;
    std::vector<MissionRewardData> Tier5Rewards;
    bool DurationRewardTier1 = false;
    bool DurationRewardTier2 = false;
    bool DurationRewardTier3 = false;
    bool DurationRewardTier4 = false;
    bool DurationRewardTier5 = false;
    int32_t DurationForTier1 = 0;
    int32_t DurationForTier2 = 0;
    int32_t DurationForTier3 = 0;
    int32_t DurationForTier4 = 0;
    int32_t DurationForTier5 = 0;
    std::vector<std::shared_ptr<RewardData>> IdleRewards;
    std::vector<std::shared_ptr<GachaRewardData>> IdleGachaRewards;

    // The server's progress record of this mission; none until the player has one.
    std::shared_ptr<protos::ProtoPlayerMission> ServerCampaignMissionData;
};
