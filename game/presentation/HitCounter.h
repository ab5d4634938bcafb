#pragma once

#include "engine/core/Vector2.h"
#include "game/presentation/SpriteDigitView.h"

// The number over a runner destructible: how many hits it still takes. Before the first hit a
// large count is rounded up to a friendly step; a hit bumps the counter, which shrinks back.
class HitCounter : public engine::Cloneable<HitCounter, SpriteDigitView> {
public:
    // Designer values.
    float ScaleWhenHit = 1.25f;
    float ScaleReductionSpeed = 2.0f;  // scale per second

    // Once, when the destructible's pool is made.
    void PoolCreationInit();
    // At each spawn.
    void Init(float health);
    // After a hit.
    void UpdateVal(float health);
    void FrameUpdate(float dt);
    void SetValue(float health);

    float Scale() const { return fScale; }

private:
    int32_t iCurNumChars = -1;
    bool bHasTakenFirstHit = false;
    float fConversionFromHealthToHits = 10.0f;  // health per displayed hit
    engine::Vector2 baseScale = engine::Vector2::one;
    engine::Vector2 scaleVec = engine::Vector2::one;
    float fScale = 1.0f;
};
