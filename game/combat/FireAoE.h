#pragma once

#include "engine/curves/AnimationCurve.h"
#include "game/combat/OrdnanceBase.h"

// A spreading fire: grows in (its width along a curve, its height linearly), hurts its circle
// every frame over its life (`DamagePercent` per second, also while growing), then fades out and
// sinks without harm.
class FireAoE : public engine::Cloneable<FireAoE, OrdnanceBase> {
public:
    // Designer data.
    float FadeOutTime = 0.25f;
    // The width over the growth, 0..1 of the base width.
    engine::AnimationCurve AppearCurveX;
    float AppearTimeX = 0.2f;
    float AppearTimeY = 0.5f;

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    bool Appearing() const { return bAppearing; }
    bool FadingOut() const { return bFadingOut; }

private:
    // The height of a fire starting to grow, of its base height.
    static constexpr float StartScaleY = 0.2f;
    // How fast a fading fire sinks, of its base height per second.
    static constexpr float SinkPerSec = 3.0f;

    void Appear(bool& visualUpdated);

    float fTimeLeft = 0.0f;
    bool bFadingOut = false;
    float fAlpha = 1.0f;
    float fFadeTimestep = 4.0f;
    // An enemy owner's attack, kept when the owner is dropped at spawn.
    float fBaseDamageToUse = 0.0f;
    bool bAppearing = false;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 5.0f;
    float fCurveTimestepY = 2.0f;
    float fScaleY = StartScaleY;
    engine::Vector2 colliderOffset;
};
