/*
 * Slides an object along a curve, with Initialize recording the start position that Update offsets
 * each time.
 */
#include "game/presentation/MoveObject.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

void MoveObject::OnCreate() {
    moveTransform = transform();
    UIAnimationBase::OnCreate();
}

void MoveObject::Initialize() {
    // Makes sure moveTransform is set before its position is read below.
    if (!CreateDone) OnCreate();
    startPos = moveTransform->localPosition;
    CurvePos = 0.0f;
    UIAnimationBase::Initialize();
}

void MoveObject::Update() {
    if (!UpdateOverTime(engine::Time::deltaTime) || !moveTransform) return;
    const float v = CurveValue();
    moveDist = {v * MoveDistance.x, v * MoveDistance.y};
    // Built on startPos, not on the current position, so offsets do not pile up.
    newPos = {startPos.x + moveDist.x, startPos.y + moveDist.y, startPos.z};
    moveTransform->localPosition = newPos;
}
