#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/RewardData.h"
#include "protobuf/reward.pb.h"

class GachaRewardData;

// One entry of a vault: a reward, or a nested vault drawn with its own strategy.
struct GachaReward {
    protos::ProtoGachaRewardType RewardType = protos::Reward;
    std::shared_ptr<RewardData> Reward;
    std::string RewardId;  // export form
    std::shared_ptr<GachaRewardData> Gacha;
    std::string GachaRewardId;  // export form
    protos::ProtoPickStrategy PickStrategy = protos::All;
    float WeightedIndex = 0.0f;
    protos::ProtoRewardRarity Rarity = protos::Common;
};

// A vault (designer asset): a weighted table of rewards and nested vaults.
class GachaRewardData {
public:
    // Nested vaults are drawn down to this depth; the public draw starts at 0.
    static constexpr int32_t MaxDepth = 10;

    // Draws by the strategy, grants what is drawn and returns one copy per distinct reward with
    // its own Qty (callers that show amounts multiply by this vault's Qty).
    std::vector<std::shared_ptr<RewardData>> TryGrant(protos::ProtoCampaignMissionSignature& signature,
                                                      bool updateServer, protos::ProtoPickStrategy pickStrategy,
                                                      std::string_view reason);
    // Grants one drawn reward times this vault's Qty, logs it and lists it.
    void GrantReward(const std::shared_ptr<RewardData>& reward, protos::ProtoCampaignMissionSignature& signature,
                     std::vector<std::shared_ptr<RewardData>>& list, bool updateServer, std::string_view reason);
    // The index a weighted draw picks.
    int32_t RollRewardIndex() const;
    // The list's entry of the same reward grows by its Qty, else a copy is appended.
    static void AddRewardToList(const RewardData& reward, std::vector<std::shared_ptr<RewardData>>& list);
    // Shares the entries; does not copy Id.
    void CopyRewardDataTo(GachaRewardData& target) const;

    std::string Id;  // the asset's name; key of the vault catalogue
    std::vector<GachaReward> AllRewards;
    int32_t Qty = 1;
    engine::SpritePtr GachaImage;
    bool FirstTimeOnly = false;
    int32_t RewardIdxGranted = 0;  // entry of the last weighted draw

private:
    void Draw(protos::ProtoCampaignMissionSignature& signature, bool updateServer,
              protos::ProtoPickStrategy pickStrategy, std::string_view reason, int32_t depth,
              std::vector<std::shared_ptr<RewardData>>& list);
};

// One bundle of rewards: daily-login days, level-ups, chests.
struct RewardDataList {
    std::vector<std::shared_ptr<::RewardData>> RewardData;
    std::vector<std::shared_ptr<GachaRewardData>> GachaRewards;
};
