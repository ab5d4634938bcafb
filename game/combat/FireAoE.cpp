#include "game/combat/FireAoE.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceManager.h"
#include "game/presentation/ShaderProps.h"

namespace {

// Progress per second of a stage lasting `time`; 0 marks a stage of no time.
float StepPerSec(float time) { return time > 0.0f ? 1.0f / time : 0.0f; }

// `progress` (0..1) after a step of `dt`; a stage of no time is complete at its first step.
float Advance(float progress, float perSec, float dt) { return perSec > 0.0f ? progress + perSec * dt : 1.0f; }

}  // namespace

void FireAoE::PoolCreationInit() {
    OrdnanceBase::PoolCreationInit();
    if (Collider) colliderOffset = Collider->offset();
    fFadeTimestep = StepPerSec(FadeOutTime);
    fCurveTimestep = StepPerSec(AppearTimeX);
    fCurveTimestepY = StepPerSec(AppearTimeY);
}

void FireAoE::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                   WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    fBaseDamageToUse = OrdnanceManager::DetachEnemyOwner(*this);
    ShouldProcessCollisions = false;
    bFadingOut = false;
    fTimeLeft = LifespanInSec;
    fAlpha = 1.0f;
    MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
    if (TheRenderer) {
        TheRenderer->SetPropertyBlock(MatPropBlock);
        TheRenderer->SetEnabled(true);
    }
    fCurvePos = 0.0f;
    Scale.x = Scale.y = 0.0f;
    fScaleY = StartScaleY;
    bAppearing = true;
}

bool FireAoE::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& visualUpdated, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (bAppearing) Appear(visualUpdated);
    if (bFadingOut) {
        fAlpha = fFadeTimestep > 0.0f ? fAlpha - fFadeTimestep * dt : 0.0f;
        if (fAlpha <= 0.0f) {
            ReturnThisToPool(true);
            return true;
        }
        MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
        MatPropBlockUpdated = true;
        // It sinks to nothing; a fade longer than the sinking must not turn it upside down.
        fScaleY = std::max(fScaleY - SinkPerSec * dt, 0.0f);
        Scale.y = spriteParentTransBaseScale.y * fScaleY;
        visualUpdated = true;
        return false;
    }
    // Once its life is over it fades, from the full alpha it kept while burning.
    bFadingOut = OrdnanceManager::LingeringAreaStep(*this, Pos + colliderOffset, hits, DamagePercent, fBaseDamageToUse,
                                                    dt, fTimeLeft);
    return false;
}

void FireAoE::Appear(bool& visualUpdated) {
    if (fCurvePos < 1.0f) {
        fCurvePos = std::min(Advance(fCurvePos, fCurveTimestep, dt), 1.0f);
        Scale.x = spriteParentTransBaseScale.x * AppearCurveX.Evaluate(fCurvePos);
    }
    fScaleY = Advance(fScaleY, fCurveTimestepY, dt);
    if (fScaleY >= 1.0f) {
        fScaleY = 1.0f;
        bAppearing = false;
    }
    Scale.y = spriteParentTransBaseScale.y * fScaleY;
    visualUpdated = true;
}
