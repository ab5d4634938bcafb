/*
 * Builds the list of reward items and credits the rewards still held in the session. `Initialize`
 * gathers picked-up gold, the given rewards, the notes in `SessionData::MissionAdditionalRewards`
 * and the vault results into `rewardGroups`, merging entries with the same key, then makes one
 * `RewardDataView` per group. Only the gold and the notes are credited here; the given rewards and
 * vault results are just shown. In a preview the vault packs become items themselves instead of
 * results. The fade and the ready and finished checks then work on `items`.
 */
#include "game/ui/RewardScrollView.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Narrow.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CharData.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/GameMaterial.h"
#include "game/ui/DKButton.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/ScrollRectExtensions.h"
#include "protocol/MessageFamily.h"

namespace {
constexpr const char* kCoinPickupKey = "CoinPickupInMission";
constexpr float kPreviewAppearDelay = 0.15f;
// The container's layout settles only after nested groups have been laid out in turn.
constexpr int kLayoutPasses = 3;

using Types = RewardData::RewardTypes;

// Uses only the argument that belongs to `type` and ignores the rest, so callers may pass
// placeholders for the others. Kinds outside these four give an empty name.
std::string SubTypeName(Types type, protos::ProtoCurrencyType currency, protos::ProtoPlayerReward player,
                        protos::ProtoCharacterId character, GameMaterial::MatType material) {
    switch (type) {
        case Types::Currency: return protos::EnumConstantName(currency);
        case Types::Player: return protos::EnumConstantName(player);
        case Types::Character: return protos::EnumConstantName(character);
        case Types::Material: return GameMaterial::MatTypeName(material);
        default: return {};
    }
}

std::string SubTypeOf(const RewardData& reward) {
    const auto material = reward.GearMaterial ? reward.GearMaterial->Type : GameMaterial::MatType::None;
    return SubTypeName(reward.RewardType, reward.CurrencyReward, reward.PlayerReward, reward.CharacterReward, material);
}

bool IsShownKind(Types type) {
    return type == Types::Currency || type == Types::Player || type == Types::Character || type == Types::Material;
}

// The border colours of a material, sharing its lifetime.
std::shared_ptr<const BorderColor> ColorOf(const std::shared_ptr<const GameMaterial>& material) {
    if (!material) return nullptr;
    // The aliasing constructor points at the colour inside the material while sharing ownership of
    // the whole material, so the colour stays valid as long as a group holds it.
    return std::shared_ptr<const BorderColor>(material, &material->BorderColor);
}

// The sum is made in 64 bits before it is narrowed, so adding two large counts cannot wrap around.
void AddQty(RewardGrouping& group, int64_t qty) {
    group.Qty = engine::NarrowClamped<int32_t>(static_cast<int64_t>(group.Qty) + qty, "Reward group quantity");
}

// The vault pack whose drawn entry holds a concrete reward, following nested vaults; none when
// the draw led nowhere.
const GachaRewardData* InnermostGranted(const GachaRewardData* vault) {
    // The depth limit ends the walk even if vaults nest without end. For a pack whose drawn entry
    // is another vault, and that vault's drawn entry is gold, the result is the second vault, not
    // the outer pack. An index outside the list, a missing nested vault or an entry without a
    // reward gives null.
    for (int32_t depth = 0; vault && depth <= GachaRewardData::MaxDepth; ++depth) {
        const int32_t index = vault->RewardIdxGranted;
        if (index < 0 || static_cast<size_t>(index) >= vault->AllRewards.size()) return nullptr;
        const GachaReward& entry = vault->AllRewards[static_cast<size_t>(index)];
        if (entry.RewardType != protos::GachaReward) return entry.Reward ? vault : nullptr;
        vault = entry.Gacha.get();
    }
    return nullptr;
}

// Takes only a vault returned by `InnermostGranted`, which has already checked the index and that
// the reward exists; nothing is checked again here.
const RewardData* GrantedReward(const GachaRewardData& vault) {
    return vault.AllRewards[static_cast<size_t>(vault.RewardIdxGranted)].Reward.get();
}
}  // namespace

