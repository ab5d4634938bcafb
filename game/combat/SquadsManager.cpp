#include "game/combat/SquadsManager.h"

#include <nlohmann/json.hpp>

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

std::string SquadsManager::GetSquadsSaveData() const {
    nlohmann::ordered_json squads = nlohmann::ordered_json::array();
    for (const auto& members : SquadMembers) {
        nlohmann::ordered_json squad;
        squad["members"] = members;
        squads.push_back(std::move(squad));
    }
    nlohmann::ordered_json all;
    all["squads"] = std::move(squads);
    return all.dump();
}

std::string SquadsManager::GetLocalSquadCharNames() const {
    if (SquadMembers.empty()) return "0";
    const auto& members = SquadMembers.front();
    std::string text = std::to_string(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) text += ':';
        text += members[i];
    }
    return text;
}
