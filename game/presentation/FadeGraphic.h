#pragma once

#include "engine/ui/Canvas.h"
#include "game/presentation/UIAnimationBase.h"

// Fades the object's canvas group along the curve, every frame.
class FadeGraphic : public engine::Cloneable<FadeGraphic, UIAnimationBase> {
public:
    // Stops and puts the group's alpha back to what it was at creation.
    void StopAndReset();

    engine::ObjRef<engine::CanvasGroup> canvasGroup;
    float iStartAlpha = 0.0f;

protected:
    void OnCreate() override;
    void Update() override;
};
