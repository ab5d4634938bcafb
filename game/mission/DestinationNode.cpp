/*
 * Hides a map marker until it becomes a target, then fades and scales it away after arrival. Init
 * must come first, since it captures the circle, base scale and fade rate that the other methods
 * use. Activate shows the marker without starting per-frame work; Open enables Update, which moves
 * along both curves until Deactivate hides the marker and disables updates again.
 */
#include "game/mission/DestinationNode.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

void DestinationNode::Init() {
    if (ObjectiveArea) {
        Radius = ObjectiveArea->radius();
        const engine::Vector3 at = transform()->position();
        Pos = engine::Vector2(at.x, at.y) + ObjectiveArea->offset();
        ObjectiveArea->gameObject()->SetActive(false);
    } else {
        const engine::Vector3 at = transform()->position();
        Pos = engine::Vector2(at.x, at.y);
    }
    if (TheRenderer) {
        TheRenderer->SetEnabled(false);
        // Only x is read, because ApplyLook writes one uniform scale to all three axes.
        fBaseScale = TheRenderer->transform()->localScale.x;
    }
    // Curve progress per second: a FadeOutTime of 0.25 gives 4, so a 0.05 s frame advances the
    // curve by 0.2. The zero fallback avoids a division by zero and makes Update finish at once.
    fCurveTimestep = FadeOutTime > 0.0f ? 1.0f / FadeOutTime : 0.0f;
    SetEnabled(false);
    block = engine::MaterialPropertyBlock();
    if (OpenAnim) {
        OpenAnim = OpenAnim->Instantiate();
        OpenAnim->InstantiateInit();
    }
    Deactivate();
}

void DestinationNode::Activate() {
    if (!TheRenderer) return;
    TheRenderer->SetEnabled(true);
    if (OpenAnim && !OpenAnim->Frames.empty()) TheRenderer->sprite = OpenAnim->Frames.front();
    ApplyLook(1.0f, fBaseScale);
}

void DestinationNode::Open() {
    if (OpenAnim && TheRenderer) OpenAnim->Play(TheRenderer, true);
    SetEnabled(true);
    fCurvePos = 0.0f;
}

// Looks at the animation alone, so callers do not wait for the fade curve.
bool DestinationNode::FinishedOpening() const { return !OpenAnim || !OpenAnim->IsPlaying; }

void DestinationNode::Deactivate() {
    if (TheRenderer) TheRenderer->SetEnabled(false);
    SetEnabled(false);
}

void DestinationNode::Update() {
    dt = engine::Time::deltaTime;
    fCurvePos += dt * fCurveTimestep;
    // A fade-out time of 0 or less has no curve to play: the marker goes at once.
    if (fCurvePos >= 1.0f || fCurveTimestep <= 0.0f) {
        Deactivate();
        return;
    }
    const float alpha = std::min(FadeOutCurve.Evaluate(fCurvePos), 1.0f);
    // The clamp keeps the size between the base scale and MaxScale: with 1.0 and 1.25, a curve
    // value of 0.5 gives 1.125.
    ApplyLook(alpha, fBaseScale + std::clamp(ScaleCurve.Evaluate(fCurvePos), 0.0f, 1.0f) * (MaxScale - fBaseScale));
}

void DestinationNode::ApplyLook(float alpha, float scale) {
    if (!TheRenderer) return;
    TheRenderer->transform()->localScale = engine::Vector3(scale, scale, scale);
    block.SetFloat(ShaderProps::Alpha, alpha);
    TheRenderer->SetPropertyBlock(block);
}

void DestinationNode::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheRenderer);
    map.Remap(ObjectiveArea);
}
