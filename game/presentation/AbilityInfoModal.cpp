/*
 * Builds the ability sheet in one call to Initialize. The ability's concrete type selects the
 * picture, background, title and level list, and a shared template writes one description per row.
 * The expanded flag then sets the borders, scrolling and height cap before the layout is rebuilt.
 */
#include "game/presentation/AbilityInfoModal.h"

#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "game/combat/Ability.h"
#include "game/combat/WeaponBase.h"
#include "game/presentation/DisplayHelpers.h"

using namespace DisplayHelpers;

namespace {

// These two overloads let FillRows treat both level lists alike: weapons store pointers, which may
// be null, while passives store the levels by value.
const WeaponBase* LevelAt(const std::vector<WeaponBase*>& levels, size_t i) { return levels[i]; }
const PassiveAbilityData* LevelAt(const std::vector<PassiveAbilityData>& levels, size_t i) { return &levels[i]; }

// Fills each row from level i; a row without a level keeps its designed text.
template <class Level>
void FillRows(const std::vector<engine::ObjRef<AbilityInfo>>& rows, const std::vector<Level>& levels,
              const std::string& name) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= levels.size()) {
            // Logged once for each row without a level: five rows and three levels give two
            // messages.
            engine::Log::Error("{0}", "Ability - " + name + " does not have 5 levels");
        } else if (const auto* level = LevelAt(levels, i); rows[i] && level) {
            rows[i]->Initialize(*level);
        }
    }
}

}  // namespace

// Can be called again on the same sheet: each branch shows its own picture and hides the other's.
// An ability that is neither weapon nor passive leaves the content as it was, but the size and
// scrolling are still updated.
void AbilityInfoModal::Initialize(const Ability& ability, bool inExpanded) {
    bExpanded = inExpanded;
    Show(LevelUpContainer, bExpanded);

    if (const auto* weapon = dynamic_cast<const WeaponAbility*>(&ability)) {
        ShowObjectOf(WeaponImage, true);
        SetSprite(WeaponImage, weapon->GetBaseSprite());
        ShowObjectOf(PassiveAbilityIcon, false);
        SetSprite(PassiveDamageImage, WeaponIcon);
        SetSprite(BackgroundImage, WeaponBackground);
        SetKey(TitleText, weapon->GetBaseName());
        FillRows(AbilityInfo, weapon->UpgradeTree, weapon->WeaponName);
    } else if (const auto* passive = dynamic_cast<const PassiveAbility*>(&ability)) {
        ShowObjectOf(WeaponImage, false);
        ShowObjectOf(PassiveAbilityIcon, true);
        // The icon draws itself from the ability, whereas a weapon only needs its base sprite put
        // into an image.
        if (PassiveAbilityIcon) PassiveAbilityIcon->Initialize(*passive);
        SetSprite(PassiveDamageImage, PassiveIcon);
        SetSprite(BackgroundImage, PassiveBackground);
        SetKey(TitleText, passive->GetBaseName());
        FillRows(AbilityInfo, passive->Data, passive->GetBaseName());
    }

    // The normal form does not scroll; only the expanded one does, and it also gets the borders.
    if (ScrollRect) ScrollRect->SetEnabled(bExpanded);
    Show(TopBorder, bExpanded);
    Show(BottomBorder, bExpanded);
    if (ContentSizeFitterWithMax) {
        // Must be set before the rebuild below, which lays out the content under this cap.
        ContentSizeFitterWithMax->MaxHeight = bExpanded ? LevelUpEnabledHeight : LevelUpDisabledHeight;
    }
    // Nested fitters settle only after several passes.
    if (ContainerRectTransform) {
        for (int i = 0; i < 4; ++i) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ContainerRectTransform.Get());
    }
}

// The base class remaps its own references first. The lists are remapped element by element, so
// that each row and star of a clone refers to the clone's own objects.
void AbilityInfoModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(ContainerRectTransform);
    map.Remap(BackgroundImage);
    map.Remap(WeaponImage);
    map.Remap(PassiveAbilityIcon);
    map.Remap(PassiveDamageImage);
    map.Remap(TitleText);
    map.Remap(LevelText);
    for (auto& row : AbilityInfo) map.Remap(row);
    map.Remap(ContentSizeFitterWithMax);
    map.Remap(TopBorder);
    map.Remap(BottomBorder);
    map.Remap(ScrollRect);
    map.Remap(InfoContainer);
    map.Remap(LevelUpContainer);
    for (auto& star : LevelUpStars) map.Remap(star);
    map.Remap(LevelUpInfoText);
    map.Remap(LevelUpGoldCostText);
    map.Remap(LevelUpMatCostText);
    map.Remap(LevelUpButton);
}
