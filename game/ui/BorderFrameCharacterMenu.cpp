/*
 * Decides which of three looks a gear slot has, then lets BorderFrame paint it. A crafted piece
 * shows its image in the tier's border, a slot with its materials held shows a craft mark, and
 * otherwise the icon is hidden and the finder badge appears. The tier and level come from the
 * character's server record, the requirements from its base data. CanCraft keeps the result of the
 * last Initialize.
 */
#include "game/ui/BorderFrameCharacterMenu.h"

#include <cstddef>

#include "engine/core/CloneMap.h"
#include "game/meta/GearInventory.h"
#include "game/mission/BorderColor.h"
#include "game/mission/CharData.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/ScaleObject.h"
#include "game/ui/DKButton.h"

namespace {

// Every material of the tier row is held in the quantity it takes; a row without any is met.
bool HoldsMaterials(const GearTierUpgrade* row) {
    // A null row means the character's tier has no entry for this piece, so it counts as short of
    // materials.
    if (!row) return false;
    for (const MaterialReq& req : row->MaterialsRequired) {
        std::int32_t owned = 0;
        // An entry without a material fails the whole row. The owned count is needed for the call
        // but not used here.
        if (!req.Material || !GearInventory::HasItem(*req.Material, req.Quantity, owned)) return false;
    }
    return true;
}

}  // namespace

void BorderFrameCharacterMenu::ShowIcon(bool shown) {
    if (IconImage) IconImage->gameObject()->SetActive(shown);
}

bool BorderFrameCharacterMenu::Initialize(const CharData& charData, int32_t iGearSlotIndex) {
    if (FinderBadge) FinderBadge->SetActive(false);
    CanCraft = false;
    // A bad index leaves the badge hidden and CanCraft false, while the icon and border keep their
    // previous look.
    if (iGearSlotIndex < 0 || iGearSlotIndex >= static_cast<int32_t>(CharBaseData::GearSlots)) return false;
    const GearPiece& piece = charData.BaseData->Gear[static_cast<std::size_t>(iGearSlotIndex)];
    const auto& tiers = piece.UpgradeData.Tiers;
    const std::int32_t tier = charData.ServerData.gear_tier();
    // The tier comes from the server record and may lie outside the content's list, hence the
    // range check. The pointer refers into charData's base data and is not owned.
    const GearTierUpgrade* row =
        tier >= 0 && tier < static_cast<std::int32_t>(tiers.size()) ? &tiers[static_cast<std::size_t>(tier)] : nullptr;

    BorderColor locked;
    locked.LightEdgeColor = locked.DarkEdgeColor = locked.InnerShadowColor = LockedBorderColor;
    // The locked colours are the default. Only a crafted piece with a valid tier row replaces
    // them, so a craftable slot still has the locked border.
    BorderColor border = locked;
    engine::SpritePtr icon;

    if (charData.IsGearCrafted(iGearSlotIndex)) {
        ShowIcon(true);
        icon = piece.Image;
        if (row) border = row->BorderColor;
        if (IconScale) IconScale->StopAndReset();
        if (IconFadeGraphic) IconFadeGraphic->StopAndReset();
    } else {
        // The shown level (one above the record's) against the tier row's requirement.
        const bool levelReached = piece.UpgradeData.CanUpgrade(tier, charData.ServerData.level() + 1);
        // Materials decide whether a mark is shown at all, the level decides which one. With
        // materials held but the level short, the mark stays still and CanCraft stays false.
        if (HoldsMaterials(row)) {
            ShowIcon(true);
            icon = levelReached ? CanCraftIcon : CanCraftNoSlotLevelIcon;
            // Reset before a possible start, so that a repeated refresh pulses from the rest state
            // and a slot that no longer qualifies stops.
            if (IconScale) IconScale->StopAndReset();
            if (levelReached) {
                if (IconScale) IconScale->StartAnimating(nullptr);
                if (IconFadeGraphic) IconFadeGraphic->StartAnimating(nullptr);
            } else if (IconFadeGraphic) {
                IconFadeGraphic->StopAndReset();
            }
            CanCraft = levelReached;
        } else {
            ShowIcon(false);
            if (FinderBadge) FinderBadge->SetActive(true);
            if (IconScale) IconScale->StopAndReset();
            if (IconFadeGraphic) IconFadeGraphic->StopAndReset();
        }
    }
    BorderFrame::Initialize(border, std::move(icon), true);
    return CanCraft;
}

// Initialize does not touch the button, so a caller that wants it to follow CanCraft has to pass
// that in here.
void BorderFrameCharacterMenu::SetButtonInteractable(bool interactable) {
    if (Button) Button->Interactable = interactable;
}

void BorderFrameCharacterMenu::RemapReferences(const engine::CloneMap& map) {
    BorderFrame::RemapReferences(map);
    map.Remap(FinderBadge);
    map.Remap(Button);
    map.Remap(IconScale);
    map.Remap(IconFadeGraphic);
}
