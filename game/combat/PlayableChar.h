#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/Character.h"
#include "game/mission/AbilityData.h"
#include "game/mission/CharData.h"

class ArenaAI;
class SquadController;
class WeaponAbility;

// A squad member in the mission scene; the camera reads its logical position (`Pos`) every frame
// and the crate rolls its speed (`CurSpeed`).
class PlayableChar : public engine::Cloneable<PlayableChar, Character> {
public:
    // Which controller drives the member. Network is never set.
    enum class ControlTypes : int32_t {
        None = 0,
        LocalPlayer = 1,
        SquadAI = 2,
        Network = 3,
        DroppingIn = 4,
        ArenaAI = 5,
        DeadArenaAI = 6,
        RunnerPlayer = 7,
        RunnerSquad = 8,
        WaitingOnObject = 9,
        DeadRunner = 10,
        DefenseSquad = 11,
    };

    float MaxHealth = 100.0f;
    ControlTypes ControlType = ControlTypes::None;
    bool IsLeader = false;
    // An arena opponent has picked this member as its target.
    bool BeingTargeted = false;
    std::shared_ptr<::CharData> TheCharData;
    ::ArenaAI* ArenaAI = nullptr;  // the control of an arena battle
    SquadController* Squad = nullptr;
    // The member's slot relative to the leader, kept only by the controls that follow one.
    engine::Vector2 SquadOffset;
    // How close a pickup's collider must come to the member's to be collected.
    float PickupRadius = 0.15f;
    // Factor on the damage of enemy projectiles.
    float ReducedDamageOnProjectilesPercentage = 1.0f;
    // Enemies this member has killed in the mission.
    int32_t NumEnemyKills = 0;

    // Hands the formation slot to the member's control; a leader, a ghost or a member dropping in
    // keeps the one it has.
    void SetOffset(engine::Vector2 offset) {
        if (ControlType == ControlTypes::SquadAI || ControlType == ControlTypes::RunnerSquad ||
            ControlType == ControlTypes::ArenaAI)
            SquadOffset = offset;
    }
    // Heals by `amount`, never above the maximum; the dead are not healed.
    void GiveHealth(float amount) {
        if (IsDead()) return;
        CurrentHealth = std::min(MaxHealth, CurrentHealth + amount);
    }

    // The damage taken from a hit of `pct` of `totalAttack`.
    virtual float TakeDamage(float pct, float totalAttack) { return InternalTakeDamage(pct * totalAttack); }
    virtual float InternalTakeDamage(float damage) {
        CurrentHealth -= damage;
        return damage;
    }

    PlayableChar() { CurrentHealth = 100.0f; }

    std::shared_ptr<const ::CharBaseData> CharBaseData;
    // The member's weapons in this run; the first is its main weapon.
    std::vector<std::shared_ptr<WeaponAbility>> Weapons;

    // Places the member at its start as a member of `squad`, driven by `control`, with the
    // record's stats.
    virtual void Init(engine::Vector2 position, ControlTypes control, uint32_t id, std::shared_ptr<::CharData> record,
                      SquadController* squad);
    // At the end of the mission scene.
    virtual void Shutdown() {}

    // Unlocked weapons below their last level, and the locked ones, in weapon order.
    std::vector<WeaponAbility*> GetUpgradeableWeapons() const;
    std::vector<WeaponAbility*> GetLockedWeapons() const;

    bool IsDead() const { return CurrentHealth <= 0.0f; }
    // The member is in the squad in this run.
    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }

    // What the squad asks of its members.
    // A boss attack has hit the member; the squad clears it.
    bool HitByBossAttack = false;
    // When the squad adds the member.
    virtual void AwakeInit() { PoolCreationInit(); }
    // The weapons learn their owner; at the mission's start only the leader's may be unlocked.
    void AwakeInitWeapons();
    void InitWeapons();
    // The member's object and its collider's object on or off.
    void EnableDisable(bool enable);
    // Joins the squad: dropping in from the sky in the regular mode.
    virtual void Unlock();
    // Shown on a runner gate at `position`, not yet taking part in the fight.
    virtual void PartiallyUnlock(engine::Vector2 position, float height);
    // The runner gate has released it: it follows the leader.
    virtual void FullyUnlock() { ControlType = ControlTypes::RunnerSquad; }
    virtual void Relock();
    // Leads the runner squad; with `activateWeaponNow` its first weapon is taken at once.
    virtual void BecomeSquadLeader(bool activateWeaponNow);
    // Joins the defense line at position `index`.
    virtual void UnlockForDefense(int32_t index);
    // A trapped member is freed at `position` and follows the leader.
    virtual void Free(engine::Vector2 position);
    // The local leader's autoplay picks a new target at once.
    virtual void FindNewAutoPlayTarget() {}
    int32_t GetNumUnlockedWeapons() const;
    // One record per active weapon (every weapon with `includeInactive`), none for a member
    // outside the squad; the damage summed over the levels reached only with `withDamage`.
    std::vector<AbilityData> GetUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
