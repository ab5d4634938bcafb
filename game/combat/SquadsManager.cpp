#include "game/combat/SquadsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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

namespace {

bool LivingCentre(const std::vector<engine::ObjRef<PlayableChar>>& squad, engine::Vector2& centre) {
    engine::Vector2 sum;
    int alive = 0;
    for (const auto& member : squad) {
        if (!member || member->IsDead()) continue;
        sum = sum + member->Pos;
        ++alive;
    }
    if (alive == 0) return false;
    centre = sum / static_cast<float>(alive);
    return true;
}

float LargestDistance(const std::vector<engine::ObjRef<PlayableChar>>& squad, engine::Vector2 from, float largest) {
    for (const auto& member : squad)
        if (member && !member->IsDead()) largest = std::max(largest, engine::Vector2::Distance(member->Pos, from));
    return largest;
}

}  // namespace

engine::Vector2 SquadsManager::GetSquadsMidpoint(float& largestDistance) const {
    largestDistance = 0.0f;
    engine::Vector2 mid;
    bool any = false;
    for (const auto& squad : SquadChars) {
        engine::Vector2 centre;
        if (!LivingCentre(squad, centre)) continue;
        mid = any ? (mid + centre) * 0.5f : centre;
        any = true;
    }
    for (const auto& squad : SquadChars) largestDistance = LargestDistance(squad, mid, largestDistance);
    return mid;
}
