#include "game/combat/Ability.h"

#include <algorithm>

#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"

void Ability::Upgrade() {
    if (IsLocked) {
        IsLocked = false;
    } else {
        ++Level;
    }
}

void WeaponAbility::Upgrade() {
    PlayableChar* owner = parentChar;
    if (owner && !owner->IsActive()) {
        IsLocked = false;
        owner->gameObject()->SetActive(true);
        if (SquadController* squad = owner->Squad) {
            if (std::find(squad->unlockedChars.begin(), squad->unlockedChars.end(), owner) == squad->unlockedChars.end()) {
                squad->unlockedChars.push_back(owner);
            }
        }
        return;
    }
    const bool unlocking = IsLocked;
    Ability::Upgrade();
    // An active member that already holds a weapon has taken its second one.
    if (unlocking && owner && SquadsManager::Instance) {
        for (const auto& weapon : owner->Weapons) {
            if (weapon && weapon.get() != this && !weapon->IsLocked) {
                SquadsManager::Instance->SecondWeaponSelected = true;
                break;
            }
        }
    }
}

engine::SpritePtr WeaponAbility::GetBaseSprite() const {
    return UpgradeTree.empty() || !UpgradeTree.front() ? nullptr : UpgradeTree.front()->WeaponSprite;
}

const WeaponBase* WeaponAbility::GetUpgradeBase() const {
    const size_t level = Level < 0 ? 0 : static_cast<size_t>(Level);
    const bool ownerActive = parentChar && parentChar->IsActive();
    const size_t shown = !IsLocked && ownerActive ? level + 1 : level;
    return shown < UpgradeTree.size() ? UpgradeTree[shown] : nullptr;
}

std::vector<PlayableChar*> PassiveAbility::GetCharactersThatHaveRequiredTraits() const {
    std::vector<PlayableChar*> members;
    if (!Owner || !Owner->Squad) return members;
    for (PlayableChar* member : Owner->Squad->unlockedChars) {
        if (!member || !member->CharBaseData) continue;
        const bool two = TraitTwo == 0 || (member->CharBaseData->TraitTwo & TraitTwo) != 0;
        const bool three = TraitThree == 0 || (member->CharBaseData->TraitThree & TraitThree) != 0;
        if (two && three) members.push_back(member);
    }
    return members;
}
