#include "game/combat/ProjectileBase.h"

#include <algorithm>

#include "engine/core/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/ShaderProps.h"

namespace {

float SpeedFactor(const Character* owner) {
    return owner && owner->PassiveAbilitiesManager ? owner->PassiveAbilitiesManager->IncreasedProjectileSpeedMultiplier
                                                   : 1.0f;
}
float DurationFactor(const Character* owner) {
    return owner && owner->PassiveAbilitiesManager
               ? owner->PassiveAbilitiesManager->IncreasedProjectileDurationMultiplier
               : 1.0f;
}

}  // namespace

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
}

void ProjectileBase::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                          WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    BaseInit(position, id);
    DirVec = direction;
    Scale = spriteParentTransBaseScale;
    EnableVisualsAndCollision(true, false, false);
    fRotAngle = 0.0f;
    fRotPerSec = 0.0f;
    // Spins clockwise when flying right.
    if (Rotates) fRotPerSec = DirVec.x >= 0.0f ? -RotationSpeedPerSec : RotationSpeedPerSec;
}

bool ProjectileBase::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& visualUpdated, bool& /*shadowUpdated*/) {
    if (Rotates) {
        fRotAngle += fRotPerSec * inDt;
        if (fRotAngle >= 360.0f) fRotAngle -= 360.0f;
        else if (fRotAngle < 0.0f) fRotAngle += 360.0f;
        Rot = engine::Quaternion::Euler(0.0f, 0.0f, fRotAngle);
        visualUpdated = true;
    }
    return false;
}

void ProjectileBase::OnImpact(bool queue) {
    if (bDeploysOnImpact) {
        if (OrdnanceManager* manager = OrdnanceManager::Instance.Get())
            manager->Spawn(Pos + OrdnanceOffset, engine::Vector2::zero, impactOrdnanceHash, UniqueID::GetNextValue(),
                           Owner, ParentWeapon);
    }
    ReturnThisToPool(queue);
}

void BasicProjectile::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                           WeaponBase* weapon) {
    ProjectileBase::Init(position, direction, id, owner, weapon);
    fLifespan = LifespanInSec * DurationFactor(owner);
    BaseSpeed += MovementSpeed * SpeedFactor(owner);
    bFadingOut = false;
    fAlpha = 1.0f;
    WriteAlpha();
}

bool BasicProjectile::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    BaseUpdate(inDt);
    ProjectileBase::FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
    fLifespan -= dt;
    if (fLifespan <= FadeOutTime) bFadingOut = true;
    if (CurSpeed > 0.0f) {
        Pos += DirVec * std::min(dt * CurSpeed, MaxMoveDistancePerFrame);
        posUpdated = true;
    }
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
    if (Collider) Collider->SetEnabled(false);
}

bool Grenade::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    BaseUpdate(inDt);
    ProjectileBase::FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
    if (CurSpeed > 0.0f) {
        Pos += DirVec * std::min(dt * CurSpeed, MaxMoveDistancePerFrame);
        Height += fVelY * dt;
        if (Height <= 0.0f) {
            OnImpact(true);
            return true;
        }
        fVelY = std::max(fVelY - 8.0f * GravityMultiplier * dt, -4.0f);
        posUpdated = true;
        shadowUpdated = true;
    }
    return false;
}
