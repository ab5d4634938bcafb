/*
 * Turns a completed mission or an idle claim into granted rewards and a merged list of what was
 * granted. GrantRewards goes through the win or loss tables once per run, then hands five tiers to
 * CheckTierReward, which passes a reached tier on to GrantTierReward. The tiers share the
 * session's queue of rolls: CacheTierRewards appends at the back and the tier code takes from the
 * front, so the order of handling matters. GrantIdleRewards is a separate path that leaves the
 * queue alone.
 */
#include "game/mission/CampMissionData.h"

#include "engine/random/Random.h"
#include "game/meta/SessionData.h"

namespace {

constexpr std::string_view GachaReason = "Mission Reward Gacha";

}  // namespace

void CampMissionData::AddRewardToList(const RewardData* reward, RewardList& list, int32_t multiplier) {
    RewardData::AddToList(reward, list, multiplier);
}

CampMissionData::RewardList CampMissionData::GrantRewards(int32_t count,
                                                          protos::ProtoCampaignMissionSignature& signature,
                                                          int32_t duration,
                                                          const std::optional<EventRewardFlags>& rewardFlags,
                                                          bool preRolled) {
    RewardList list;
    const EventRewardFlags flags = rewardFlags.value_or(EventRewardFlags{.success = true});
    auto& rewards = flags.success ? Rewards : LossMissionRewards;
    auto& gachas = flags.success ? GachaRewards : LossMissionGachas;
    // Every run tries the tables afresh: three runs over two entries make six attempts. A count of
    // zero goes straight to the tiers.
    for (int32_t run = 0; run < count; ++run) {
        for (auto& entry : rewards) {
            if (entry.TryGrant(signature, false)) AddRewardToList(entry.Reward.get(), list, 1);
        }
        for (const auto& vault : gachas) {
            if (!vault) continue;
            for (const auto& drawn : vault->TryGrant(signature, false, protos::Weighted, GachaReason)) {
                AddRewardToList(drawn.get(), list, vault->Qty);
            }
        }
    }
    // The tiers must stay in ascending order, because a tier handled out of turn would take rolls
    // from the front that belong to another.
    CheckTierReward(Tier1Rewards, DurationRewardTier1, DurationForTier1, flags.Tier1, signature, duration, preRolled, list);
    CheckTierReward(Tier2Rewards, DurationRewardTier2, DurationForTier2, flags.Tier2, signature, duration, preRolled, list);
    CheckTierReward(Tier3Rewards, DurationRewardTier3, DurationForTier3, flags.Tier3, signature, duration, preRolled, list);
    CheckTierReward(Tier4Rewards, DurationRewardTier4, DurationForTier4, flags.Tier4, signature, duration, preRolled, list);
    CheckTierReward(Tier5Rewards, DurationRewardTier5, DurationForTier5, flags.Tier5, signature, duration, preRolled, list);
    // Leftover rolls would sit in front of those cached for the next mission and be read first.
    SessionData::CurrentMissionTierRewards.clear();
    return list;
}

void CampMissionData::CheckTierReward(std::vector<MissionRewardData>& tierRewards, bool durationTier,
                                      int32_t durationForTier, bool tierFlag,
                                      protos::ProtoCampaignMissionSignature& signature, int32_t duration,
                                      bool preRolled, RewardList& list) {
    // An empty tier leaves before the queue is touched, so it uses up no roll.
    if (tierRewards.empty()) return;
    // Either route is enough: with durationTier set and a limit of 120, a mission of 120 seconds
    // reaches the tier, one of 119 needs the flag.
    const bool reached = (durationTier && duration >= durationForTier) || tierFlag;
    if (reached) {
        GrantTierReward(tierRewards, signature, preRolled, list);
        return;
    }
    auto& rolls = SessionData::CurrentMissionTierRewards;
    if (preRolled && !rolls.empty()) rolls.erase(rolls.begin());
}

void CampMissionData::GrantTierReward(std::vector<MissionRewardData>& tierRewards,
                                      protos::ProtoCampaignMissionSignature& signature, bool preRolled,
                                      RewardList& list) {
    auto& rolls = SessionData::CurrentMissionTierRewards;
    for (auto& entry : tierRewards) {
        // Once the queue runs dry, the remaining entries take the branch without a cached roll.
        if (preRolled && !rolls.empty()) {
            const bool roll = rolls.front();
            rolls.erase(rolls.begin());
            if (roll && entry.TryGrant(signature, true)) AddRewardToList(entry.Reward.get(), list, 1);
        } else if (entry.TryGrant(signature, false)) {
            AddRewardToList(entry.Reward.get(), list, 1);
        }
    }
}

void CampMissionData::CacheTierRewards() const {
    for (const auto& reward : Tier1Rewards) {
        // A chance of 0.25 turns a draw of 0.2 into true and a draw of 0.25 into false.
        SessionData::CurrentMissionTierRewards.push_back(engine::Random::value() < reward.RewardChance);
    }
}

CampMissionData::RewardList CampMissionData::GrantIdleRewards(int32_t multiplier,
                                                              protos::ProtoCampaignMissionSignature& signature) {
    RewardList list;
    for (const auto& reward : IdleRewards) {
        if (!reward) continue;
        AddRewardToList(reward.get(), list, multiplier);
        reward->Grant(signature, multiplier, false, "Idle Rewards", 0);
    }
    for (const auto& vault : IdleGachaRewards) {
        if (!vault) continue;
        // Vaults are drawn once per claim, so claims can yield different items, while the fixed
        // rewards above take the multiplier in a single grant.
        for (int32_t claim = 0; claim < multiplier; ++claim) {
            for (const auto& drawn : vault->TryGrant(signature, false, protos::Weighted, "Idle Rewards Gacha")) {
                AddRewardToList(drawn.get(), list, 1);
            }
        }
    }
    return list;
}