// Entries merge when kind, subtype and star level all agree. The same currency at one star and at
// three stars therefore stays two items, each with its own star row.
Hash32 RewardScrollView::GroupKey(RewardData::RewardTypes type, const std::string& subType, int32_t starLevel) {
    return Hash32::Compute(std::string(RewardData::KindName(type)) + subType + std::to_string(starLevel));
}

void RewardScrollView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(RewardContainer);
    map.Remap(NoRewardsContainer);
    map.Remap(ScrollRect);
    map.Remap(RewardItemTemplate);
    // Items already made are remapped as well as the designer references.
    for (auto& item : items) map.Remap(item);
}

// Finds the group for `key` by a linear search, or adds one. `created` tells the caller to fill in
// the picture and type details; for a group already there, the caller only adds its quantity.
RewardGrouping& RewardScrollView::GroupFor(Hash32 key, RewardData::RewardTypes type, int32_t starLevel,
                                           bool& created) {
    for (size_t i = 0; i < groupKeys.size(); ++i)
        if (groupKeys[i] == key) {
            created = false;
            return rewardGroups[i];
        }
    created = true;
    // The key and its group are added together, because the search above relies on both lists
    // sharing one index.
    groupKeys.push_back(key);
    RewardGrouping& group = rewardGroups.emplace_back();
    group.RewardType = type;
    group.StarLevel = starLevel;
    return group;
}

// ---- filling

void RewardScrollView::InitializePreview(const std::vector<std::shared_ptr<RewardData>>& rewards,
                                         const GachaList* gacha) {
    // Set before the fill, which reads it to choose between showing the packs and showing what
    // they gave.
    bIsPreview = true;
    Initialize(rewards, gacha, kPreviewAppearDelay, false, false);
}

void RewardScrollView::Initialize(const std::vector<std::shared_ptr<RewardData>>& rewardData,
                                  const GachaList* gachaRewardDataList, float fInInitialIconAppearDelay,
                                  bool bDisableFinder, bool bDisableRewardButton) {
    ClearAllRewards();
    // An empty list is treated like none, so the checks below need only one test.
    if (gachaRewardDataList && gachaRewardDataList->empty()) gachaRewardDataList = nullptr;

    // The gold picked up in the mission is credited whatever else the list holds, so a mission
    // that grants nothing else does not lose it.
    int32_t pickedUp = 0;
    if (const auto coins = SessionData::IntDict.find(kCoinPickupKey); coins != SessionData::IntDict.end()) {
        pickedUp = coins->second;
        // Removed as soon as it is read, so a later fill does not credit the same gold again.
        SessionData::IntDict.erase(coins);
    }
    const bool nothing = rewardData.empty() && !gachaRewardDataList &&
                         SessionData::MissionAdditionalRewards.empty() && pickedUp < 1;
    if (NoRewardsContainer) NoRewardsContainer->SetActive(nothing);
    if (nothing) return;

    // The order of these steps is the order of the items, since a group keeps the place where it
    // was first created: gold, given rewards, collected notes, then vault results.
    if (pickedUp >= 1) CreditPickedUpGold(pickedUp);
    AddListRewards(rewardData);
    CreditCollectedRewards();
    if (!bIsPreview && gachaRewardDataList) AddVaultResults(*gachaRewardDataList);
    CreateItems(bIsPreview ? gachaRewardDataList : nullptr, fInInitialIconAppearDelay, bDisableFinder,
                bDisableRewardButton);

    if (RewardContainer)
        for (int pass = 0; pass < kLayoutPasses; ++pass)
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RewardContainer.Get());
    // Comes after the layout passes, so the scroll position is set against the content's new size.
    ScrollRectExtensions::ScrollToTop(ScrollRect.Get());
}

// Uses star level 0, so unstarred gold from the other sources joins this group. With 30 picked up
// and 100 in the reward list, one item shows 130, while only the 30 is earned here.
void RewardScrollView::CreditPickedUpGold(int32_t amount) {
    bool created = false;
    RewardGrouping& group =
        GroupFor(GroupKey(Types::Currency, protos::EnumConstantName(protos::GOLD_CURRENCY), 0), Types::Currency, 0,
                 created);
    if (created) {
        group.RewardImage = GoldIconImage;
        group.CurrencyType = protos::GOLD_CURRENCY;
    }
    AddQty(group, amount);
    Wallet::Earn(protos::GOLD_CURRENCY, amount, true, "Gold pick up in mission");
}

