/*
 * Shows one gear slot of a character and crafts its piece on request. Initialize reads the
 * character's current gear tier, draws the frame and the stat increase, and then shows either the
 * crafted state or the materials and the button. The button state combines character level, held
 * materials and the locked flag. A tap goes through Instance to Upgrade, which crafts, refreshes
 * the character menu and closes the modal.
 */
#include "game/ui/GearUpgradeModal.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/mission/BorderColor.h"
#include "game/mission/CharData.h"
#include "game/presentation/ScaleObject.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/GameMatUI.h"

namespace {

constexpr int32_t kAttackSlots = 3;  // slots 0 to 2 raise attack, 3 to 5 health

// Plain engine objects are switched directly, while components go through their game object. The
// choice is made at compile time, so each type needs just the call its own branch uses.
template <class T>
void SetShown(const engine::ObjRef<T>& part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::Object>)
        part->SetActive(shown);
    else
        part->gameObject()->SetActive(shown);
}

// Drops the fraction, so 12.9 becomes 12. Infinity and NaN give 0, because converting them to an
// integer is undefined.
int32_t Whole(float value) { return std::isfinite(value) ? static_cast<int32_t>(value) : 0; }

}  // namespace

// characterMenu is left out because Initialize sets it for each opening.
void GearUpgradeModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(GearBorderFrame);
    for (auto& widget : GameMats) map.Remap(widget);
    map.Remap(UpgradeButton);
    map.Remap(UpgradeButtonImage);
    map.Remap(UpgradeButtonText);
    map.Remap(UpgradeButtonTextTMP);
    map.Remap(AlreadyCraftedContainer);
    map.Remap(UpgradeRedBadge);
    map.Remap(UpgradeButtonScale);
    map.Remap(PowerIncreaseText);
}

void GearUpgradeModal::Initialize(CharacterMenu* menu, int32_t slot) {
    Instance = this;
    characterMenu = menu;
    charData = menu ? menu->charData : nullptr;
    iGearSlot = slot;
    fIncrease = 0.0f;
    // The checks below and the private helpers rely on this guard: past it, charData and its base
    // data exist and the slot is a valid index into Gear.
    if (!charData || !charData->BaseData || slot < 0 || slot >= static_cast<int32_t>(CharBaseData::GearSlots)) {
        engine::Log::Error("Gear upgrade modal opened without a gear slot to show");
        return;
    }
    const GearPiece& piece = charData->BaseData->Gear[static_cast<size_t>(slot)];
    const auto& tiers = piece.UpgradeData.Tiers;
    // The tier indexes the upgrade rows directly. A tier outside the table gives a null row, which
    // the code below must handle.
    const int32_t tier = charData->ServerData.gear_tier();
    const GearTierUpgrade* row =
        tier >= 0 && tier < static_cast<int32_t>(tiers.size()) ? &tiers[static_cast<size_t>(tier)] : nullptr;
    const bool crafted = charData->IsGearCrafted(slot);

    if (TitleText) TitleText->SetKey(piece.Name);
    ShowFrame(row, crafted);
    // The last row shows no increase: with 5 tiers, tier 3 still sets one and tier 4 leaves
    // fIncrease at 0.
    if (row && tier < static_cast<int32_t>(tiers.size()) - 1) {
        // Both stats are summed and the slot number picks the label, so a sum of 12.5 reads "+12
        // ATK" in slot 2 and "+12 HP" in slot 3.
        fIncrease = row->AttackPowerIncrease + row->HealthIncrease;
        if (PowerIncreaseText)
            PowerIncreaseText->text = engine::Format(slot < kAttackSlots ? "+{0} ATK" : "+{0} HP", Whole(fIncrease));
    }

    SetShown(AlreadyCraftedContainer, false);
    if (crafted) {
        SetShown(AlreadyCraftedContainer, true);
        SetShown(UpgradeButton, false);
        for (const auto& widget : GameMats) SetShown(widget, false);
        return;
    }
    SetShown(UpgradeButton, true);
    // The level is passed one higher than stored, so a stored 9 is tested as 10. This must be set
    // before ShowButton, which reads it for the label.
    minCharLevelMet = piece.UpgradeData.CanUpgrade(tier, charData->ServerData.level() + 1);
    // Kept in its own statement: inside the condition below, a level that is too low would skip
    // the call and leave the material widgets unfilled.
    const bool materialsHeld = ShowMaterials(piece, row);
    ShowButton(minCharLevelMet && materialsHeld && !charData->ServerData.locked(), row);
}

