#pragma once

#include <cstdint>

#include "game/combat/WeaponBase.h"

// A gun that fires volleys at a fixed interval and rests after a number of them; enemies of one
// type carrying it fire together on the enemy manager's shared countdown.
class TurretGun : public engine::Cloneable<TurretGun, WeaponBase> {
public:
    // Designer data.
    float TimeBetweenShots = 1.0f;
    int32_t EnterCoolDownAfterNumShots = -1;  // -1: never
    float CooldownTime = 3.0f;
};
