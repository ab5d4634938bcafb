/*
 * Adds a curve-driven turn about z to the angles captured in Initialize. LateUpdate writes the
 * angles only when UpdateOverTime reports true, and StopAndReset puts the captured ones back.
 */
#include "game/presentation/RotateRectTransform.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

void RotateRectTransform::OnCreate() {
    rectTransform = GetComponent<engine::RectTransform>();
    UIAnimationBase::OnCreate();
}

void RotateRectTransform::Initialize() {
    UIAnimationBase::Initialize();
    if (!rectTransform) return;
    startRot = rectTransform->transform()->localEulerAngles();
    CurvePos = StartCurvePos;
    Apply();
}

void RotateRectTransform::LateUpdate() {
    if (UpdateOverTime(engine::Time::deltaTime)) Apply();
}

void RotateRectTransform::Apply() {
    if (!rectTransform) return;
    engine::Transform* t = rectTransform->transform();
    // x and y are read back from the transform, so only z is driven. A start of 30, a curve value
    // of 0.5 and a distance of 90 give 75.
    localEulerAngles = t->localEulerAngles();
    newRot = RotDistance != 0.0f ? startRot.z + CurveValue() * RotDistance : startRot.z;
    localEulerAngles.z = newRot;
    t->SetLocalEulerAngles(localEulerAngles);
}

void RotateRectTransform::StopAndReset() {
    if (!bInitialized) return;
    StopAnimating();
    if (rectTransform) rectTransform->transform()->SetLocalEulerAngles(startRot);
}
