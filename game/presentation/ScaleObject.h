#pragma once

#include "game/presentation/UIAnimationBase.h"

// Scales `ObjectToScale` uniformly to the curve value, at the end of every frame.
class ScaleObject : public engine::Cloneable<ScaleObject, UIAnimationBase> {
public:
    engine::ObjRef<engine::Transform> ObjectToScale;

    // Stops and puts the scale back to the curve's start.
    void StopAndReset();

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetScale(float s);
};
