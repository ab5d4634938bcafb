#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/presentation/UIAnimationBase.h"

// Moves the object's local position from where it started by the curve times `MoveDistance`
// (x and y; z kept), every frame.
class MoveObject : public engine::Cloneable<MoveObject, UIAnimationBase> {
public:
    engine::Vector2 MoveDistance;

    engine::ObjRef<engine::Transform> moveTransform;
    engine::Vector3 startPos;
    engine::Vector2 moveDist;
    engine::Vector3 newPos;

protected:
    void OnCreate() override;
    void Initialize() override;
    void Update() override;
};
