#pragma once

#include <string>

#include "game/combat/OrdnanceBase.h"
#include "game/mission/Hash32.h"

// A round that flies: its speed and life give the reach, and it may leave ordnance where it hits.
class ProjectileBase : public engine::Cloneable<ProjectileBase, OrdnanceBase> {
public:
    // Designer data.
    float MovementSpeed = 1.0f;
    bool Rotates = false;
    float RotationSpeedPerSec = 30.0f;  // degrees
    // No more than this far in one frame: at low frame rates it covers less ground instead of
    // passing through colliders.
    float MaxMoveDistancePerFrame = 0.25f;
    bool DeployOrdnanceOnImpact = false;
    std::string ImpactOrdnance;  // designer name of the ordnance spawned on impact
    engine::Vector2 OrdnanceOffset;

    float GetBaseSpeed() const override { return MovementSpeed; }
    float GetBaseLifetime() const override { return LifespanInSec; }

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    // The shared visual step (spin); never finishes the round.
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    // Leaves its impact ordnance, then goes back to its pool.
    void OnImpact(bool queue) override;

protected:
    float fRotAngle = 0.0f;
    float fRotPerSec = 0.0f;
    Hash32 impactOrdnanceHash;
    bool bDeploysOnImpact = false;
};

// A round that flies straight, its step capped per frame, and fades out over its last 0.15 s.
class BasicProjectile : public engine::Cloneable<BasicProjectile, ProjectileBase> {
public:
    static constexpr float FadeOutTime = 0.15f;
    static constexpr float FadeOutPerSec = 6.6666665f;

    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    float Alpha() const { return fAlpha; }
    bool FadingOut() const { return bFadingOut; }

protected:
    void WriteAlpha();

    float fLifespan = 0.0f;
    bool bFadingOut = false;
    float fAlpha = 1.0f;
};

// A round thrown in an arc: it flies straight while its height follows gravity, never collides
// in flight and ends by landing, through its impact ordnance.
class Grenade : public engine::Cloneable<Grenade, ProjectileBase> {
public:
    // Designer data.
    float UpwardSpeed = 1.0f;
    float GravityMultiplier = 1.0f;

    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

protected:
    float fVelY = 0.0f;
};