void RewardScrollView::AddListRewards(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    for (const auto& reward : rewards) {
        // Unlocks are skipped silently; other kinds without an item form are skipped with a
        // warning.
        if (!reward || reward->RewardType == Types::Unlock) continue;
        if (!IsShownKind(reward->RewardType)) {
            engine::Log::Warning("Unsupported mission reward type {0}", RewardData::KindName(reward->RewardType));
            continue;
        }
        bool created = false;
        RewardGrouping& group =
            GroupFor(GroupKey(reward->RewardType, SubTypeOf(*reward), reward->StarLevel), reward->RewardType,
                     reward->StarLevel, created);
        // Only the first reward of a group sets its picture and details; later ones with the same
        // key add to the count alone.
        if (created) {
            group.RewardImage = reward->GetImage();
            if (reward->RewardType == Types::Currency) group.CurrencyType = reward->CurrencyReward;
            if (reward->RewardType == Types::Character) group.CharId = reward->CharacterReward;
            if (reward->RewardType == Types::Material) {
                group.GearMaterial = reward->GearMaterial;
                group.RewardColor = ColorOf(reward->GearMaterial);
            }
        }
        AddQty(group, reward->Qty);
    }
}

// Credits each note and then groups it for display. Notes carry no star level into the key, so
// they merge with unstarred rewards of the same kind and subtype.
void RewardScrollView::CreditCollectedRewards() {
    PlayerManager* roster = PlayerManager::Instance.Get();
    for (const auto& note : SessionData::MissionAdditionalRewards) {
        if (!note || !IsShownKind(note->type)) continue;
        std::shared_ptr<const GameMaterial> material;
        switch (note->type) {
            case Types::Currency:
                Wallet::Earn(note->currencyType, note->qty, true, "Gold reward from mission");
                break;
            case Types::Character:
                if (roster)
                    for (const auto& character : roster->chars)
                        if (character && character->BaseData && character->BaseData->ID == note->charId) {
                            auto& record = character->ServerData;
                            record.set_shards(record.shards() + note->qty);
                            character->StoreData(true);
                            // Leaves the roster loop at the first match; the `break` after the
                            // loop ends the case.
                            break;
                        }
                break;
            case Types::Material:
                if (roster) material = roster->Materials.FindMatFromType(note->matType);
                // Credited by its type even when the roster's list lacks the material.
                GearInventory::GainItem(static_cast<int32_t>(note->matType), note->qty, true);
                break;
            default:
                break;
        }
        // The player argument counts only for a Player note, which is grouped as experience; for
        // the other kinds it is not read.
        const std::string subType =
            SubTypeName(note->type, note->currencyType, protos::EXPERIENCE, note->charId, note->matType);
        bool created = false;
        RewardGrouping& group = GroupFor(GroupKey(note->type, subType, 0), note->type, 0, created);
        if (created) {
            group.RewardImage = note->sprite;
            if (note->type == Types::Currency) group.CurrencyType = note->currencyType;
            if (note->type == Types::Character) group.CharId = note->charId;
            if (note->type == Types::Material) {
                group.GearMaterial = material;
                // The note's own colour wins over the material's. If neither exists the colour
                // stays null, and `RewardDataView` then falls back to the generic layout for the
                // group.
                group.RewardColor = note->borderCol ? note->borderCol : ColorOf(material);
            }
        }
        AddQty(group, note->qty);
    }
    // Emptied once all notes are credited, so the next fill does not credit them again.
    SessionData::MissionAdditionalRewards.clear();
}

