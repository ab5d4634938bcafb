#pragma once

#include "engine/core/Vector2.h"
#include "game/combat/WeaponBase.h"

// A gun that turns steadily and fires one round along its current angle at a fixed interval,
// whatever is around it.
class ConstantlyRotatingGun : public engine::Cloneable<ConstantlyRotatingGun, WeaponBase> {
public:
    // Designer data.
    float RotationSpeedPerSec = 200.0f;  // degrees
    float DelayBetweenShots = 0.5f;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;

    float FireAngleRadians() const { return fFireAngleRadians; }

protected:
    void FireRound();

    float fDelay = 0.0f;
    float fFireAngleRadians = 0.0f;
    float fRotationSpeedRadians = 0.0f;
    engine::Vector2 vec;
};
