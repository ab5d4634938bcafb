#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/mission/Hash32.h"
#include "game/mission/RewardData.h"

class GachaRewardData;
class GameMaterial;
class RewardDataView;
struct BorderColor;
namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// One merged item of a reward list: every reward of the same kind, sub-type and star level.
struct RewardGrouping {
    engine::SpritePtr RewardImage;
    RewardData::RewardTypes RewardType = RewardData::RewardTypes::None;
    std::shared_ptr<const BorderColor> RewardColor;  // materials only
    protos::ProtoCurrencyType CurrencyType = protos::UNSPECIFIED_CURRENCY;
    protos::ProtoCharacterId CharId = protos::Char_Id_None;
    std::shared_ptr<const GameMaterial> GearMaterial;
    int32_t Qty = 0;
    bool IsGacha = false;  // holds a vault result
    int32_t StarLevel = 0;
};

// The scrolling reward list of the mission-end and reward modals: one item per kind of reward,
// popping in one after another and fading out together. Filling it also credits the gold picked
// up during the mission and the extra rewards the squad collected on the way; the list's own
// rewards and vault results are shown only, their granting is the caller's.
class RewardScrollView : public engine::Cloneable<RewardScrollView> {
public:
    using RewardGrouping = ::RewardGrouping;
    using GachaList = std::vector<std::shared_ptr<GachaRewardData>>;

    // Designer data.
    float TotalTimeForFadeIn = 0.5f;   // the stagger of all items' appearance together
    float TotalTimeForFadeOut = 0.25f;  // the stagger of all items' fade-out together
    engine::ObjRef<engine::RectTransform> RewardContainer;  // the layout that receives the items
    engine::ObjRef<engine::Object> NoRewardsContainer;      // shown when there is nothing
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<RewardDataView> RewardItemTemplate;
    engine::SpritePtr GoldIconImage;

    // Groups the rewards, credits the session's pending mission rewards, adds the vault results
    // (or, in a preview, the vault packs themselves) and creates the items, the first appearing
    // after `fInInitialIconAppearDelay` seconds. `gachaRewardDataList` may be null.
    void Initialize(const std::vector<std::shared_ptr<RewardData>>& rewardData, const GachaList* gachaRewardDataList,
                    float fInInitialIconAppearDelay, bool bDisableFinder, bool bDisableRewardButton);
    // Shows what the lists would give: nothing from the vaults is credited or resolved.
    void InitializePreview(const std::vector<std::shared_ptr<RewardData>>& rewards, const GachaList* gacha);
    // Destroys the items (last first) and forgets the groups.
    void ClearAllRewards();
    // Item i of n starts fading after i x TotalTimeForFadeOut / n seconds.
    void FadeOutRewards();
    // Every item has appeared (or finished); true without items.
    bool IsReady() const;
    // Every item has faded out; true without items.
    bool IsFinished() const;

    // The groups in the order they were made.
    const std::vector<RewardGrouping>& Groups() const { return rewardGroups; }
    const std::vector<engine::ObjRef<RewardDataView>>& Items() const { return items; }
    bool IsPreview() const { return bIsPreview; }

    // The grouping key: Hash32 of the kind's name, the sub-type's name and the star level.
    static Hash32 GroupKey(RewardData::RewardTypes type, const std::string& subType, int32_t starLevel);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The group of that key, made empty (with its kind and star level) when it is new.
    RewardGrouping& GroupFor(Hash32 key, RewardData::RewardTypes type, int32_t starLevel, bool& created);
    void CreditPickedUpGold(int32_t amount);
    void AddListRewards(const std::vector<std::shared_ptr<RewardData>>& rewards);
    void CreditCollectedRewards();
    void AddVaultResults(const GachaList& gacha);
    void CreateItems(const GachaList* gacha, float firstDelay, bool bDisableFinder, bool bDisableRewardButton);
    RewardDataView* CreateItem();

    std::vector<RewardGrouping> rewardGroups;
    std::vector<Hash32> groupKeys;  // beside rewardGroups
    std::vector<engine::ObjRef<RewardDataView>> items;
    bool bIsPreview = false;
};
