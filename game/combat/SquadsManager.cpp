#include "game/combat/SquadsManager.h"

engine::ObjRef<SquadsManager> SquadsManager::Instance;

void SquadsManager::Awake() {
    if (!Instance) Instance = this;
}

std::vector<AbilityData> SquadsManager::GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const {
    std::vector<AbilityData> out;
    for (int pass = 0; pass < 2; ++pass) {
        const bool alive = pass == 0;
        if (!alive && !includeInactive) break;
        for (const auto& member : LocalSquadWeapons) {
            if (member.alive != alive) continue;
            AbilityData data = member.ability;
            if (!withDamage) data.DamageDone = 0.0f;
            out.push_back(std::move(data));
        }
    }
    return out;
}
