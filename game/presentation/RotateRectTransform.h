#pragma once

#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UIAnimationBase.h"

// Turns the layout rectangle about z from its start angle by the curve times `RotDistance`
// degrees, at the end of every frame.
class RotateRectTransform : public engine::Cloneable<RotateRectTransform, UIAnimationBase> {
public:
    float RotDistance = 0.0f;
    float StartCurvePos = 0.0f;

    // When started: stops and puts the angles back.
    void StopAndReset();

    engine::ObjRef<engine::RectTransform> rectTransform;
    engine::Vector3 startRot;
    float newRot = 0.0f;
    engine::Vector3 localEulerAngles;

protected:
    void OnCreate() override;
    void Initialize() override;
    void LateUpdate() override;

private:
    void Apply();
};
