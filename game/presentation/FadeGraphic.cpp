/*
 * Applies the animation curve to a canvas group's alpha.
 */
#include "game/presentation/FadeGraphic.h"

#include "engine/loop/Time.h"

void FadeGraphic::OnCreate() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Read before the base set-up runs, so the alpha kept for StopAndReset is the designer's own.
    if (canvasGroup) iStartAlpha = canvasGroup->alpha;
    UIAnimationBase::OnCreate();
}

void FadeGraphic::Update() {
    if (UpdateOverTime(engine::Time::deltaTime) && canvasGroup) canvasGroup->alpha = CurveValue();
}

void FadeGraphic::StopAndReset() {
    StopAnimating();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = iStartAlpha;
}
