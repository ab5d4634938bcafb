/*
 * Extends the generic store slot with a character's name, icon and shard progress. Initialize lets
 * the base class set up first, then finds the character whose type equals the reward's subtype and
 * fills the views from it; without a match they are left as they were.
 */
#include "game/ui/ShardStoreSlotUI.h"

#include <cstdint>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/UIProgressBar.h"
#include "protobuf/store.pb.h"

void ShardStoreSlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    GenericSlotUI::Initialize(slotData);
    // Read from the member rather than the argument, so the base call has to come first.
    if (!StoreSlotData.SlotData || !PlayerManager::Instance) return;
    const auto& reward = StoreSlotData.SlotData->reward();
    const CharData* character = nullptr;
    for (const auto& c : PlayerManager::Instance->AllChars()) {
        if (c && c->ServerData.type() == reward.reward_sub_type()) {
            character = c.get();
            break;
        }
    }
    if (!character || !character->BaseData) return;
    if (NameText) NameText->SetKey(character->BaseData->DisplayName);
    int64_t current = 0;
    int64_t goal = 0;
    const float progress = character->GetShardProgress(current, goal);
    if (ProgressBar) ProgressBar->SetProgressTo(progress);
    if (RewardView) RewardView->Initialize(character->BaseData->ShardIcon, reward.quantity(), true, -1.0f);
    // With 3 of 10 shards the text is "3/10"; from 10 of 10 on it is "MAXED".
    if (ProgressText) ProgressText->SetKey(current < goal ? engine::Format("{0}/{1}", current, goal) : "MAXED");
}

void ShardStoreSlotUI::RemapReferences(const engine::CloneMap& map) {
    GenericSlotUI::RemapReferences(map);
    map.Remap(NameText);
    map.Remap(ProgressText);
    map.Remap(ProgressBar);
    map.Remap(RewardView);
}
