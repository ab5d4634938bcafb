/*
 * Runs a pooled damage area through two phases: it harms until its lifespan is used up, then fades
 * its alpha down and returns to the pool. PoolCreationInit does the work needed once per pooled
 * copy, and Init resets the timer, fade flag and alpha for each spawn. FrameUpdate picks the phase
 * from bFadingOut and returns true only on the frame the pool is handed back.
 */
#include "game/combat/AcidPoolAOE.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

void AcidPoolAOE::PoolCreationInit() {
    OrdnanceBase::PoolCreationInit();
    if (Collider) colliderOffset = Collider->offset();
    // The fade time becomes alpha lost per second: 0.5 seconds gives 2. A stored 0 marks a fade
    // without duration, which FrameUpdate ends on its first fading frame.
    fFadeTimestep = FadeOutTime > 0.0f ? 1.0f / FadeOutTime : 0.0f;
    if (PoolAnim) {
        // The copy swaps the animation it was given for its own instance, so stopping one pool
        // leaves the others playing.
        PoolAnim = PoolAnim->Instantiate();
        PoolAnim->InstantiateInit();
    }
    ExplosionVFX.Init();
    bHasExplosionVFX = ExplosionVFX.Valid;
}

void AcidPoolAOE::ReturnToPoolInit() {
    // A pool taken out of play before its fade ended must not go on animating its hidden renderer.
    StopPoolAnim();
    OrdnanceBase::ReturnToPoolInit();
}

void AcidPoolAOE::StopPoolAnim() {
    if (PoolAnim && PoolAnim->IsPlaying) PoolAnim->Stop(true);
}

void AcidPoolAOE::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                       WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    // Must follow the base Init, which is handed the owner. The returned damage is kept because
    // later steps can no longer ask a dropped owner for it.
    fBaseDamageToUse = OrdnanceManager::DetachEnemyOwner(*this);
    // Damage is dealt by the area step in FrameUpdate instead.
    ShouldProcessCollisions = false;
    if (bHasExplosionVFX) {
        if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(Pos.x, Pos.y, ExplosionVFX);
    }
    if (PoolAnim) PoolAnim->Play(TheRenderer, true);
    fTimeLeft = LifespanInSec;
    bFadingOut = false;
    // A reused copy ended its last fade at or below 0, so full alpha is restored and sent to the
    // renderer at once.
    fAlpha = 1.0f;
    MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
    if (TheRenderer) TheRenderer->SetPropertyBlock(MatPropBlock);
}

bool AcidPoolAOE::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (bFadingOut) {
        // A fade time of 0 ends the pool at once.
        fAlpha = fFadeTimestep > 0.0f ? fAlpha - fFadeTimestep * dt : 0.0f;
        // At 2 alpha per second and a dt of 0.25, alpha goes from 1 to 0.5 and then to 0, so the
        // pool leaves on the second fading frame.
        if (fAlpha <= 0.0f) {
            StopPoolAnim();
            ReturnThisToPool(true);
            return true;
        }
        MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
        MatPropBlockUpdated = true;
        return false;
    }
    // The step works on fTimeLeft, and its true result ends the harmful phase. Fading begins on
    // the next frame, since the fading branch above has already been passed.
    if (OrdnanceManager::LingeringAreaStep(*this, Pos + colliderOffset, hits, DamagePercent, fBaseDamageToUse, dt,
                                           fTimeLeft)) {
        bFadingOut = true;
        fAlpha = 1.0f;
    }
    return false;
}
