/*
 * Puts the description of a weapon or passive level into a text row. Both overloads end in Show,
 * so they differ only in the field they read.
 */
#include "game/presentation/AbilityInfo.h"

#include "engine/ui/Layout.h"
#include "game/combat/Ability.h"
#include "game/combat/WeaponBase.h"
#include "game/presentation/DisplayHelpers.h"

void AbilityInfo::Initialize(const WeaponBase& level) { Show(level.WeaponDescription); }

void AbilityInfo::Initialize(const PassiveAbilityData& level) { Show(level.Description); }

void AbilityInfo::Show(const std::string& description) {
    DisplayHelpers::SetKey(InfoText, description);
    // The new text can change the row's height, so the layout is rebuilt now.
    if (RectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform.Get());
}

void AbilityInfo::RemapReferences(const engine::CloneMap& map) {
    map.Remap(InfoText);
    map.Remap(RectTransform);
}
