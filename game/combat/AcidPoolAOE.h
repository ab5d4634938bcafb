#pragma once

#include "game/combat/OrdnanceBase.h"

// A lingering pool: hurts its circle every frame over its life (`DamagePercent` per second), then
// fades out without harm.
class AcidPoolAOE : public engine::Cloneable<AcidPoolAOE, OrdnanceBase> {
public:
    // Designer data.
    float FadeOutTime = 0.5f;

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    bool FadingOut() const { return bFadingOut; }

private:
    float fTimeLeft = 0.0f;
    bool bFadingOut = false;
    float fAlpha = 1.0f;
    float fFadeTimestep = 2.0f;
    // An enemy owner's attack, kept when the owner is dropped at spawn.
    float fBaseDamageToUse = 0.0f;
    engine::Vector2 colliderOffset;
};
