/*
 * Flies pooled rounds: a shared base with look, ricochets, trail and impact, a round that flies
 * straight and fades out, and a grenade that rises and falls on a simulated height.
 * PoolCreationInit prepares what outlasts a single flight, Init resets the state of one flight,
 * and FrameUpdate advances it until the round hands itself back to the pool. The base Init has to
 * run first in each kind's Init, because it assigns BaseSpeed and the kinds then add their own
 * speed to it. A frame step that returns true has given the round back and must touch nothing
 * more.
 */
#include "game/combat/ProjectileBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"

namespace {

// Falls back to a neutral 1 for a round without an owner or an owner without passives, so callers
// can multiply unconditionally.
float SpeedFactor(const Character* owner) {
    return owner && owner->PassiveAbilitiesManager ? owner->PassiveAbilitiesManager->IncreasedProjectileSpeedMultiplier
                                                   : 1.0f;
}
float DurationFactor(const Character* owner) {
    return owner && owner->PassiveAbilitiesManager
               ? owner->PassiveAbilitiesManager->IncreasedProjectileDurationMultiplier
               : 1.0f;
}

// Reverses the direction along one axis when the circle of radius `r` crosses the edge it moves
// towards; with `clamp` the position is put back inside. True when it bounced.
bool Bounce(float& pos, float& dir, float r, float low, float high, bool clamp) {
    // Only the edge ahead is tested, so a round still outside after a bounce is not reversed again
    // on its way back. With low 0, r 0.2 and pos 0.1 moving down, 0.1 - 0.2 is below 0: the clamp
    // puts pos at 0.2 and the direction turns positive.
    if (dir < 0.0f) {
        if (pos - r >= low) return false;
        if (clamp) pos = low + r;
    } else {
        if (pos + r <= high) return false;
        if (clamp) pos = high - r;
    }
    dir = -dir;
    return true;
}

// Null without a map manager or a current map; the boundary ricochet is then skipped.
const MapBase* CurrentMap() {
    const MapManager* maps = MapManager::Instance.Get();
    return maps ? maps->CurMap.Get() : nullptr;
}

const GameplayCam* MissionCam() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->GameCam.Get() : nullptr;
}

}  // namespace

// The attach point is a raw pointer into the source object's hierarchy; without the remap a clone
// would hang its trail on the original.
void ProjectileBase::RemapReferences(const engine::CloneMap& map) {
    OrdnanceBase::RemapReferences(map);
    map.Remap(TrailAttachPoint);
}

void ProjectileBase::PoolCreationInit() {
    OrdnanceBase::PoolCreationInit();
    bDeploysOnImpact = false;
    if (DeployOrdnanceOnImpact) {
        if (ImpactOrdnance.empty()) {
            engine::Log::Error("Projectile {0} is flagged to deploy ordnance on impact, but the ordnance type is empty.",
                               InternalIdentifier);
        } else {
            impactOrdnanceHash = Hash32::Compute(ImpactOrdnance);
            bDeploysOnImpact = true;
        }
    }
    // Each round plays its own copy, so rounds in flight do not share playback state. Clearing
    // Animates when there is no animation lets the later code dereference Animation after testing
    // that flag alone.
    if (Animates && Animation) {
        Animation = Animation->Instantiate();
        Animation->InstantiateInit();
    } else {
        Animates = false;
    }
    bHasImpactSFX = !ImpactSFX.empty();
    if (bHasImpactSFX) impactSFXHash = Hash32::Compute(ImpactSFX);
    // A scale-in time of 0 or less shows the round at its full size at once.
    fScaleTimestep = ShouldScaleIn && ScaleInTime > 0.0f ? 1.0f / ScaleInTime : 0.0f;
}

