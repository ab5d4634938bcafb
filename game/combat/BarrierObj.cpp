/*
 * Takes one wall piece from hidden through fade-in to removal. Appear and Disappear arm the two
 * phases, and CustomFrameUpdate carries them out over later frames. Each phase has its own flag,
 * so a wall can still be fading in while its removal is counted down.
 */
#include "game/combat/BarrierObj.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/Consts.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

void BarrierObj::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    DisappearVFX.Init();
    // The rotations are drawn once here, so a take-down only picks one by index.
    for (engine::Quaternion& angle : RandomAngles)
        angle = engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 359.0f), Consts::Vec3Forward);
    Deactivate();
}

void BarrierObj::Appear(float x, float y) {
    Pos = engine::Vector2(x, y);
    TransUpdate::AddJob(Pos, 0.0f, TheTransform);
    if (TheRenderer) TheRenderer->SetEnabled(true);
    bFadingIn = true;
    SetAlpha(0.0f);
    bBeingDeactivated = false;
}

bool BarrierObj::CustomFrameUpdate(float inDt) {
    dt = inDt;
    // With steps of 0.25 s the fourth reaches 1, where alpha is clamped and the fade stops.
    if (bFadingIn) {
        fAlpha += inDt;
        if (fAlpha >= 1.0f) {
            fAlpha = 1.0f;
            bFadingIn = false;
        }
        SetAlpha(fAlpha);
    }
    if (!bBeingDeactivated) return false;
    fDeactivationDelay -= inDt;
    if (fDeactivationDelay > 0.0f) return false;
    const engine::Quaternion& rotation = RandomAngles[static_cast<size_t>(engine::Random::Range(0, NumAngles))];
    if (VFXManager* effects = VFXManager::Instance.Get(); effects && DisappearVFX.Valid)
        effects->Play(Pos.x, Pos.y, rotation, DisappearVFX);
    Deactivate();
    bBeingDeactivated = false;
    return true;
}

// A delay of 0 takes effect on the next CustomFrameUpdate, not here.
void BarrierObj::Disappear(float delay) {
    fDeactivationDelay = delay;
    bBeingDeactivated = true;
}

void BarrierObj::Deactivate() {
    if (TheRenderer) TheRenderer->SetEnabled(false);
}

void BarrierObj::SetAlpha(float alpha) {
    fAlpha = alpha;
    MatPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    MatPropBlockUpdated = true;
}
