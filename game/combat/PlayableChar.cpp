#include "game/combat/PlayableChar.h"

#include "engine/core/CloneMap.h"
#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"

void PlayableChar::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(ArenaAI);
}

void PlayableChar::Init(engine::Vector2 position, ControlTypes control, uint32_t id, std::shared_ptr<::CharData> record,
                        SquadController* squad) {
    BaseInit(position, id);
    ControlType = control;
    Squad = squad;
    BeingTargeted = false;
    NumEnemyKills = 0;
    TheCharData = std::move(record);
    if (!TheCharData) return;
    CharBaseData = TheCharData->BaseData;
    const float health = TheCharData->GetHealth();
    if (health > 0.0f) MaxHealth = CurrentHealth = health;
    TotalAttack = TheCharData->GetAttackPower();
    if (CharBaseData) PickupRadius = TheCharData->GetPickupRadius();
}

std::vector<WeaponAbility*> PlayableChar::GetUpgradeableWeapons() const {
    std::vector<WeaponAbility*> out;
    for (const auto& weapon : Weapons) {
        if (weapon && !weapon->IsLocked && static_cast<size_t>(weapon->Level) + 1 < weapon->UpgradeTree.size()) {
            out.push_back(weapon.get());
        }
    }
    return out;
}

std::vector<WeaponAbility*> PlayableChar::GetLockedWeapons() const {
    std::vector<WeaponAbility*> out;
    for (const auto& weapon : Weapons) {
        if (weapon && weapon->IsLocked) out.push_back(weapon.get());
    }
    return out;
}
