#include "game/ui/BattlefieldCoin.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/PatrolUI.h"

void BattlefieldCoin::RemapReferences(const engine::CloneMap& map) { map.Remap(TheRenderer); }

void BattlefieldCoin::PoolCreationInit() { fCurveTimestep = TimeToChest > 0.0f ? 1.0f / TimeToChest : 0.0f; }

void BattlefieldCoin::Init(const engine::Vector3& start, const engine::Vector3& target, PatrolUI* inPanel) {
    engine::Transform* t = transform();
    t->SetPosition(start);
    t->localScale = engine::Vector3::one;
    startPos = start;
    targetPos = target;
    panel = inPanel;
    fCurvePos = 0.0f;
    // The normalise rule gives the zero vector for a start on the target.
    dirVec = (target - start).normalized();
    // The left axis of a look along the direction with the screen's normal as up.
    perpVec = engine::Vector3(dirVec.y, -dirVec.x, 0.0f);
    fArcSize = engine::Random::Range(ArcVariation.x, ArcVariation.y);
}

void BattlefieldCoin::SetShown(bool shown) {
    if (TheRenderer) TheRenderer->SetEnabled(shown);
}

bool BattlefieldCoin::FrameUpdate(float inDt) {
    // A time to chest of 0 or less lands the coin on its first step.
    fCurvePos = fCurveTimestep > 0.0f ? fCurvePos + inDt * fCurveTimestep : 1.0f;
    if (fCurvePos >= 1.0f) {
        if (panel) panel->CoinLandedInChest();
        return true;
    }
    engine::Transform* t = transform();
    const float scale = ScaleCurve.Evaluate(fCurvePos);
    t->localScale = engine::Vector3(scale, scale, scale);
    t->SetPosition(engine::Vector3::LerpUnclamped(startPos, targetPos, fCurvePos) +
                   perpVec * (ArcCurve.Evaluate(fCurvePos) * fArcSize));
    return false;
}
