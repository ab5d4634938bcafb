/*
 * Works out a scale factor from the screen size and writes it to the canvas on the same object,
 * overwriting whatever that canvas held.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || Screen::width <= 0 || Screen::height <= 0)
        return 1.0f;
    // Blend in log space so that halving one side and doubling the other cancel out.
    const float w = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // With an 800x600 reference and a 1600x300 screen, w is 1 and h is -1, so a match of 0.5 gives
    // 2^0, which is 1.
    return std::exp2(w + (h - w) * t);
}

void CanvasScaler::Apply() {
    if (Canvas* c = GetComponent<Canvas>()) {
        c->scaleFactor = ComputeScaleFactor();
        // Places the canvas at once, so its transform matches the new factor without waiting for
        // its own LateUpdate.
        c->PlaceRoot();
    }
}

}  // namespace engine
