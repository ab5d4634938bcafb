/*
 * Moves one pooled shot to the right each step and reports when it is finished. The pool calls
 * PoolCreationInit once, which caches the renderer's material and the fade rate, then Init for
 * every flight, then FrameUpdate until it returns true. Init picks a kind index, and sprite,
 * scale, speed and rotation are all looked up through it. PosX holds the authoritative x and is
 * copied to the transform.
 */
#include "game/ui/BattlefieldProjectile.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/ShaderProps.h"

namespace {

constexpr float kFullTurn = 360.0f;

}  // namespace

void BattlefieldProjectile::RemapReferences(const engine::CloneMap& map) { map.Remap(TheRenderer); }

void BattlefieldProjectile::PoolCreationInit(const engine::Vector3& screenEdge) {
    if (TheRenderer) matInstance = TheRenderer->material();
    // The alpha a shot writes at its first spawn needs room, taken now rather than in a frame.
    if (matInstance) matInstance->Reserve();
    // Alpha lost per second: a FadeOutTime of 0.25 gives 4. Zero or less gives 0, which
    // FrameUpdate reads as no fade.
    fAlphaTimestep = FadeOutTime > 0.0f ? 1.0f / FadeOutTime : 0.0f;
    ScreenEdge = screenEdge;
}

void BattlefieldProjectile::Init(const engine::Vector3& position, int32_t sortingOrder) {
    engine::Transform* t = transform();
    t->localRotation = engine::Quaternion::identity;
    fAngle = 0.0f;
    // The kind must be chosen before the KindValue calls below, since they index by it. Where a
    // list is too short, the shot gets a null sprite, scale 1, speed 0 or no rotation.
    iProjIdx = engine::Random::Range(0, static_cast<int32_t>(ProjectileSprites.size()));
    if (TheRenderer) {
        TheRenderer->sprite = KindValue(ProjectileSprites, engine::SpritePtr());
        TheRenderer->sortingOrder = sortingOrder;
    }
    const float scale = KindValue(ProjectileScale, 1.0f);
    t->localScale = engine::Vector3(scale, scale, scale);
    t->SetPosition(position);
    PosX = position.x;
    FadingOut = false;
    fDistTraveled = 0.0f;
    fAlpha = 1.0f;
    // The material still carries the alpha of the previous flight's fade, so a reused shot has to
    // write 1 back.
    if (matInstance) matInstance->SetFloat(ShaderProps::Alpha, fAlpha);
}

void BattlefieldProjectile::SetShown(bool shown) {
    if (TheRenderer) TheRenderer->SetEnabled(shown);
}

bool BattlefieldProjectile::FrameUpdate(float inDt) {
    dt = inDt;
    const float step = KindValue(ProjectileSpeedPerSec, 0.0f) * dt;
    PosX += step;
    // Returns before the transform is written, so the object stays at its last position inside the
    // edge.
    if (PosX > ScreenEdge.x) return true;
    if (FadingOut) {
        // A fade time of 0 or less ends the shot at once.
        fAlpha = fAlphaTimestep > 0.0f ? fAlpha - dt * fAlphaTimestep : 0.0f;
        if (fAlpha <= 0.0f) return true;
        if (matInstance) matInstance->SetFloat(ShaderProps::Alpha, fAlpha);
    } else {
        fDistTraveled += step;
        // The fade begins with the next step, and the shot keeps flying at full speed during it.
        if (fDistTraveled > MaxDistance) FadingOut = true;
    }
    engine::Transform* t = transform();
    engine::Vector3 position = t->position();
    position.x = PosX;
    t->SetPosition(position);
    if (KindValue(ProjectileRotates, false)) {
        // The angle is kept in 0 up to 360. From 0, a step of 0.1 s turns it by -60, which wraps
        // to 300.
        fAngle += kSpinDegreesPerSec * dt;
        while (fAngle < 0.0f) fAngle += kFullTurn;
        while (fAngle >= kFullTurn) fAngle -= kFullTurn;
        t->localRotation = engine::Quaternion::Euler(0.0f, 0.0f, fAngle);
    }
    return false;
}
