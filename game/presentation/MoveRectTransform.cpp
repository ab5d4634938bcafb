/*
 * Animates a layout rectangle's anchored position: Initialize records the start, and LateUpdate
 * and Initialize share Apply to place it.
 */
#include "game/presentation/MoveRectTransform.h"

#include "engine/loop/Time.h"

void MoveRectTransform::OnCreate() {
    UIAnimationBase::OnCreate();
    rectTransform = GetComponent<engine::RectTransform>();
}

void MoveRectTransform::Initialize() {
    UIAnimationBase::Initialize();
    if (!rectTransform) return;
    startPos = rectTransform->anchoredPosition();
    CurvePos = StartCurvePos;
    // Places the rectangle at its starting curve value now instead of at the first animated frame.
    Apply();
}

void MoveRectTransform::LateUpdate() {
    if (UpdateOverTime(engine::Time::deltaTime)) Apply();
}

void MoveRectTransform::Apply() {
    if (!rectTransform) return;
    const float v = CurveValue();
    const engine::Vector2 current = rectTransform->anchoredPosition();
    moveDist = {v * MoveDistance.x, v * MoveDistance.y};
    // From start (10, 5) with distance (100, 0) and curve value 0.5, x becomes 60 and y keeps its
    // current value.
    newPos.x = MoveDistance.x != 0.0f ? startPos.x + moveDist.x : current.x;
    newPos.y = MoveDistance.y != 0.0f ? startPos.y + moveDist.y : current.y;
    rectTransform->SetAnchoredPosition(newPos);
}

void MoveRectTransform::StopAndReset() {
    // Before Initialize, startPos holds no recorded place to return to.
    if (!bInitialized) return;
    StopAnimating();
    if (rectTransform) rectTransform->SetAnchoredPosition(startPos);
}
