#pragma once

#include "game/combat/ObjBase.h"

class Character;
class WeaponBase;

// Base of everything a weapon or an enemy puts into the world: rounds, grenades and areas.
class OrdnanceBase : public engine::Cloneable<OrdnanceBase, ObjBase> {
public:
    // Designer data.
    float DamagePercent = 0.0f;
    // A piercing round is not used up by a hit; its damage is per second of overlap.
    bool ArmorPiercing = false;
    // Speed of the push a hit gives an enemy; 0 gives none.
    float KnockbackAmount = 0.0f;

    WeaponBase* ParentWeapon = nullptr;
    Character* Owner = nullptr;
    // Whether collision passes may use it.
    bool ShouldProcessCollisions = false;

    // The round has hit something.
    virtual void OnImpact(bool hitEnvironment) { (void)hitEnvironment; }
};
