/*
 * Runs the upgrade path of abilities, and for weapons keeps one weapon object active to match the
 * lock flag and level. PoolCreationInit ties the tree to its owner, and Init or SetToState then
 * sets the starting state. Upgrade and Downgrade move along the tree from there.
 * CurActiveWeaponLevel is the shared result: pause and owner life changes go through it, so each
 * change of level must update it together with the active objects.
 */
#include "game/combat/Ability.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"

#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/WeaponInfoHUD.h"

// The first pick only unlocks, so an ability locked at level 0 is still at level 0 after one call
// and reaches level 1 with the second. No upper limit is applied here.
void Ability::Upgrade() {
    if (IsLocked) {
        IsLocked = false;
    } else {
        ++Level;
    }
}

// An entry inside the tree can be null too, so callers check the result even for a valid level.
WeaponBase* WeaponAbility::LevelWeapon(int32_t level) const {
    return level >= 0 && static_cast<size_t>(level) < UpgradeTree.size() ? UpgradeTree[static_cast<size_t>(level)]
                                                                           : nullptr;
}

void WeaponAbility::Upgrade() {
    // The old level goes off before Level changes, because afterwards LevelWeapon(Level) names a
    // different object and the old one would stay active beside it.
    if (WeaponBase* current = LevelWeapon(Level); current && current->IsActive()) current->SetActive(false);
    if (IsLocked) {
        IsLocked = false;
        ObjectActive = true;
        NoteSecondWeapon();
    } else {
        ++Level;
    }
    const int32_t last = static_cast<int32_t>(UpgradeTree.size()) - 1;
    // With three levels, an upgrade at level 2 gives 3, which is logged and set back to 2, and
    // that weapon is switched on again below. An empty tree has last at -1, so the level is held
    // at 0 and the lookup gives null.
    if (Level > last) {
        engine::Log::Warning("Tried to upgrade {0} beyond its max", ObjectName);
        Level = std::max(last, 0);
    }
    CurActiveWeaponLevel = LevelWeapon(Level);
    if (CurActiveWeaponLevel) {
        CurActiveWeaponLevel->OwnerChangedState(OwnerIsAlive);
        CurActiveWeaponLevel->SetActive(true);
    }
    if (bHasSFX && SFXManager::Instance) SFXManager::Instance->Play(upgradeSFXHash);

    PlayableChar* owner = parentChar;
    if (!owner) return;
    const bool defense = GameManager::Mode == GameManager::GameMode::Defense;
    if (!owner->IsActive()) {
        // Taking the weapon of a member outside the squad brings the member in.
        SquadController* squad = SquadsManager::Instance ? SquadsManager::Instance->LocalSquad : nullptr;
        if (!squad) return;
        if (defense) {
            squad->UnlockCharForDefense(*owner);
        } else {
            squad->UnlockChar(owner->GetInstanceID());
        }
    } else if (defense && DefenseHUD::Instance && DefenseHUD::Instance->WeaponHUD) {
        // An owner who joins through the branch above does not reach this refresh; it serves
        // members already active in defense mode.
        DefenseHUD::Instance->WeaponHUD->RefreshWeaponInfo(owner);
    }
}

void WeaponAbility::Downgrade() {
    WeaponBase* current = LevelWeapon(Level);
    if (IsLocked || !current || !current->IsActive()) {
        engine::Log::Error("Can't downgrade weapon {0} ({1}): it is locked or inactive", WeaponName, ObjectName);
        return;
    }
    // Checked apart from the lock so that the log tells the two refusals apart; it also keeps
    // Level from going negative.
    if (Level == 0) {
        engine::Log::Error("Can't downgrade weapon {0} ({1}): it is at level 0", WeaponName, ObjectName);
        return;
    }
    current->SetActive(false);
    --Level;
    CurActiveWeaponLevel = LevelWeapon(Level);
    if (!CurActiveWeaponLevel) return;
    CurActiveWeaponLevel->SetActive(true);
    CurActiveWeaponLevel->OwnerChangedState(OwnerIsAlive);
}

void WeaponAbility::NoteSecondWeapon() const {
    if (!parentChar || !SquadsManager::Instance) return;
    // Weapons are compared by name hash, so this ability's own entry in the owner's list never
    // counts as the other weapon.
    const Hash32 own = Hash32::Compute(WeaponName);
    for (const auto& weapon : parentChar->Weapons) {
        if (weapon && weapon->IsActive() && Hash32::Compute(weapon->WeaponName) != own) {
            SquadsManager::Instance->SecondWeaponSelected = true;
            return;
        }
    }
}

