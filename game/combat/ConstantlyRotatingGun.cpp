/*
 * Turns an angle at a constant rate and spawns one projectile along it whenever a countdown runs
 * out, without looking for a target. PoolCreationInit requests the ordnance, Init sets the
 * starting angle and delay, and FrameUpdate advances both.
 */
#include "game/combat/ConstantlyRotatingGun.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/random/Random.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/UniqueID.h"

void ConstantlyRotatingGun::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    // One round per shot, each shot followed by a "cooldown" of the shot delay.
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->RequestOrdnance(projectileNameHash, ProjectileType, 1, 0.0f, 1, DelayBetweenShots, this);
}

void ConstantlyRotatingGun::Init() {
    WeaponBase::Init();
    fDelay = DelayBetweenShots;
    // The random start keeps guns set up together from turning in step.
    fFireAngleRadians = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    fRotationSpeedRadians = RotationSpeedPerSec * engine::Mathf::Deg2Rad;
}

void ConstantlyRotatingGun::FrameUpdate(float inDt) {
    dt = inDt;
    if (BaseUpdate()) return;
    fDelay -= dt;
    fFireAngleRadians += fRotationSpeedRadians * dt;
    if (fDelay <= 0.0f) {
        FireRound();
        // The countdown restarts even when FireRound stopped at the closed gate, so that shot is
        // skipped rather than held back.
        fDelay = DelayBetweenShots * CooldownPercentage();
    }
}

void ConstantlyRotatingGun::FireRound() {
    if (ArenaGateClosed()) return;
    vec = engine::Vector2(std::cos(fFireAngleRadians), std::sin(fFireAngleRadians));
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->Spawn(MuzzlePos(), vec, projectileNameHash, UniqueID::GetNextValue(), ParentChar, this);
    PlaySFX();
}
