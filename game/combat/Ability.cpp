#include "game/combat/Ability.h"

#include <algorithm>

#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"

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
        ObjectActive = true;
        ActivateCurrentLevel();
        // The member joins the squad through its unlock.
        SquadController* squad = owner->Squad;
        if (squad && GameManager::Mode == GameManager::GameMode::Defense) {
            squad->UnlockCharForDefense(*owner);
        } else if (squad && GameManager::Mode == GameManager::GameMode::Game) {
            squad->UnlockChar(owner->GetInstanceID());
        } else {
            owner->EnableDisable(true);
            if (squad && std::find(squad->unlockedChars.begin(), squad->unlockedChars.end(), owner) ==
                             squad->unlockedChars.end())
                squad->unlockedChars.push_back(owner);
        }
        return;
    }
    const bool unlocking = IsLocked;
    Ability::Upgrade();
    if (unlocking) {
        ObjectActive = true;
        NoteSecondWeapon();
    }
    ActivateCurrentLevel();
}

void WeaponAbility::NoteSecondWeapon() const {
    // An active member that already holds a weapon has taken its second one.
    if (!parentChar || !SquadsManager::Instance) return;
    for (const auto& weapon : parentChar->Weapons) {
        if (weapon && weapon.get() != this && !weapon->IsLocked) {
            SquadsManager::Instance->SecondWeaponSelected = true;
            break;
        }
    }
}

void WeaponAbility::ActivateCurrentLevel() {
    for (WeaponBase* level : UpgradeTree)
        if (level) level->SetActive(false);
    CurActiveWeaponLevel = nullptr;
    if (IsLocked || UpgradeTree.empty()) return;
    const size_t level = std::min(static_cast<size_t>(std::max(Level, 0)), UpgradeTree.size() - 1);
    CurActiveWeaponLevel = UpgradeTree[level];
    if (!CurActiveWeaponLevel) return;
    CurActiveWeaponLevel->OwnerChangedState(bOwnerAlive);
    CurActiveWeaponLevel->SetActive(true);
}

void WeaponAbility::OwnerChangedState(bool alive) {
    bOwnerAlive = alive;
    if (CurActiveWeaponLevel) CurActiveWeaponLevel->OwnerChangedState(alive);
}

bool WeaponAbility::CanUpgrade() const {
    return IsLocked || static_cast<size_t>(Level) + 1 < UpgradeTree.size();
}

void WeaponAbility::PoolCreationInit(PlayableChar* owner) {
    parentChar = owner;
    for (WeaponBase* level : UpgradeTree) {
        if (!level) continue;
        level->Parent = owner;
        level->ParentChar = owner;
    }
}

void WeaponAbility::Init(bool disabled) {
    IsLocked = disabled || IsLockedByDefault;
    bOwnerAlive = true;
    ActivateCurrentLevel();
}

void WeaponAbility::SetToState(bool locked, int32_t level, bool ownerAlive) {
    IsLocked = locked;
    Level = level;
    bOwnerAlive = ownerAlive;
    ObjectActive = !locked;
    if (!locked) NoteSecondWeapon();
    ActivateCurrentLevel();
}

void WeaponAbility::SetPause(bool paused) {
    if (CurActiveWeaponLevel) CurActiveWeaponLevel->SetWeaponPause(paused);
}

bool WeaponAbility::IsActive() const {
    return ObjectActive && std::any_of(UpgradeTree.begin(), UpgradeTree.end(), [](const WeaponBase* w) { return w && w->IsActive(); });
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
