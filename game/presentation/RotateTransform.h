#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

// Spins the object endlessly about an axis at a constant rate, at the end of every frame.
class RotateTransform : public engine::Cloneable<RotateTransform> {
public:
    float RotationSpeed = 0.0f;  // degrees per second
    engine::Vector3 vec3Rotation{0.0f, 0.0f, 1.0f};

    engine::ObjRef<engine::Transform> rotationTransform;
    float fAngle = 0.0f;

protected:
    void Awake() override;
    void LateUpdate() override;
};