void ProjectileBase::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                          WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    BaseInit(position, id);
    // Must be set before InheritedSpeed and the spin direction below, which both read it.
    DirVec = direction;
    bScalingUp = fScaleTimestep > 0.0f;
    fScaleCurvePos = 0.0f;
    Scale = bScalingUp ? engine::Vector3::zero : spriteParentTransBaseScale;
    EnableVisualsAndCollision(true, false, false);
    BaseSpeed = InheritedSpeed(weapon);
    fRotAngle = 0.0f;
    fRotPerSec = 0.0f;
    // Spins clockwise when flying right.
    if (Rotates) fRotPerSec = DirVec.x >= 0.0f ? -RotationSpeedPerSec : RotationSpeedPerSec;
    if (HasTrail) {
        // A round that still holds a trail gives it up first, otherwise the handle would be
        // overwritten and that trail could no longer be removed.
        ReleaseTrail();
        if (VFXManager* vfx = VFXManager::Instance.Get())
            trailData = vfx->AttachTrail(TrailAttachPoint ? TrailAttachPoint : TheTransform, TrailColor, TrailLifetime,
                                         TrailSpawnFrequency, TrailSize);
    }
    if (Animates) Animation->Play(TheRenderer, true);
    ApplyModeLook(owner);
}

// The parent's full speed or nothing, decided by how closely the shot follows the parent's
// movement. With unit directions and a threshold of 0.5, a shot straight ahead (dot 1) inherits
// the speed and a sideways one (dot 0) does not. A dot equal to the threshold does not count.
float ProjectileBase::InheritedSpeed(const WeaponBase* weapon) const {
    if (!weapon || !weapon->InheritParentVelocity || !weapon->Parent) return 0.0f;
    const Character& parent = *weapon->Parent;
    if (parent.CurSpeed <= 0.0f) return 0.0f;
    if (engine::Vector2::Dot(DirVec, parent.DirVec) <= weapon->ShouldInheritParentVelIfWithinDot) return 0.0f;
    return parent.CurSpeed;
}

void ProjectileBase::ApplyModeLook(const Character* owner) {
    if (GameManager::Mode == GameManager::GameMode::Defense) {
        const DefenseSceneManager* defense = DefenseSceneManager::Instance.Get();
        // A round without an owner is sorted like a squad round; just those of enemies keep their
        // order.
        if (defense && TheRenderer && !(owner && owner->IsEnemy)) TheRenderer->sortingOrder = defense->ProjectileSort;
    } else if (GameManager::Mode == GameManager::GameMode::Arena) {
        const SquadsManager* squads = SquadsManager::Instance.Get();
        const bool home = !squads || squads->IsPartOfLocalSquad(dynamic_cast<const PlayableChar*>(owner));
        MatPropBlock.SetFloat(ShaderProps::AwayTeam, home ? 0.0f : 1.0f);
        MatPropBlockUpdated = true;
    }
}

// Inlined into the kinds' own frame steps, which run it for every round in flight.
[[gnu::always_inline]] inline void ProjectileBase::StepLook(float inDt, bool& visualUpdated) {
    if (Rotates) {
        fRotAngle += fRotPerSec * inDt;
        // One correction per frame is enough while a single step turns less than 360 degrees: 350
        // plus 20 gives 370 and wraps to 10.
        if (fRotAngle >= 360.0f) fRotAngle -= 360.0f;
        else if (fRotAngle < 0.0f) fRotAngle += 360.0f;
        Rot = engine::Quaternion::Euler(0.0f, 0.0f, fRotAngle);
        visualUpdated = true;
    } else if (FaceOnlyLeftOrRight) {
        const float facing = DirVec.x < 0.0f ? 1.0f : -1.0f;
        if (Scale.x != facing) {
            Scale.x = facing;
            visualUpdated = true;
        }
    }
    // Runs last because it rebuilds the whole scale, including the mirroring the facing branch may
    // have just written.
    if (bScalingUp) StepScaleIn(inDt, visualUpdated);
}

bool ProjectileBase::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& visualUpdated, bool& /*shadowUpdated*/) {
    StepLook(inDt, visualUpdated);
    return false;
}

