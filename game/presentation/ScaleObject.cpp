/*
 * Applies the animation curve's value as a uniform scale: the curve's start on creation and on
 * reset, then a new value in each frame where UpdateOverTime returns true. Without a target,
 * SetScale does nothing.
 */
#include "game/presentation/ScaleObject.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

void ScaleObject::OnCreate() {
    SetScale(AnimCurve.Evaluate(0.0f));
    UIAnimationBase::OnCreate();
}

void ScaleObject::LateUpdate() {
    if (UpdateOverTime(engine::Time::deltaTime)) SetScale(CurveValue());
}

void ScaleObject::StopAndReset() {
    StopAnimating();
    SetScale(AnimCurve.Evaluate(0.0f));
}

void ScaleObject::SetScale(float s) {
    if (ObjectToScale) ObjectToScale->localScale = {s, s, s};
}

void ScaleObject::RemapReferences(const engine::CloneMap& map) { map.Remap(ObjectToScale); }