// Shows the end result of each pack rather than the pack. A reward of 5 in an innermost vault
// whose `Qty` is 2 adds 10 to its group; packs whose draw led nowhere add nothing.
void RewardScrollView::AddVaultResults(const GachaList& gacha) {
    for (const auto& pack : gacha) {
        const GachaRewardData* vault = InnermostGranted(pack.get());
        if (!vault) continue;
        const RewardData& reward = *GrantedReward(*vault);
        if (!IsShownKind(reward.RewardType)) {
            engine::Log::Warning("Unsupported gacha reward type {0}", RewardData::KindName(reward.RewardType));
            continue;
        }
        // What the draw granted: the reward's amount times its pack's.
        const int64_t qty = static_cast<int64_t>(reward.Qty) * vault->Qty;
        bool created = false;
        RewardGrouping& group =
            GroupFor(GroupKey(reward.RewardType, SubTypeOf(reward), 0), reward.RewardType, 0, created);
        // Set outside the `created` block, so a group begun by another source is marked too once a
        // vault result joins it.
        group.IsGacha = true;
        if (created) {
            group.RewardImage = reward.GetImage();
            if (reward.RewardType == Types::Currency) group.CurrencyType = reward.CurrencyReward;
            if (reward.RewardType == Types::Character) group.CharId = reward.CharacterReward;
            if (reward.RewardType == Types::Material) {
                group.GearMaterial = reward.GearMaterial;
                group.RewardColor = ColorOf(reward.GearMaterial);
            }
        }
        AddQty(group, qty);
    }
}

// ---- items

RewardDataView* RewardScrollView::CreateItem() {
    if (!RewardItemTemplate) return nullptr;
    // Without a container the items go directly under this view.
    engine::Transform* parent = RewardContainer ? RewardContainer->transform() : transform();
    RewardDataView* item = engine::Instantiate(*RewardItemTemplate, parent);
    if (!item) return nullptr;
    // Switched on explicitly, so a template kept inactive still yields visible items.
    item->gameObject()->SetActive(true);
    items.push_back(item);
    return item;
}

void RewardScrollView::CreateItems(const GachaList* gacha, float firstDelay, bool bDisableFinder,
                                   bool bDisableRewardButton) {
    const size_t count = rewardGroups.size() + (gacha ? gacha->size() : 0);
    // Reached when every given reward was skipped, for example a list of unlocks alone; returning
    // here avoids dividing by zero.
    if (count == 0) return;
    const float step = TotalTimeForFadeIn / static_cast<float>(count);
    float delay = firstDelay;
    for (const RewardGrouping& group : rewardGroups) {
        if (RewardDataView* item = CreateItem()) {
            item->Initialize(group, delay, bDisableFinder);
            if (item->Button) item->Button->Interactable = !bDisableRewardButton;
        }
        // Advances even when no item could be made, so the spacing of the others stays the same.
        delay += step;
    }
    if (!gacha) return;
    for (const auto& pack : *gacha) {
        if (RewardDataView* item = CreateItem()) {
            item->Initialize(pack, false, delay, bDisableFinder);
            if (item->Button) item->Button->Interactable = !bDisableRewardButton;
        }
        delay += step;
    }
}

// Empties the groups and keys along with the items; a group left behind would carry its old count
// into the next fill.
void RewardScrollView::ClearAllRewards() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (RewardDataView* item = it->Get()) engine::Destroy(item->gameObject());
    items.clear();
    rewardGroups.clear();
    groupKeys.clear();
}

// Staggers the fades from first to last: four items over 0.4 seconds start at 0, 0.1, 0.2 and 0.3.
// With no items the loop does not run, so the division by `n` is never reached.
void RewardScrollView::FadeOutRewards() {
    const float n = static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (RewardDataView* item = items[i].Get()) item->StartFadeOut(static_cast<float>(i) * TotalTimeForFadeOut / n);
}

// Items that no longer exist are skipped, and an empty list is ready at once, which lets a modal
// without rewards be dismissed.
bool RewardScrollView::IsReady() const {
    for (const auto& item : items)
        if (item && !item->IsReady()) return false;
    return true;
}

// Items that were animated in finish only after `FadeOutRewards`; those shown with a negative
// delay count as finished from the start.
bool RewardScrollView::IsFinished() const {
    for (const auto& item : items)
        if (item && !item->IsFinished()) return false;
    return true;
}
