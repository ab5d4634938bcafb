#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/mission/RewardData.h"

// The reward list of the mission-end and reward modals: one item per kind of reward, shown after
// an initial delay and faded out one after another. Filling it also credits the gold picked up
// during the mission and the currency the squad collected on the way.
class RewardScrollView : public engine::Cloneable<RewardScrollView> {
public:
    // One grouped reward item.
    struct RewardGrouping {
        RewardData::RewardTypes Type = RewardData::RewardTypes::None;
        engine::SpritePtr Image;
        protos::ProtoCurrencyType Currency = protos::UNSPECIFIED_CURRENCY;
        int64_t Quantity = 0;
    };

    // Designer data.
    float TotalTimeForFadeIn = 0.5f;
    float TotalTimeForFadeOut = 0.25f;
    float ItemFadeOutTime = 0.25f;  // how long one item takes to fade once it starts
    engine::ObjRef<engine::Object> NoRewardsContainer;  // shown when there is nothing
    engine::SpritePtr GoldIconImage;

    void Initialize(const std::vector<std::shared_ptr<RewardData>>& rewards, const void* randomRewards,
                    float fInInitialIconAppearDelay, bool bDisableFinder, bool bDisableRewardButton);
    // Item i of n starts fading after i x TotalTimeForFadeOut / n seconds.
    void FadeOutRewards();
    // Every item has faded out; true without items.
    bool IsFinished() const;

    const std::vector<RewardGrouping>& Groups() const { return rewardGroups; }
    float InitialIconDelay() const { return fInitialDelay; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(NoRewardsContainer); }

private:
    RewardGrouping& GroupFor(RewardData::RewardTypes type, protos::ProtoCurrencyType currency, engine::SpritePtr image);
    void CreditPickedUpGold();
    void CreditCollectedRewards();

    std::vector<RewardGrouping> rewardGroups;
    std::vector<float> fadeDelays;  // per item; negative once faded out
    bool bFadingOut = false;
    float fInitialDelay = 0.0f;
};
