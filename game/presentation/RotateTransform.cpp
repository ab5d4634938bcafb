/*
 * Sets the rotation afresh each frame from one accumulated angle, which wraps at 360, so 365
 * becomes 5.
 */
#include "game/presentation/RotateTransform.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

void RotateTransform::Awake() { rotationTransform = transform(); }

void RotateTransform::LateUpdate() {
    fAngle += RotationSpeed * engine::Time::deltaTime;
    if (fAngle >= 360.0f) fAngle -= 360.0f;
    if (rotationTransform) rotationTransform->SetRotation(engine::Quaternion::AngleAxis(fAngle, vec3Rotation));
}
