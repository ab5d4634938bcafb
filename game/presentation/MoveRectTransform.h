#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UIAnimationBase.h"

// Moves the layout rectangle's anchored position from where it started by the curve times
// `MoveDistance`, at the end of every frame; an axis with no distance is left alone.
class MoveRectTransform : public engine::Cloneable<MoveRectTransform, UIAnimationBase> {
public:
    engine::Vector2 MoveDistance;
    float StartCurvePos = 0.0f;

    // When started: stops and puts the rectangle back where it started.
    void StopAndReset();

    engine::ObjRef<engine::RectTransform> rectTransform;
    engine::Vector2 startPos;
    engine::Vector2 moveDist;
    engine::Vector2 newPos;

protected:
    void OnCreate() override;
    void Initialize() override;
    void LateUpdate() override;

private:
    void Apply();
};
