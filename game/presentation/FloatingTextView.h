#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/presentation/SpriteDigitView.h"

// One floating number of the mission: it rises from its spot while growing, then shrinks while
// fading out. Pooled by the in-mission info manager, which steps it and writes its transform.
class FloatingTextView : public engine::Cloneable<FloatingTextView, SpriteDigitView> {
public:
    // Designer values.
    float StartScale = 1.0f;
    float EndScale = 1.25f;
    float MaxOffsetY = 0.25f;  // world units of rise
    float AppearingTime = 0.25f;
    float DisappearingEndScale = 0.75f;
    float DisappearingTime = 0.25f;

    engine::Vector2 Pos;
    engine::Vector3 ScaleVec = engine::Vector3::one;

    // Once, when the pool is made: the glyph sets, the template's scale and the step rates.
    void PoolCreationInit();
    void Init(engine::Vector2 position, float value, const engine::Color& colour);
    void SetValue(float value, const engine::Color& colour);
    // One step; true once the number has faded out.
    bool FrameUpdate(float dt);

    bool IsDisappearing() const { return bDisappearing; }

private:
    float fBaseScale = 1.0f;
    engine::Vector2 basePos;
    bool bDisappearing = false;
    float fAppearingTimeStep = 0.0f;
    float fDisappearingTimeStep = 0.0f;
    float fLerpPos = 0.0f;
};
