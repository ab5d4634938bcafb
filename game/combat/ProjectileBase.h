#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/curves/AnimationCurve.h"
#include "game/combat/OrdnanceBase.h"
#include "game/mission/Hash32.h"
#include "game/presentation/VFXManager.h"

class AnimBase;

// A round that flies: its speed and life give the reach, and it may leave ordnance where it hits.
class ProjectileBase : public engine::Cloneable<ProjectileBase, OrdnanceBase> {
public:
    // Designer data.
    float MovementSpeed = 1.0f;
    float RotationSpeedPerSec = 30.0f;  // degrees
    // Grows from nothing to its base scale along the curve over `ScaleInTime` seconds.
    bool ShouldScaleIn = false;
    engine::AnimationCurve ScaleInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ScaleInTime = 0.25f;
    bool DeployOrdnanceOnImpact = false;
    std::string ImpactOrdnance;  // designer name of the ordnance spawned on impact
    engine::Vector2 OrdnanceOffset;
    std::string ImpactSFX;  // designer name of the sound played on impact; empty: none
    bool HasTrail = false;
    engine::Transform* TrailAttachPoint = nullptr;
    engine::Color TrailColor = engine::Color::white;
    float TrailSize = 1.0f;
    float TrailSpawnFrequency = 0.2f;
    float TrailLifetime = 0.3f;
    // Plays `Animation` (replaced by the round's own copy) on its sprite while in flight.
    bool Animates = false;
    std::shared_ptr<AnimBase> Animation;

    float GetBaseSpeed() const override { return MovementSpeed; }
    float GetBaseLifetime() const override { return LifespanInSec; }

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    // The shared visual step (spin); never finishes the round.
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    // Leaves its impact ordnance and plays its sound, then goes back to its pool.
    void OnImpact(bool queue) override;
    // Lets go of its trail, then leaves play.
    void ReturnThisToPool(bool queue) override;
    void ReturnToPoolInit() override;
    // Bounces off the map's edges and the camera view, as flagged; true when it bounced.
    bool CheckRicochets();

    const VFXManager::TrailData* Trail() const { return trailData; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // The sprite's up axis along the flight.
    void TurnToDirection();
    // The capped straight step of one frame, with its bounce and the turn after it.
    void MoveStraight(bool& posUpdated, bool& visualUpdated);
    // The spin, the facing and the scale-in of one frame, shared by the kinds' frame steps; it is
    // defined inline in the source file, whose frame steps are the only callers.
    void StepLook(float inDt, bool& visualUpdated);
    void ReleaseTrail();

    Hash32 impactOrdnanceHash;
    Hash32 impactSFXHash;
    VFXManager::TrailData* trailData = nullptr;
    float fScaleCurvePos = 0.0f;
    float fScaleTimestep = 0.0f;

public:
    // Last, next to the fields of the kinds: the designer data a round's frame step reads.
    // No more than this far in one frame: at low frame rates it covers less ground instead of
    // passing through colliders.
    float MaxMoveDistancePerFrame = 0.25f;
    bool Rotates = false;
    // Mirrored to face the way it flies; the sprite is drawn facing left.
    bool FaceOnlyLeftOrRight = false;
    // The sprite's up axis points along the flight.
    bool RotateInDirectionOfTravel = false;
    // Bounces off the camera view / the walled map's edges.
    bool RicochetOffFrustum = false;
    bool RicochetOffBoundaries = false;

protected:
    bool bScalingUp = false;
    bool bDeploysOnImpact = false;
    bool bHasImpactSFX = false;
    float fRotAngle = 0.0f;
    float fRotPerSec = 0.0f;

private:
    void StepScaleIn(float inDt, bool& visualUpdated);
    // The firing character's run speed when the round is fired along its run.
    float InheritedSpeed(const WeaponBase* weapon) const;
    // Draw order in the Defense mode and team colour in the Arena.
    void ApplyModeLook(const Character* owner);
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
    // Thrown tilted by `FixedLaunchAngle` degrees, turning towards `FixedLaunchFinalAngle` at
    // `AngleChangeSpeed` of the way per second; mirrored when flying right with
    // `FaceOnlyLeftOrRight`.
    bool LaunchAtFixedAngle = false;
    float FixedLaunchAngle = 0.0f;
    float FixedLaunchFinalAngle = 0.0f;
    float AngleChangeSpeed = 1.0f;
    // A burning fuse drawn by its own renderer at `FuseAttachPoint`.
    bool HasFuseVisual = false;
    std::shared_ptr<AnimBase> FuseAnim;
    engine::Transform* FuseAttachPoint = nullptr;
    engine::SpriteRenderer* TheFuseRenderer = nullptr;

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    // A grenade's collider always follows; the fuse follows the sprite.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    float fVelY = 0.0f;
    bool bHasFuseAnim = false;
    engine::Transform* fuseAnimTrans = nullptr;
    engine::Quaternion leftRot;
    engine::Quaternion rightRot;
    engine::Quaternion leftRotFinal;
    engine::Quaternion rightRotFinal;
    bool bShouldRotateInFlight = false;
    float fSlerpPos = 1.0f;

private:
    // The right-hand pair of launch rotations applies.
    bool LaunchedRight() const { return FaceOnlyLeftOrRight && DirVec.x >= 0.0f; }
    void StepFuse();
};
