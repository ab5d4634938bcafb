/*
 * Fills one row for an owned ability from a copy of its AbilityData, which is kept so that the
 * row's button can later open the sheet for the same ability.
 */
#include "game/presentation/AbilityIconLevel.h"

#include "game/combat/Ability.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/presentation/ModalManager.h"

void AbilityIconLevel::Initialize(const AbilityData& data) {
    abilityData = data;
    // The ability's concrete type decides where the picture goes: weapons use the plain image,
    // passives the dedicated icon.
    if (dynamic_cast<const WeaponAbility*>(data.Ability)) {
        DisplayHelpers::SetSprite(IconImage, data.Sprite);
    } else if (const auto* passive = dynamic_cast<const PassiveAbility*>(data.Ability); passive && PassiveAbilityIcon) {
        PassiveAbilityIcon->Initialize(*passive);
    }
    DisplayHelpers::SetKey(Title, data.Name);
    // Stars above the level keep their designed state.
    for (size_t i = 0; i < Stars.size() && static_cast<int64_t>(i) <= data.Level; ++i) {
        // Level counts from 0, so level 2 lights stars 0, 1 and 2; a level beyond the list lights
        // them all.
        DisplayHelpers::Show(Stars[i], true);
    }
    gameObject()->SetActive(true);
}

void AbilityIconLevel::OpenAbilityInfoModal() {
    if (abilityData.Ability && ModalManager::Instance) {
        ModalManager::Instance->SpawnAbilityInfoModal(*abilityData.Ability, false);
    }
}

void AbilityIconLevel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IconImage);
    map.Remap(PassiveAbilityIcon);
    map.Remap(Title);
    for (auto& star : Stars) map.Remap(star);
}
