/*
 * Lets the base slot take the data first, since HasPurchasesLeft is asked right after it, then
 * applies that single answer to the button and to both background images, skipping the absent
 * ones.
 */
#include "game/ui/GenericSlotUI.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"

void GenericSlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    SlotUI::Initialize(slotData);
    const bool left = HasPurchasesLeft();
    if (BuyButtonObject) BuyButtonObject->SetActive(left);
    const BackgroundImageColors& colors = left ? EnabledColors : DisabledColors;
    if (OuterBackground) OuterBackground->color = colors.OuterColor;
    if (InnerBackground) InnerBackground->color = colors.InnerColor;
}

void GenericSlotUI::RemapReferences(const engine::CloneMap& map) {
    SlotUI::RemapReferences(map);
    map.Remap(BuyButtonObject);
    map.Remap(OuterBackground);
    map.Remap(InnerBackground);
}
