/*
 * Draws rewards from a vault, grants them and collects what was drawn for the caller. TryGrant
 * starts a recursive Draw that either picks one entry by weight or walks the whole table, passing
 * nested vaults down with the strategy stored on their entry. All levels append to the same list,
 * so equal rewards from different vaults are merged there.
 */
#include "game/mission/GachaRewardData.h"

#include "engine/log/Log.h"
#include "game/mission/StaticUtils.h"

std::vector<std::shared_ptr<RewardData>> GachaRewardData::TryGrant(protos::ProtoCampaignMissionSignature& signature,
                                                                   bool updateServer,
                                                                   protos::ProtoPickStrategy pickStrategy,
                                                                   std::string_view reason) {
    std::vector<std::shared_ptr<RewardData>> list;
    Draw(signature, updateServer, pickStrategy, reason, 0, list);
    return list;
}

void GachaRewardData::Draw(protos::ProtoCampaignMissionSignature& signature, bool updateServer,
                           protos::ProtoPickStrategy pickStrategy, std::string_view reason, int32_t depth,
                           std::vector<std::shared_ptr<RewardData>>& list) {
    // Depths 0 to 10 still draw and depth 11 returns, so a vault that contains itself cannot
    // recurse forever.
    if (depth > MaxDepth) return;
    if (pickStrategy == protos::Weighted) {
        const int32_t index = RollRewardIndex();
        // a vault without entries has nothing to draw
        if (index < 0 || static_cast<size_t>(index) >= AllRewards.size()) return;
        // Each vault records its own pick, so a nested weighted draw leaves its index on the
        // nested vault, not on this one.
        RewardIdxGranted = index;
        const GachaReward& entry = AllRewards[static_cast<size_t>(index)];
        if (entry.RewardType == protos::Reward) {
            GrantReward(entry.Reward, signature, list, updateServer, reason);
        } else if (entry.RewardType == protos::GachaReward && entry.Gacha) {
            // The nested vault grants with its own Qty; this vault's Qty is not passed down.
            entry.Gacha->Draw(signature, updateServer, entry.PickStrategy, reason, depth + 1, list);
        }
    } else if (pickStrategy == protos::All) {
        for (const GachaReward& entry : AllRewards) {
            // A weight of exactly zero leaves the entry out even when everything is drawn.
            if (entry.WeightedIndex == 0.0f) continue;
            if (entry.RewardType == protos::Reward) {
                GrantReward(entry.Reward, signature, list, updateServer, reason);
            } else if (entry.RewardType == protos::GachaReward && entry.Gacha) {
                entry.Gacha->Draw(signature, updateServer, entry.PickStrategy, reason, depth + 1, list);
            }
        }
    }
}

void GachaRewardData::GrantReward(const std::shared_ptr<RewardData>& reward,
                                  protos::ProtoCampaignMissionSignature& signature,
                                  std::vector<std::shared_ptr<RewardData>>& list, bool updateServer,
                                  std::string_view reason) {
    // An entry without a reward is a valid blank result: it is logged, and nothing is granted or
    // listed.
    if (!reward) {
        engine::Log::Info("[Gacha Rolled]: Nothing");
        return;
    }
    reward->Grant(signature, Qty, updateServer, reason, 0);
    engine::Log::Info("[Gacha Rolled]: {0}x{1}", reward->ToStringMultiplier(1).value_or(reward->Id), Qty);
    // The list receives the reward without the vault's multiplier: for a reward Qty of 5 and a
    // vault Qty of 3, the grant is passed 3 while the list entry grows by 5.
    AddRewardToList(*reward, list);
}

int32_t GachaRewardData::RollRewardIndex() const {
    std::vector<float> weights;
    weights.reserve(AllRewards.size());
    // Weights are pushed in table order, blanks included, so the chosen position can index
    // AllRewards directly.
    for (const GachaReward& entry : AllRewards) weights.push_back(entry.WeightedIndex);
    return StaticUtils::GetWeighedChance(weights);
}

void GachaRewardData::AddRewardToList(const RewardData& reward, std::vector<std::shared_ptr<RewardData>>& list) {
    RewardData::AddToList(&reward, list, 1);
}

void GachaRewardData::CopyRewardDataTo(GachaRewardData& target) const {
    // Copies the vector but not the rewards or nested vaults behind its shared pointers, so a
    // change to one of those shows in both vaults.
    target.AllRewards = AllRewards;
    target.GachaImage = GachaImage;
    target.Qty = Qty;
    target.FirstTimeOnly = FirstTimeOnly;
    target.RewardIdxGranted = RewardIdxGranted;
}
