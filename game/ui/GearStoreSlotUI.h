#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/GenericSlotUI.h"

class CharData;
class GameMaterial;
class RewardDataView;

// The store's view of a gear material or a trait currency: its name, how many the player owns,
// and a green badge while an unlocked character's gear still needs more of the material.
class GearStoreSlotUI : public engine::Cloneable<GearStoreSlotUI, GenericSlotUI> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> NameText;
    engine::ObjRef<Orvane::Localization::LocalizedText> OwnedText;
    engine::ObjRef<RewardDataView> RewardView;
    engine::ObjRef<engine::Object> NoneOwnedBackground;
    engine::ObjRef<engine::Object> GreenBadge;

    // The material of a material slot, and the characters that need more of it.
    std::shared_ptr<GameMaterial> GameMat;
    std::vector<std::shared_ptr<CharData>> CharsThatNeedGameMat;

    void Initialize(const StoreMenu::StoreSlotData& slotData) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowCurrency(const protos::ProtoReward& reward);
    void ShowMaterial(const protos::ProtoReward& reward);
    void ShowOwned(int64_t owned);
};
