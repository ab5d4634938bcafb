/*
 * Turns abilities, heals and gold into the contents of an upgrade card. The two data constructors
 * first take a snapshot of an ability, working out which level's texts to show, and the matching
 * Initialize writes that snapshot to the images and texts. Heal and gold cards skip the snapshot
 * and go through SetFallback. The card also keeps a plain pointer to its ability, which the info
 * button and the affected-character portraits use later.
 */
#include "game/presentation/AbilityUpgradeItem.h"

#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/WeaponBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/presentation/ModalManager.h"

using namespace DisplayHelpers;

namespace {

// Gives no sprite when the member or its base data is missing, so callers need not check the
// owner.
engine::SpritePtr MainImageOf(const PlayableChar* member) {
    return member && member->CharBaseData ? member->CharBaseData->MainImage : nullptr;
}

// An index past the end or an empty entry gives no sprite, so a character may have fewer than two
// weapons or passives.
template <class T>
engine::SpritePtr BaseSpriteAt(const std::vector<std::shared_ptr<const T>>& abilities, size_t i) {
    return i < abilities.size() && abilities[i] ? abilities[i]->GetBaseSprite() : nullptr;
}

}  // namespace

// Copies the values as they are now, so later changes to the weapon do not reach the data. A
// weapon without an owner counts as having a locked character.
UpgradeWeaponData::UpgradeWeaponData(const WeaponAbility& weapon)
    : Ability(&weapon),
      Level(weapon.Level),
      ItemName(weapon.WeaponName),
      MaxWeaponLevels(static_cast<int32_t>(weapon.UpgradeTree.size())),
      WeaponIsLocked(weapon.IsLocked),
      CharacterIsLocked(!weapon.parentChar || !weapon.parentChar->IsActive()) {
    // Sprite and description come from the level being offered, while Level stays the current one.
    // Without a next level both stay empty.
    if (const WeaponBase* next = weapon.GetUpgradeBase()) {
        Sprite = next->WeaponSprite;
        Description = next->WeaponDescription;
    }
}

UpgradePassiveData::UpgradePassiveData(const PassiveAbility& passive)
    : Ability(&passive),
      Level(passive.Level),
      MaxPassiveLevels(static_cast<int32_t>(passive.Data.size())),
      IsLocked(passive.IsLocked) {
    // Gives null for a negative or too large index, so the lookups below need no range checks of
    // their own.
    const auto at = [&](int32_t i) -> const PassiveAbilityData* {
        return i >= 0 && static_cast<size_t>(i) < passive.Data.size() ? &passive.Data[static_cast<size_t>(i)] : nullptr;
    };
    if (const PassiveAbilityData* current = at(Level)) {
        Sprite = current->Sprite;
        ItemName = current->DisplayName;
    }
    // An unlocked passive at level 1 takes its name from entry 1 and its description from entry 2.
    // A locked one at level 0 uses entry 0 for both. At the last level there is no next entry, and
    // the description stays empty.
    if (const PassiveAbilityData* shown = at(IsLocked ? Level : Level + 1)) Description = shown->Description;
}

// The maximum is a count but the level is an index from 0, hence the different comparisons: level
// 1 of 3 shows three disabled pips and two enabled ones. The casts keep the comparison signed, so
// a negative level enables none.
void AbilityUpgradeItem::ShowLevels(bool isNew, int32_t level, int32_t maxLevels) {
    for (size_t i = 0; i < DisabledLevelImages.size(); ++i) {
        Show(DisabledLevelImages[i], !isNew && static_cast<int32_t>(i) < maxLevels);
    }
    for (size_t i = 0; i < EnabledLevelImages.size(); ++i) {
        Show(EnabledLevelImages[i], !isNew && static_cast<int32_t>(i) <= level);
    }
    Show(NewText, isNew);
}

void AbilityUpgradeItem::Initialize(const UpgradeWeaponData& data) {
    const PlayableChar* owner = data.Ability ? data.Ability->parentChar : nullptr;
    // An active character gets level pips, or the new marker if the weapon is locked. Otherwise
    // the card introduces the character, and the pips are not touched.
    if (!data.CharacterIsLocked) {
        ShowLevels(data.WeaponIsLocked, data.Level, data.MaxWeaponLevels);
    } else if (owner && owner->CharBaseData) {
        const ::CharBaseData& base = *owner->CharBaseData;
        const engine::SpritePtr sprites[] = {BaseSpriteAt(base.WeaponAbilities, 0), BaseSpriteAt(base.WeaponAbilities, 1),
                                             BaseSpriteAt(base.PassivesAbilities, 0),
                                             BaseSpriteAt(base.PassivesAbilities, 1)};
        // The slots are filled in a fixed order: first two weapons, then two passives. A shorter
        // slot list takes only the first ones.
        for (size_t i = 0; i < 4 && i < NewSurvivorAbilities.size(); ++i) SetSprite(NewSurvivorAbilities[i], sprites[i]);
        SetKey(NewCharacterName, base.DisplayName);
    }
    SetSprite(CharacterImage, MainImageOf(owner));
    SetSprite(ItemImage, data.Sprite);
    SetKey(ItemNameText, data.ItemName);
    SetKey(ItemDescriptionText, data.Description);
    // Not owned: the ability must live as long as the card can still open its sheet.
    TheAbility = data.Ability;
}

