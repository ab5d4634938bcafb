#include "game/combat/PassiveAbilitiesManager.h"

#include <algorithm>
#include <cstddef>

#include "game/combat/Ability.h"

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
