/*
 * Drives a shader-filled bar through a property block and animates its scale after a pulse. Pulse
 * enables the component, and Update disables it again once the scale is back at 1. Init stores the
 * maximum before it sets the value, because SetVal divides by it.
 */
#include "game/presentation/ProgressBarInGame.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kPulseDownScale = 0.35f;
constexpr float kPulseUpScale = 1.75f;
constexpr float kSettleSpeed = 2.0f;  // scale per second back towards 1

}  // namespace

void ProgressBarInGame::Awake() {
    gameObject()->SetActive(false);
    // Starts from the renderer's own block, so that writing the fill amount later keeps the other
    // properties in it.
    if (BarRenderer) BarRenderer->GetPropertyBlock(block);
    TheTransform = transform();
    baseScale = TheTransform->localScale;
    SetEnabled(false);
}

void ProgressBarInGame::Init(float startValue, float maxValue) {
    fBarMax = maxValue;
    SetVal(startValue);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void ProgressBarInGame::SetVal(float value) {
    // A bar without a maximum shows empty rather than dividing by zero.
    const float fill = fBarMax != 0.0f ? std::clamp(value / fBarMax, 0.0f, 1.0f) : 0.0f;
    block.SetFloat("_FillAmount", fill);
    if (BarRenderer) BarRenderer->SetPropertyBlock(block);
}

void ProgressBarInGame::SetMaterial(const engine::MaterialPtr& material) {
    if (!BarRenderer) return;
    BarRenderer->sharedMaterial = material;
    BarRenderer->GetPropertyBlock(block);
}

void ProgressBarInGame::ShowHide(bool show) {
    if (BarRenderer && BarRenderer->enabled() != show) BarRenderer->SetEnabled(show);
}

void ProgressBarInGame::Pulse(bool down) {
    fScale = down ? kPulseDownScale : kPulseUpScale;
    SetEnabled(true);
}

void ProgressBarInGame::Update() {
    dt = engine::Time::deltaTime;
    // Clamping at 1 from either side makes the exact comparison below work. A down pulse settles
    // in 0.65 / 2 = 0.325 s, an up pulse in 0.75 / 2 = 0.375 s.
    if (fScale < 1.0f) {
        fScale += kSettleSpeed * dt;
        if (fScale >= 1.0f) fScale = 1.0f;
    } else {
        fScale -= kSettleSpeed * dt;
        if (fScale <= 1.0f) fScale = 1.0f;
    }
    if (fScale == 1.0f) SetEnabled(false);
    scaleVec = baseScale * fScale;
    TheTransform->localScale = scaleVec;
}