void AbilityUpgradeItem::Initialize(const UpgradePassiveData& data) {
    const PlayableChar* owner = data.Ability ? data.Ability->Owner : nullptr;
    const bool ownerActive = owner && owner->IsActive();
    // A passive of an inactive or missing owner is marked as new even if the passive itself is not
    // locked.
    ShowLevels(!ownerActive || data.IsLocked, data.Level, data.MaxPassiveLevels);
    SetSprite(CharacterImage, MainImageOf(owner));
    if (PassiveAbilityIcon && data.Ability) PassiveAbilityIcon->Initialize(*data.Ability);
    SetKey(ItemNameText, data.ItemName);
    SetKey(ItemDescriptionText, data.Description);
    TheAbility = data.Ability;
    // Must come after TheAbility is set, because it reads the ability from there.
    SetAffectedCharacters();
}

// Puts the amount in place of {0} and passes the finished text to SetKey. The title is left alone
// unless bSetTitleText is set.
void AbilityUpgradeItem::SetFallback(const std::string& description, float amount, bool bSetTitleText,
                                     const char* title) {
    SetKey(ItemDescriptionText, engine::Format(description, amount));
    if (bSetTitleText) SetKey(ItemNameText, title);
}

void AbilityUpgradeItem::InitializeHealth(float fAmount, bool bSetTitleText) {
    SetFallback("Heal\n<size=150%>{0}</size>\nHP", fAmount, bSetTitleText, "Emergency Medkit");
}

void AbilityUpgradeItem::InitializeHealthPercent(float fAmountPct, bool bSetTitleText) {
    // The amount is a fraction: 0.25 is shown as 25%.
    SetFallback("Heal\n<size=150%>{0}%", fAmountPct * 100.0f, bSetTitleText, "Emergency Medkit");
}

void AbilityUpgradeItem::InitializeGold(float fAmount, bool bSetTitleText) {
    SetFallback("Get\n<size=150%>{0}</size>\nGold", fAmount, bSetTitleText, "Pile of Gold");
}

void AbilityUpgradeItem::SetIcon(engine::SpritePtr sprite) { SetSprite(ItemImage, std::move(sprite)); }

void AbilityUpgradeItem::SetAffectedCharacters() {
    // All portraits are hidden first, so a refilled card shows none from its previous ability.
    for (const auto& portrait : AffectedCharacterImages) ShowObjectOf(portrait, false);
    // The cast gives null for a weapon and also when no ability is set; both end with every
    // portrait hidden.
    const auto* passive = dynamic_cast<const PassiveAbility*>(TheAbility);
    if (!passive) return;
    const std::vector<PlayableChar*> members = passive->GetCharactersThatHaveRequiredTraits();
    // Members beyond the number of portraits are not shown.
    for (size_t i = 0; i < members.size() && i < AffectedCharacterImages.size(); ++i) {
        ShowObjectOf(AffectedCharacterImages[i], true);
        SetSprite(AffectedCharacterImages[i], MainImageOf(members[i]));
    }
}

void AbilityUpgradeItem::OpenAbilityModal() {
    if (TheAbility && ModalManager::Instance) ModalManager::Instance->SpawnAbilityInfoModal(*TheAbility, false);
}

void AbilityUpgradeItem::OnTouchDown() {
    // Outside autoplay a touch has no effect here.
    if (!SquadsManager::Instance || !SquadsManager::Instance->AutoPlayMode) return;
    if (AbilityUpgradeModal::Instance) AbilityUpgradeModal::Instance->OverrideAutoPlay();
}

void AbilityUpgradeItem::DEBUGSelectItem() {
    // Uses the index last stored by DEBUGSetIndex, which is 0 until then.
    if (AbilityUpgradeModal::Instance) AbilityUpgradeModal::Instance->SelectItem(DEBUGindex);
}

// TheAbility is not remapped, so it is no part of the card's own object references.
void AbilityUpgradeItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(CharacterImage);
    map.Remap(ItemNameText);
    map.Remap(ItemImage);
    map.Remap(PassiveAbilityIcon);
    for (auto& pip : DisabledLevelImages) map.Remap(pip);
    for (auto& pip : EnabledLevelImages) map.Remap(pip);
    map.Remap(NewText);
    map.Remap(ItemDescriptionText);
    for (auto& image : AffectedCharacterImages) map.Remap(image);
    for (auto& image : NewSurvivorAbilities) map.Remap(image);
    map.Remap(NewCharacterName);
    map.Remap(TheButton);
}
