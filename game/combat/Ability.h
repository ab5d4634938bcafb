#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class PlayableChar;
class WeaponBase;

// A weapon or passive ability of a squad member.
class Ability {
public:
    virtual ~Ability() = default;

    virtual std::string GetBaseName() const = 0;
    // The sprite of the ability's first level.
    virtual engine::SpritePtr GetBaseSprite() const = 0;
    // The draft's pick: unlocks the ability, or raises it a level.
    virtual void Upgrade();
    // Whether a pick can still take or raise it: the base says while locked.
    virtual bool CanUpgrade() const { return IsLocked; }

    bool IsLocked = true;
    int32_t Level = 0;
};

class WeaponAbility : public Ability {
public:
    std::string GetBaseName() const override { return WeaponName; }
    engine::SpritePtr GetBaseSprite() const override;
    // The level a pick leads to: the next one of an unlocked weapon of an active owner (none at
    // its last level), otherwise the current one.
    const WeaponBase* GetUpgradeBase() const;
    // Unlocking the weapon of a member outside the squad brings the member into it.
    void Upgrade() override;
    // The owner died (false) or came back (true).
    void OwnerChangedState(bool alive);
    bool OwnerAlive() const { return bOwnerAlive; }
    bool CanUpgrade() const override;
    // At the owner's creation: every level learns its owner.
    void PoolCreationInit(PlayableChar* owner);
    // At the mission's start: a disabled weapon (a follower's) starts locked, else as designed;
    // only the level of an unlocked weapon is active.
    void Init(bool disabled);
    // Restores a state: only the level of an unlocked weapon is active; no sound, nobody joins.
    void SetToState(bool locked, int32_t level, bool ownerAlive);
    // Pauses or resumes the active level.
    void SetPause(bool paused);
    // The ability's object is on and some level's weapon object is active.
    bool IsActive() const;
    // The weapon of the active level while the ability is active, else null.
    WeaponBase* CurrentLevel() const { return IsActive() ? CurActiveWeaponLevel : nullptr; }

    std::string WeaponName;
    bool IsLockedByDefault = true;
    // The ability's own object: off in the weapon lists the owner's game mode does not use and
    // after a locked state is restored; unlocking switches it on.
    bool ObjectActive = true;
    std::vector<WeaponBase*> UpgradeTree;  // the weapon object of each level, level 0 first
    PlayableChar* parentChar = nullptr;
    // The active level's weapon; none while locked.
    WeaponBase* CurActiveWeaponLevel = nullptr;

private:
    // Makes only the weapon of the current level active, telling it whether its owner lives.
    void ActivateCurrentLevel();
    // Taking this weapon while the owner holds another unlocked one is its second weapon.
    void NoteSecondWeapon() const;

    bool bOwnerAlive = true;
};

// Passive abilities have their own header; every user of the abilities sees both.
#include "game/combat/PassiveAbility.h"  // IWYU pragma: export
