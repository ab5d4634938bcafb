#pragma once

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"

class ModalBase;

// Scales a modal in and out along the modal manager's appear and disappear curves, at the end
// of each frame; a modal that has shrunk away is destroyed.
class ModalPresentation : public engine::Cloneable<ModalPresentation> {
public:
    void Init(ModalBase* parentModal);
    void Appear(bool skipAnimation);
    void Disappear();
    // Hides the modal at once; its object is destroyed at the end of the frame.
    void DisappearInstantly();
    // A uniform local scale on the modal's container, or on the modal itself without one.
    void SetScale(float scale);
    // Advances along the curve and takes its value as the scale; true once the end is reached.
    bool ProcessScaleCurve(const engine::AnimationCurve& curve);

    bool Appearing() const { return bAppearing; }
    bool Disappearing() const { return bDisappearing; }
    float Scale() const { return fScale; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float dt = 0.0f;
    bool bAppearing = false;
    bool bDisappearing = false;
    float fScale = 0.0f;
    float fCurvePos = 0.0f;  // 0..1
    float fTimeStep = 0.0f;  // 1 / the curve time
    engine::ObjRef<ModalBase> parent;
};
