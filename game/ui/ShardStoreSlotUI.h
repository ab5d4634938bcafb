#pragma once

#include "engine/core/Object.h"
#include "game/ui/GenericSlotUI.h"

class RewardDataView;
class UIProgressBar;

// The store's view of a character's shards: the character's name and shard progress.
class ShardStoreSlotUI : public engine::Cloneable<ShardStoreSlotUI, GenericSlotUI> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> NameText;
    engine::ObjRef<Orvane::Localization::LocalizedText> ProgressText;
    engine::ObjRef<UIProgressBar> ProgressBar;
    engine::ObjRef<RewardDataView> RewardView;

    void Initialize(const StoreMenu::StoreSlotData& slotData) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