void ProjectileBase::StepScaleIn(float inDt, bool& visualUpdated) {
    // Progress runs from 0 to 1: a ScaleInTime of 0.5 gives 2 per second, so the curve is read at
    // its middle after 0.25 seconds. Reaching 1 ends the growth on the exact base scale, whatever
    // the curve's last value is.
    fScaleCurvePos += fScaleTimestep * inDt;
    if (fScaleCurvePos >= 1.0f) {
        bScalingUp = false;
        Scale = spriteParentTransBaseScale;
    } else {
        const float t = engine::Mathf::Clamp01(ScaleInCurve.Evaluate(fScaleCurvePos));
        Scale = engine::Vector3(spriteParentTransBaseScale.x * t, spriteParentTransBaseScale.y * t, 0.0f);
    }
    // Scale was just rebuilt from the unmirrored base, so negating it here does not flip back and
    // forth between frames.
    if (DirVec.x > 0.0f) Scale.x = -Scale.x;
    visualUpdated = true;
}

void ProjectileBase::TurnToDirection() {
    // Zero degrees is straight up, so the sprite is expected to point along +y: direction (0, 1)
    // gives 0, (1, 0) gives -90 and (-1, 0) gives 90.
    Rot = engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(-DirVec.x, DirVec.y) * engine::Mathf::Rad2Deg);
}

void ProjectileBase::MoveStraight(bool& posUpdated, bool& visualUpdated) {
    // The cap limits how far a long frame can carry the round in one step. A bounce found below
    // changes the direction for the next frame's move.
    Pos += DirVec * std::min(dt * CurSpeed, MaxMoveDistancePerFrame);
    // Most rounds bounce off nothing: no call for them.
    if ((RicochetOffBoundaries || RicochetOffFrustum) && CheckRicochets() && RotateInDirectionOfTravel) {
        TurnToDirection();
        visualUpdated = true;
    }
    posUpdated = true;
}

bool ProjectileBase::CheckRicochets() {
    const float r = ColliderRadius;
    bool bounced = false;
    if (RicochetOffBoundaries) {
        const MapBase* map = CurrentMap();
        if (map && map->BoundariesActive) {
            const engine::Vector2 topLeft = map->TopLeftBoundary;
            const engine::Vector2 bottomRight = map->BottomRightBoundary;
            // The call stands on the right of |=, so both axes are tested even after the first has
            // bounced; in a corner both directions reverse.
            bounced |= Bounce(Pos.x, DirVec.x, r, topLeft.x, bottomRight.x, true);
            // World y grows upwards, so the bottom edge is the low limit and the top edge the high
            // one.
            bounced |= Bounce(Pos.y, DirVec.y, r, bottomRight.y, topLeft.y, true);
        }
    }
    if (RicochetOffFrustum) {
        const GameplayCam* cam = MissionCam();
        if (cam && cam->CamTransform) {
            const engine::Vector3 centre = cam->CamTransform->position();
            const float halfWidth = cam->LocalFrustumRight;
            const float halfHeight = cam->LocalFrustumTop;
            // The view edges move with the camera. Without the clamp a round left outside turns
            // around and flies back in, instead of being dragged along by the view.
            bounced |= Bounce(Pos.x, DirVec.x, r, centre.x - halfWidth, centre.x + halfWidth, false);
            bounced |= Bounce(Pos.y, DirVec.y, r, centre.y - halfHeight, centre.y + halfHeight, false);
        }
    }
    return bounced;
}

// Spawning reads the position, owner and weapon from this round, so it comes before the return to
// the pool. The deployed ordnance gets no direction but keeps the same owner and weapon, and thus
// their credit.
void ProjectileBase::OnImpact(bool queue) {
    if (bDeploysOnImpact) {
        if (OrdnanceManager* manager = OrdnanceManager::Instance.Get())
            manager->Spawn(Pos + OrdnanceOffset, engine::Vector2::zero, impactOrdnanceHash, UniqueID::GetNextValue(),
                           Owner, ParentWeapon);
    }
    if (bHasImpactSFX)
        if (SFXManager* sounds = SFXManager::Instance.Get()) sounds->Play(impactSFXHash);
    ReturnThisToPool(queue);
}

