#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/Hash32.h"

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

// A weapon held as an upgrade tree: one complete weapon object per level, of which exactly the
// current level's is active while the ability is unlocked, and none while it is locked.
class WeaponAbility : public Ability {
public:
    std::string GetBaseName() const override { return WeaponName; }
    // The sprite of level 0.
    engine::SpritePtr GetBaseSprite() const override;
    // The level a card or the jackpot shows: none for an unlocked weapon at its last level, the
    // next level of an unlocked weapon whose owner is in the squad, else the current level.
    const WeaponBase* GetUpgradeBase() const;
    // Unlocks the weapon at its current level, or raises it one level (never past the last); the
    // owner of a weapon taken outside the squad joins it.
    void Upgrade() override;
    // One level down (the runner gates); a locked, inactive or level-0 weapon is refused and logged.
    virtual void Downgrade();
    bool CanUpgrade() const override;
    // Back to the designer state: locked as designed, level 0.
    virtual void ResetObj();
    // The owner died (false) or came back (true).
    void OwnerChangedState(bool alive);
    bool OwnerAlive() const { return OwnerIsAlive; }
    // At the owner's creation: every level learns its owner.
    void PoolCreationInit(PlayableChar* owner);
    // At the mission's start: a disabled weapon (a follower's) starts locked, else as designed;
    // only the level of an unlocked weapon is active. The level carries over.
    void Init(bool disabled);
    // Restores a state: only the level of an unlocked weapon is active; no sound, nobody joins.
    void SetToState(bool locked, int32_t level, bool ownerAlive);
    // Pauses or resumes the active level.
    void SetPause(bool paused);
    // The owner's projectile passives changed: every level recomputes its reach.
    void UpdateAllProjectileRanges();
    // The ability's object is on and some level's weapon object is active.
    bool IsActive() const;
    // The weapon of the active level while the ability is active, else null.
    WeaponBase* CurrentLevel() const { return IsActive() ? CurActiveWeaponLevel : nullptr; }
    Hash32 NameHash() const { return nameHash; }

    // Designer data.
    std::string WeaponName;  // display name; its hash names the ability
    bool IsLockedByDefault = true;
    std::string UpgradeSFX;  // played on every upgrade; empty for none
    std::vector<WeaponBase*> UpgradeTree;  // the weapon object of each level, level 0 first

    // The name and the active state of the ability's own object: off in the weapon lists the
    // owner's game mode does not use and after a locked state is restored; unlocking switches it on.
    std::string ObjectName;
    bool ObjectActive = true;
    float WeaponDamageDone = 0.0f;  // kept at 0
    PlayableChar* parentChar = nullptr;
    // The active level's weapon; none while locked.
    WeaponBase* CurActiveWeaponLevel = nullptr;
    // The last alive state the owner reported.
    bool OwnerIsAlive = true;

private:
    // The weapon of `level`, or none outside the tree.
    WeaponBase* LevelWeapon(int32_t level) const;
    // Makes only the weapon of the current level active (none while locked), telling it whether
    // its owner lives.
    void ActivateCurrentLevel();
    // Taking this weapon while the owner holds another active one is its second weapon.
    void NoteSecondWeapon() const;

    Hash32 nameHash;
    bool bHasSFX = false;
    Hash32 upgradeSFXHash;
};

// Passive abilities have their own header; every user of the abilities sees both.
#include "game/combat/PassiveAbility.h"  // IWYU pragma: export