// The tier's own border is used once the piece is crafted; until then all three edge colors take
// the locked color.
void GearUpgradeModal::ShowFrame(const GearTierUpgrade* row, bool crafted) {
    if (!GearBorderFrame) return;
    BorderColor border;
    if (crafted && row) {
        border = row->BorderColor;
    } else {
        border.LightEdgeColor = border.DarkEdgeColor = border.InnerShadowColor = GearBorderFrame->LockedBorderColor;
    }
    GearBorderFrame->Initialize(border, charData->GetGearIcon(iGearSlot, true, true), true);
}

bool GearUpgradeModal::ShowMaterials(const GearPiece& piece, const GearTierUpgrade* row) {
    const size_t count = row ? row->MaterialsRequired.size() : 0;
    // A null row counts as no materials. Data that doesn't fit the widgets is logged, and the true
    // result leaves the button to the level and locked checks.
    if (count == 0 || count > GameMats.size()) {
        engine::Log::Error("Gear Upgrade data invalid for {0} at tier level {1}", piece.Name,
                           charData->ServerData.gear_tier());
        return true;
    }
    bool enough = true;
    // Runs over the widgets and not the materials, so spare ones get hidden: a piece with 2
    // materials hides the third widget.
    for (size_t i = 0; i < GameMats.size(); ++i) {
        GameMatUI* widget = GameMats[i].Get();
        if (!widget) continue;
        if (i >= count) {
            widget->gameObject()->SetActive(false);
            continue;
        }
        widget->gameObject()->SetActive(true);
        const MaterialReq& req = row->MaterialsRequired[i];
        // The loop goes on after a shortage, because Init also draws the widget and the remaining
        // ones still need it.
        if (!widget->Init(req.Material, req.Quantity)) enough = false;
    }
    return enough;
}

void GearUpgradeModal::ShowButton(bool canUpgrade, const GearTierUpgrade* row) {
    if (UpgradeButton) UpgradeButton->Interactable = canUpgrade;
    SetShown(UpgradeRedBadge, canUpgrade);
    if (UpgradeButtonScale) {
        if (canUpgrade)
            UpgradeButtonScale->StartAnimating(nullptr);
        else
            UpgradeButtonScale->StopAndReset();
    }
    if (UpgradeButtonImage) UpgradeButtonImage->sprite = canUpgrade ? PurpleButton : GreyButton;
    if (UpgradeButtonTextTMP) UpgradeButtonTextTMP->fontMaterial = canUpgrade ? ButtonMaterialWithDropShadow : ButtonMaterial;

    // The label follows the level alone. If materials are short but the level is met, the button
    // is grey and still says "Upgrade". The longer level text uses the smaller font size.
    if (!minCharLevelMet) {
        if (UpgradeButtonText)
            UpgradeButtonText->SetKey(
                engine::Format("Requires character level {0}", row ? row->CharacterLevelRequired : 0));
        if (UpgradeButtonTextTMP) UpgradeButtonTextTMP->fontSize = RequirementFontSize;
    } else {
        if (UpgradeButtonText) UpgradeButtonText->SetKey("Upgrade");
        if (UpgradeButtonTextTMP) UpgradeButtonTextTMP->fontSize = UpgradeFontSize;
    }
}

void GearUpgradeModal::OnUpgradeTapped() {
    if (GearUpgradeModal* open = Instance.Get()) open->Upgrade();
}

void GearUpgradeModal::Upgrade() {
    // A second tap while the modal closes would craft the next tier's piece unseen.
    if (bClosing || !charData) return;
    AnalyticsWrapper("TutorialFunnelSteps", {"upgradeGear", "true", "stepName", "upgradeGear"}).SetOneTime().Send();
    const bool crafted = charData->UpgradeGearPiece(iGearSlot);
    // The menu is held by reference and may be gone by now; the craft above doesn't depend on it.
    if (CharacterMenu* menu = characterMenu.Get()) {
        // A refused craft (a material short) adds nothing, so it shows no increase.
        if (crafted) {
            // fIncrease was stored when the modal opened, so it belongs to the tier before this
            // craft, and it is rounded down the same way as the label.
            const int32_t increase = Whole(fIncrease);
            if (iGearSlot < kAttackSlots)
                menu->ShowPowerIncreaseStats(increase, 0);
            else
                menu->ShowPowerIncreaseStats(0, increase);
        }
        // Refreshed after a refused craft too, and the modal closes in both cases.
        menu->InitMenu(false);
    }
    OnClose();
}

void GearUpgradeModal::OnClose() {
    if (bClosing) return;
    ModalBase::OnClose();
    // Another gear modal may have put itself into Instance since this one opened, so the reference
    // is cleared only if it still points here.
    if (Instance.Get() == this) Instance = nullptr;
}

// Also gives zero when the open modal has no upgrade label.
engine::Vector3 GearUpgradeModal::GetCraftPos() {
    const GearUpgradeModal* open = Instance.Get();
    if (!open || !open->UpgradeButtonText) return engine::Vector3::zero;
    return open->UpgradeButtonText->transform()->position();
}