void ProjectileBase::ReturnThisToPool(bool queue) {
    ReleaseTrail();
    OrdnanceBase::ReturnThisToPool(queue);
}

void ProjectileBase::ReturnToPoolInit() {
    OrdnanceBase::ReturnToPoolInit();
    // The manager's own removal passes return without asking the round first.
    ReleaseTrail();
    if (Animates) {
        Animation->Stop(true);
        Animation->Init();
    }
}

// Clearing the handle makes repeated calls harmless, which matters because both return paths end
// up here.
void ProjectileBase::ReleaseTrail() {
    if (!trailData) return;
    if (VFXManager* vfx = VFXManager::Instance.Get()) vfx->RemoveTrail(trailData);
    trailData = nullptr;
}

void BasicProjectile::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                           WeaponBase* weapon) {
    ProjectileBase::Init(position, direction, id, owner, weapon);
    fLifespan = LifespanInSec * DurationFactor(owner);
    // The passive multiplier scales the round's own speed but not the inherited part: 4 * 1.25 on
    // top of an inherited 1 gives 6.
    BaseSpeed += MovementSpeed * SpeedFactor(owner);
    bFadingOut = false;
    fAlpha = 1.0f;
    // The property blocks may still carry the faded alpha of the previous flight, so full opacity
    // is written out again.
    WriteAlpha();
    if (RotateInDirectionOfTravel) TurnToDirection();
}

bool BasicProjectile::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& /*shadowUpdated*/) {
    BaseUpdate(inDt);
    StepLook(dt, visualUpdated);
    fLifespan -= dt;
    // The lifespan just starts the fade; the round ends when its alpha runs out. At a
    // FadeOutPerSec of 2 that takes half a second, during which it keeps moving.
    if (fLifespan <= FadeOutTime) bFadingOut = true;
    if (CurSpeed > 0.0f) MoveStraight(posUpdated, visualUpdated);
    if (bFadingOut) {
        fAlpha -= dt * FadeOutPerSec;
        if (fAlpha <= 0.0f) {
            ReturnThisToPool(true);
            return true;
        }
        WriteAlpha();
    }
    return false;
}

void BasicProjectile::WriteAlpha() {
    MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
    MatPropBlockUpdated = true;
    if (ShadowRenderer) {
        ShadowMatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
        ShadowMatPropBlockUpdated = true;
    }
    SetEmissionAlpha(fAlpha);
}

void Grenade::RemapReferences(const engine::CloneMap& map) {
    ProjectileBase::RemapReferences(map);
    map.Remap(FuseAttachPoint);
    map.Remap(TheFuseRenderer);
}

void Grenade::PoolCreationInit() {
    ProjectileBase::PoolCreationInit();
    bHasFuseAnim = false;
    fuseAnimTrans = nullptr;
    if (HasFuseVisual) {
        if (FuseAnim) {
            FuseAnim = FuseAnim->Instantiate();
            FuseAnim->InstantiateInit();
            bHasFuseAnim = true;
        }
        if (TheFuseRenderer) fuseAnimTrans = TheFuseRenderer->transform();
    }
    bShouldRotateInFlight = false;
    // The rotations below are read just for fixed-angle launches.
    if (!LaunchAtFixedAngle) return;
    leftRot = engine::Quaternion::Euler(0.0f, 0.0f, FixedLaunchAngle);
    // Equal launch and final angles switch the turning off, which saves a slerp per frame.
    bShouldRotateInFlight = FixedLaunchFinalAngle != FixedLaunchAngle;
    if (bShouldRotateInFlight) leftRotFinal = engine::Quaternion::Euler(0.0f, 0.0f, FixedLaunchFinalAngle);
    if (FaceOnlyLeftOrRight) {
        // The right-hand launch mirrors the left one: a launch angle of 30 becomes -30.
        rightRot = engine::Quaternion::Euler(0.0f, 0.0f, -FixedLaunchAngle);
        if (bShouldRotateInFlight) rightRotFinal = engine::Quaternion::Euler(0.0f, 0.0f, -FixedLaunchFinalAngle);
    }
}

