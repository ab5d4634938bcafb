#include "game/combat/PlayableChar.h"

#include "engine/core/CloneMap.h"
#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"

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

void PlayableChar::AwakeInitWeapons() {
    for (const auto& weapon : Weapons)
        if (weapon) weapon->PoolCreationInit(this);
}

void PlayableChar::InitWeapons() {
    for (const auto& weapon : Weapons)
        if (weapon) weapon->Init(!IsLeader);
}

void PlayableChar::EnableDisable(bool enable) {
    if (gameObject()) gameObject()->SetActive(enable);
    if (Collider && Collider->gameObject() && Collider->gameObject() != gameObject())
        Collider->gameObject()->SetActive(enable);
}

void PlayableChar::Unlock() {
    if (GameManager::Mode == GameManager::GameMode::Game) ControlType = ControlTypes::DroppingIn;
    EnableDisable(true);
}

void PlayableChar::PartiallyUnlock(engine::Vector2 position, float height) {
    ControlType = ControlTypes::WaitingOnObject;
    Pos = position;
    Height = height;
    EnableDisable(true);
    CollisionEnabled = false;
}

void PlayableChar::Relock() {
    EnableDisable(false);
    ControlType = ControlTypes::None;
}

void PlayableChar::BecomeSquadLeader(bool activateWeaponNow) {
    ControlType = ControlTypes::RunnerPlayer;
    IsLeader = true;
    if (!activateWeaponNow || Weapons.empty() || !Weapons.front() || Weapons.front()->IsActive()) return;
    Weapons.front()->Upgrade();
    CollisionEnabled = true;
}

void PlayableChar::UnlockForDefense(int32_t index) {
    (void)index;
    ControlType = ControlTypes::DefenseSquad;
    Height = 0.0f;
    EnableDisable(true);
    CollisionEnabled = false;
}

void PlayableChar::Free(engine::Vector2 position) {
    if (IsActive()) {
        engine::Log::Warning("Squad character {0} has already been unlocked.", InternalIdentifier);
        return;
    }
    ControlType = ControlTypes::SquadAI;
    Pos = position;
    EnableDisable(true);
}

int32_t PlayableChar::GetNumUnlockedWeapons() const {
    return static_cast<int32_t>(
        std::count_if(Weapons.begin(), Weapons.end(), [](const auto& weapon) { return weapon && !weapon->IsLocked; }));
}

std::vector<AbilityData> PlayableChar::GetUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const {
    std::vector<AbilityData> records;
    if (!IsActive()) return records;
    for (const auto& weapon : Weapons) {
        if (!weapon || (!includeInactive && !weapon->IsActive())) continue;
        AbilityData record;
        record.Name = weapon->WeaponName;
        record.Level = weapon->Level;
        record.Ability = weapon.get();
        const size_t levels = std::min(weapon->UpgradeTree.size(), static_cast<size_t>(std::max(weapon->Level, 0)) + 1);
        if (levels > 0 && weapon->UpgradeTree[levels - 1]) record.Sprite = weapon->UpgradeTree[levels - 1]->WeaponSprite;
        for (size_t i = 0; withDamage && i < levels; ++i)
            if (weapon->UpgradeTree[i]) record.DamageDone += weapon->UpgradeTree[i]->DamageDone;
        records.push_back(std::move(record));
    }
    return records;
}
