#pragma once

#include "engine/core/Object.h"
#include "game/ui/StoreMenu.h"
#include "game/ui/StoreUIBase.h"

class DKButton;
namespace Orvane::Localization {
class LocalizedText;
}

// The common part of the store's slot views: the price and the buy button, by how the slot is
// paid for, and the purchase on a tap.
class SlotUI : public engine::Cloneable<SlotUI, StoreUIBase> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> PriceText;
    engine::ObjRef<DKButton> BuyButton;
    engine::ObjRef<engine::Object> RedBadge;  // lit on a free slot with purchases left

    StoreMenu::StoreSlotData StoreSlotData;

    virtual void Initialize(const StoreMenu::StoreSlotData& slotData);
    void OnRefresh() override { Initialize(StoreSlotData); }

    // The buy button: a currency slot asks through the store item popup first.
    virtual void OnPurchaseClicked();
    // Buys one of the slot on the main menu's store screen.
    void ConfirmPurchaseCallback();

    // The slot has purchases left: unlimited, or fewer bought than allowed.
    bool HasPurchasesLeft() const;

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