void Grenade::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                   WeaponBase* weapon) {
    ProjectileBase::Init(position, direction, id, owner, weapon);
    Height = 0.0f;
    BaseSpeed += MovementSpeed * SpeedFactor(owner);
    fVelY = UpwardSpeed;
    MatPropBlock.SetFloat(ShaderProps::Alpha, 1.0f);
    MatPropBlockUpdated = true;
    if (ShadowRenderer) {
        ShadowMatPropBlock.SetFloat(ShaderProps::Alpha, 1.0f);
        ShadowMatPropBlockUpdated = true;
    }
    // Only a grenade launched at a fixed angle turns in flight.
    fSlerpPos = 1.0f;
    // Following the direction of travel wins over a fixed launch angle; fSlerpPos then stays at 1
    // and the turn in flight never starts.
    if (RotateInDirectionOfTravel) {
        TurnToDirection();
    } else if (LaunchAtFixedAngle) {
        fSlerpPos = 0.0f;
        Rot = LaunchedRight() ? rightRot : leftRot;
    }
    // Has to follow the base Init, which switches visuals and collision on. The landing is decided
    // by Height, not by contact.
    if (Collider) Collider->SetEnabled(false);
    if (bHasFuseAnim) FuseAnim->Play(TheFuseRenderer, false);
}

// Keeps the fuse visible exactly when the body is. The collision argument is not passed on.
void Grenade::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool /*ignoreCollision*/) {
    OrdnanceBase::EnableVisualsAndCollision(active, setRendererImmediately, false);
    if (HasFuseVisual && TheFuseRenderer) TheFuseRenderer->SetEnabled(active);
}

bool Grenade::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    BaseUpdate(inDt);
    StepLook(dt, visualUpdated);
    if (CurSpeed > 0.0f) {
        MoveStraight(posUpdated, visualUpdated);
        // Height moves before gravity acts, so the first step leaves the ground with the full
        // UpwardSpeed. With a speed of 2, a multiplier of 1 and steps of 0.1, the height goes 0.2,
        // 0.32, 0.36, 0.32, 0.2 and is back at about 0 on the sixth step, where the grenade lands.
        // With an UpwardSpeed of 0 it lands on the first step. While CurSpeed is 0 it neither
        // falls nor lands.
        Height += fVelY * dt;
        if (Height <= 0.0f) {
            OnImpact(true);
            return true;
        }
        // The fall speed is held at 4 units per second, so a high throw comes down at a steady
        // rate.
        fVelY = std::max(fVelY - 8.0f * GravityMultiplier * dt, -4.0f);
        shadowUpdated = true;
    }
    if (HasFuseVisual) StepFuse();
    if (bShouldRotateInFlight && fSlerpPos < 1.0f) {
        // Capped at exactly 1, so the last slerp lands on the final angle and the condition above
        // then stops the turning.
        fSlerpPos = std::min(fSlerpPos + AngleChangeSpeed * dt, 1.0f);
        Rot = LaunchedRight() ? engine::Quaternion::Slerp(rightRot, rightRotFinal, fSlerpPos)
                              : engine::Quaternion::Slerp(leftRot, leftRotFinal, fSlerpPos);
        visualUpdated = true;
    }
    return false;
}

void Grenade::StepFuse() {
    // The fuse renderer's transform is placed by hand each frame, so it follows the attach point
    // as the grenade turns.
    if (fuseAnimTrans && FuseAttachPoint) fuseAnimTrans->SetPosition(FuseAttachPoint->position());
    if (bHasFuseAnim) {
        bool frameChanged = false;
        FuseAnim->LateFrameUpdate(dt, frameChanged);
    }
}
