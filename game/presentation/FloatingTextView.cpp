/*
 * Steps a pooled number through a rise phase and a fade phase, both driven by the same progress
 * value, fLerpPos, which runs from 0 to 1 in each. PoolCreationInit has to come before the first
 * FrameUpdate, since it derives the step rates and base scale. Init then restarts the cycle at a
 * new spot, and FrameUpdate leaves its results in Pos and ScaleVec.
 */
#include "game/presentation/FloatingTextView.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ShaderProps.h"

void FloatingTextView::PoolCreationInit() {
    PrepareGlyphs();
    fBaseScale = TheTransform->localScale.x;
    // Turns a duration into progress per second: 0.25 s gives 4, so a 0.05 s frame adds 0.2. Both
    // durations must be above zero.
    fAppearingTimeStep = 1.0f / AppearingTime;
    fDisappearingTimeStep = 1.0f / DisappearingTime;
}

void FloatingTextView::Init(engine::Vector2 position, float value, const engine::Color& colour) {
    Pos = position;
    basePos = position;
    SetValue(value, colour);
    bDisappearing = false;
    fLerpPos = 0.0f;
}

void FloatingTextView::SetValue(float value, const engine::Color& colour) {
    const int32_t count = StaticUtils::AbbreviateNumberIntoCharIndexArray(value, charIndices);
    ShowGlyphs(count, &colour);
}

bool FloatingTextView::FrameUpdate(float dt) {
    float scale = 0.0f;
    bool finished = false;
    if (!bDisappearing) {
        fLerpPos += fAppearingTimeStep * dt;
        const bool risen = fLerpPos >= 1.0f;
        if (risen) fLerpPos = 1.0f;
        const float t = std::clamp(fLerpPos, 0.0f, 1.0f);
        Pos = engine::Vector2(basePos.x, basePos.y + MaxOffsetY * t);
        scale = fBaseScale * (StartScale + (EndScale - StartScale) * t);
        if (risen) {
            bDisappearing = true;
            // The fade starts from zero on the next call; this frame still shows the full rise.
            fLerpPos = 0.0f;
        }
    } else {
        fLerpPos += fDisappearingTimeStep * dt;
        finished = fLerpPos >= 1.0f;
        if (finished) fLerpPos = 1.0f;
        scale = fBaseScale * (EndScale + (DisappearingEndScale - EndScale) * fLerpPos);
        for (size_t i = 0; i < activeCharArray.size() && i < activeMatPropBlockArray.size(); ++i) {
            if (!activeCharArray[i]) continue;
            activeMatPropBlockArray[i].SetFloat(ShaderProps::Alpha, 1.0f - fLerpPos);
            activeCharArray[i]->SetPropertyBlock(activeMatPropBlockArray[i]);
        }
    }
    ScaleVec = engine::Vector3(scale, scale, scale);
    return finished;
}
