#include "game/combat/PassiveAbilitiesManager.h"

#include <algorithm>
#include <cstddef>

#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"

void PassiveAbilitiesManager::EnableIncreasedDamageAfterKill(Character& owner) {
    ChanceToIncreaseDamageAfterKillData.IsActive = true;
    ChanceToIncreaseDamageAfterKillData.TimeRemaining = ChanceToIncreaseDamageAfterKillData.Duration;
    owner.SetBonusAttack();
}

std::vector<AbilityData> PassiveAbilitiesManager::GetUnlockedPassiveAbilityData() const {
    std::vector<AbilityData> records;
    records.reserve(unlockedPassives.size());
    for (const PassiveAbility* passive : unlockedPassives) {
        if (!passive) continue;
        AbilityData record;
        record.Level = passive->Level;
        record.Ability = passive;
        if (!passive->Data.empty()) {
            // a level past the designer's table shows its last level
            const size_t level = std::min(static_cast<size_t>(std::max(passive->Level, 0)), passive->Data.size() - 1);
            record.Name = passive->Data[level].DisplayName;
            record.Sprite = passive->Data[level].Sprite;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void PassiveAbilitiesManager::Initialize(PlayableChar* owner, PlayableChar* leader) {
    Owner = owner;
    MainChar = leader;
    for (const auto& passive : Passives)
        if (passive) passive->Owner = owner;
}

void PassiveAbilitiesManager::Initialize(PlayableChar* leader, const std::vector<PassiveAbility*>& followersPassives) {
    bIsMainChar = true;
    Initialize(leader, leader);
    allPlayerPassives = followersPassives;
    for (const auto& passive : Passives)
        if (passive) allPlayerPassives.push_back(passive.get());
    AlwaysOnPassives.clear();
    UnlockNewSquadCharacter(leader);
}

void PassiveAbilitiesManager::UnlockNewSquadCharacter(PlayableChar* member) {
    if (!member) return;
    for (const auto& record : member->AlwaysOnPassiveAbilities)
        if (record.PassiveAbility) AlwaysOnPassives.push_back(record.PassiveAbility);
}
