#include "game/ui/RewardScrollView.h"

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"

namespace {
constexpr const char* kCoinPickupKey = "CoinPickupInMission";
}

RewardScrollView::RewardGrouping& RewardScrollView::GroupFor(RewardData::RewardTypes type,
                                                             protos::ProtoCurrencyType currency,
                                                             engine::SpritePtr image) {
    for (RewardGrouping& group : rewardGroups)
        if (group.Type == type && group.Currency == currency && group.Image == image) return group;
    rewardGroups.push_back({type, std::move(image), currency, 0});
    return rewardGroups.back();
}

void RewardScrollView::CreditPickedUpGold() {
    const auto coins = SessionData::IntDict.find(kCoinPickupKey);
    if (coins == SessionData::IntDict.end()) return;
    const int32_t amount = coins->second;
    SessionData::IntDict.erase(coins);
    if (amount < 1) return;
    GroupFor(RewardData::RewardTypes::Currency, protos::GOLD_CURRENCY, GoldIconImage).Quantity += amount;
    Wallet::Earn(protos::GOLD_CURRENCY, amount, true, "Gold pick up in mission");
}

void RewardScrollView::CreditCollectedRewards() {
    for (const auto& note : SessionData::MissionAdditionalRewards) {
        if (!note) continue;
        const auto currency =
            note->type == RewardData::RewardTypes::Currency ? note->currencyType : protos::UNSPECIFIED_CURRENCY;
        GroupFor(note->type, currency, note->sprite).Quantity += note->qty;
        if (note->type == RewardData::RewardTypes::Currency)
            Wallet::Earn(note->currencyType, note->qty, true, "Gold reward from mission");
    }
    SessionData::MissionAdditionalRewards.clear();
}

void RewardScrollView::Initialize(const std::vector<std::shared_ptr<RewardData>>& rewards, const void* randomRewards,
                                  float fInInitialIconAppearDelay, bool bDisableFinder, bool bDisableRewardButton) {
    (void)bDisableFinder;
    (void)bDisableRewardButton;
    rewardGroups.clear();
    fadeDelays.clear();
    bFadingOut = false;
    fInitialDelay = fInInitialIconAppearDelay;
    const bool nothing = rewards.empty() && !randomRewards && SessionData::MissionAdditionalRewards.empty();
    if (NoRewardsContainer) NoRewardsContainer->SetActive(nothing);
    if (nothing) return;

    CreditPickedUpGold();
    for (const auto& reward : rewards) {
        if (!reward || reward->RewardType == RewardData::RewardTypes::Unlock) continue;
        if (reward->RewardType == RewardData::RewardTypes::None) {
            engine::Log::Warning("Unsupported mission reward type {0}", RewardData::KindName(reward->RewardType));
            continue;
        }
        const auto currency = reward->RewardType == RewardData::RewardTypes::Currency ? reward->CurrencyReward
                                                                                      : protos::UNSPECIFIED_CURRENCY;
        GroupFor(reward->RewardType, currency, reward->GetImage()).Quantity += reward->Qty;
    }
    CreditCollectedRewards();
}

void RewardScrollView::FadeOutRewards() {
    bFadingOut = true;
    fadeDelays.clear();
    const float n = static_cast<float>(rewardGroups.size());
    for (size_t i = 0; i < rewardGroups.size(); ++i)
        fadeDelays.push_back(static_cast<float>(i) * TotalTimeForFadeOut / n + ItemFadeOutTime);
}

bool RewardScrollView::IsFinished() const {
    if (rewardGroups.empty()) return true;
    if (!bFadingOut) return false;
    for (float left : fadeDelays)
        if (left > 0.0f) return false;
    return true;
}

void RewardScrollView::Update() {
    if (!bFadingOut) return;
    for (float& left : fadeDelays) left -= engine::Time::deltaTime;
}
