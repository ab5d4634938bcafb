/*
 * Walks a pooled zombie to the left and, once killed, fades it out while its death animation
 * plays. PoolCreationInit runs once, and Init resets position, alpha, shadow and animations for
 * every reuse. IsDead selects the branch in FrameUpdate: Killed sets it, Init clears it. Both
 * animations are played on the same renderer, and PosX is the authoritative x that WriteX copies
 * to the transform.
 */
#include "game/ui/BattlefieldZombie.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

void BattlefieldZombie::RemapReferences(const engine::CloneMap& map) {
    BattlefieldChar::RemapReferences(map);
    map.Remap(CoinStartPos);
}

void BattlefieldZombie::PoolCreationInit() {
    // DeathAnim is a shared_ptr, so a plain member copy would share one animation, and its
    // playback state, between zombies.
    WalkAnim = AnimBase::OwnCopy(WalkAnim);
    DeathAnim = AnimBase::OwnCopy(DeathAnim);
    if (TheRenderer) matInstance = TheRenderer->material();
}

void BattlefieldZombie::Init(const engine::Vector3& position) {
    transform()->SetPosition(position);
    PosX = position.x;
    IsDead = false;
    fAlpha = 1.0f;
    if (matInstance) matInstance->SetFloat(ShaderProps::Alpha, fAlpha);
    // A zombie from the pool may have lost its shadow to its last death.
    if (ShadowRenderer) ShadowRenderer->SetEnabled(true);
    if (WalkAnim) {
        WalkAnim->Init();
        WalkAnim->Play(TheRenderer.Get(), false);
        WalkAnim->RandomizeFrame();
    }
    if (DeathAnim) DeathAnim->Init();
}

// Returns true when the zombie is finished, which can happen only after Killed.
bool BattlefieldZombie::FrameUpdate(float inDt) {
    dt = inDt;
    bool frameUpdated = false;
    if (!IsDead) {
        PosX -= WalkSpeedPerSec * dt;
        if (WalkAnim) WalkAnim->LateFrameUpdate(dt, frameUpdated);
        WriteX();
        return false;
    }
    // From alpha 1 the fade takes about 0.67 s at 1.5 per second. The clamp holds it at 0 if the
    // death animation runs longer.
    fAlpha = std::max(0.0f, fAlpha - kDeathFadePerSec * dt);
    if (matInstance) matInstance->SetFloat(ShaderProps::Alpha, fAlpha);
    if (DeathAnim) DeathAnim->LateFrameUpdate(dt, frameUpdated);
    PosX -= WalkSpeedPerSec * kDeathDriftFactor * dt;
    WriteX();
    // The animation decides the end, not the alpha. Without a DeathAnim the first step after the
    // kill already finishes the zombie.
    return !DeathAnim || !DeathAnim->IsPlaying;
}

void BattlefieldZombie::Killed() {
    if (IsDead) return;
    IsDead = true;
    // The walk is stopped before the death starts, because both draw through TheRenderer.
    if (WalkAnim) WalkAnim->Stop(false);
    if (DeathAnim) DeathAnim->Play(TheRenderer.Get(), false);
    if (ShadowRenderer) ShadowRenderer->SetEnabled(false);
}

void BattlefieldZombie::SetShown(bool shown) {
    if (TheRenderer) TheRenderer->SetEnabled(shown);
    if (ShadowRenderer) ShadowRenderer->SetEnabled(shown);
}

// Changes x alone, so y and z stay as Init placed them.
void BattlefieldZombie::WriteX() {
    engine::Transform* t = transform();
    engine::Vector3 position = t->position();
    position.x = PosX;
    t->SetPosition(position);
}