// Switching the whole tree off first means the result does not depend on which level was active
// before. A locked weapon ends with no current level.
void WeaponAbility::ActivateCurrentLevel() {
    for (WeaponBase* level : UpgradeTree)
        if (level) level->SetActive(false);
    CurActiveWeaponLevel = IsLocked ? nullptr : LevelWeapon(Level);
    if (!CurActiveWeaponLevel) return;
    CurActiveWeaponLevel->SetActive(true);
    CurActiveWeaponLevel->OwnerChangedState(OwnerIsAlive);
}

void WeaponAbility::OwnerChangedState(bool alive) {
    // Stored even when no level is active, so that a level switched on later can be told whether
    // its owner lives.
    OwnerIsAlive = alive;
    if (CurActiveWeaponLevel) CurActiveWeaponLevel->OwnerChangedState(alive);
}

bool WeaponAbility::CanUpgrade() const {
    // Level 1 of three passes since 2 < 3, while level 2 fails since 3 < 3. A locked weapon passes
    // at any level, because the pick would unlock it rather than raise it.
    return IsLocked || static_cast<size_t>(std::max(Level, 0)) + 1 < UpgradeTree.size();
}

void WeaponAbility::ResetObj() {
    IsLocked = IsLockedByDefault;
    Level = 0;
    for (WeaponBase* level : UpgradeTree) {
        if (!level) continue;
        level->SetActive(false);
        // Renderers are disabled apart from the active state, for the level 0 weapon as well,
        // although it may be activated again just below.
        if (level->TheRenderer) level->TheRenderer->SetEnabled(false);
    }
    CurActiveWeaponLevel = IsLocked ? nullptr : LevelWeapon(0);
    if (CurActiveWeaponLevel) CurActiveWeaponLevel->SetActive(true);
}

void WeaponAbility::PoolCreationInit(PlayableChar* owner) {
    parentChar = owner;
    nameHash = Hash32::Compute(WeaponName);
    for (WeaponBase* level : UpgradeTree) {
        if (!level) continue;
        level->ParentChar = owner;
        level->PoolCreationInit(owner);
    }
    // The flag keeps Upgrade from playing a sound for a weapon that names none, and hashing here
    // saves doing it on each upgrade.
    bHasSFX = !UpgradeSFX.empty();
    if (bHasSFX) upgradeSFXHash = Hash32::Compute(UpgradeSFX);
}

void WeaponAbility::Init(bool disabled) {
    IsLocked = disabled || IsLockedByDefault;
    OwnerIsAlive = true;
    for (WeaponBase* level : UpgradeTree)
        if (level) level->Init();
    // Runs after each level's own Init, so the active states set here are the ones that last.
    ActivateCurrentLevel();
}

void WeaponAbility::SetToState(bool locked, int32_t level, bool ownerAlive) {
    IsLocked = locked;
    Level = level;
    OwnerIsAlive = ownerAlive;
    for (WeaponBase* weapon : UpgradeTree)
        if (weapon) weapon->SetActive(false);
    CurActiveWeaponLevel = nullptr;
    ObjectActive = !locked;
    // A locked restore stops here with the whole tree off. The requested level is still stored, so
    // a later unlock starts from it.
    if (locked) return;
    NoteSecondWeapon();
    ActivateCurrentLevel();
}

void WeaponAbility::SetPause(bool paused) {
    if (CurActiveWeaponLevel) CurActiveWeaponLevel->SetWeaponPause(paused);
}

void WeaponAbility::UpdateAllProjectileRanges() {
    for (WeaponBase* level : UpgradeTree)
        if (level) level->UpdateProjectileRange();
}

bool WeaponAbility::IsActive() const {
    return ObjectActive &&
           std::any_of(UpgradeTree.begin(), UpgradeTree.end(), [](const WeaponBase* w) { return w && w->IsActive(); });
}

engine::SpritePtr WeaponAbility::GetBaseSprite() const {
    const WeaponBase* first = LevelWeapon(0);
    return first ? first->WeaponSprite : nullptr;
}

const WeaponBase* WeaponAbility::GetUpgradeBase() const {
    const bool ownerActive = parentChar && parentChar->IsActive();
    // With three levels, an unlocked weapon at level 2 has nothing left to show. At level 0 it
    // shows level 1 if the owner is active, but level 0 if not.
    if (!IsLocked && static_cast<size_t>(std::max(Level, 0)) + 1 >= UpgradeTree.size()) return nullptr;
    return LevelWeapon(!IsLocked && ownerActive ? Level + 1 : Level);
}
