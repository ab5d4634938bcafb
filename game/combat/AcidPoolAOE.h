#pragma once

#include <memory>

#include "game/combat/OrdnanceBase.h"
#include "game/presentation/VFXData.h"

class AnimBase;

// A lingering pool: hurts its circle every frame over its life (`DamagePercent` per second), then
// fades out without harm.
class AcidPoolAOE : public engine::Cloneable<AcidPoolAOE, OrdnanceBase> {
public:
    // Designer data.
    float FadeOutTime = 0.5f;
    // Played once where the pool lands (optional).
    VFXData ExplosionVFX;
    // The pool's own animation on its main renderer; each pooled copy plays its own.
    std::shared_ptr<AnimBase> PoolAnim;

    void PoolCreationInit() override;
    void ReturnToPoolInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    bool FadingOut() const { return bFadingOut; }

private:
    void StopPoolAnim();

    bool bHasExplosionVFX = false;
    float fTimeLeft = 0.0f;
    bool bFadingOut = false;
    float fAlpha = 1.0f;
    float fFadeTimestep = 2.0f;
    // An enemy owner's attack, kept when the owner is dropped at spawn.
    float fBaseDamageToUse = 0.0f;
    engine::Vector2 colliderOffset;
};
