/*
 * Drives a modal's scale over time. Init sets the start scale and the speed, Appear and Disappear
 * only raise a flag and rewind the curve, and LateUpdate then does the work frame by frame until
 * it clears the flag. ProcessScaleCurve advances the shared curve position and scale, and SetScale
 * writes the result to the modal.
 */
#include "game/presentation/ModalPresentation.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "game/presentation/ModalBase.h"
#include "game/presentation/ModalManager.h"

namespace {

// Without a modal manager a modal grows and shrinks linearly over the default curve time.
const engine::AnimationCurve& AppearCurve() {
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return ModalManager::Instance ? ModalManager::Instance->ModalAppearCurve : linear;
}

const engine::AnimationCurve& DisappearCurve() {
    // Falls from 1 to 0 while the position still rises, so both directions can step fCurvePos
    // forward.
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return ModalManager::Instance ? ModalManager::Instance->ModalDisappearCurve : linear;
}

float CurveTime() { return ModalManager::Instance ? ModalManager::Instance->CurveTime : ModalManager::kDefaultCurveTime; }

}  // namespace

void ModalPresentation::Init(ModalBase* parentModal) {
    parent = parentModal;
    if (parentModal && parentModal->ModalAppearsInstantly) {
        bAppearing = false;
        bDisappearing = false;
        fScale = 1.0f;
    } else {
        fCurvePos = 0.0f;
        fScale = 0.0f;
    }
    // Fixed here once, so Init has to run before an animation: with the step still 0 the curve
    // position would not move. A curve time of 0.5 s gives 2 per second.
    fTimeStep = 1.0f / CurveTime();
    SetScale(fScale);
}

void ModalPresentation::Appear(bool skipAnimation) {
    if (skipAnimation || (parent && parent->ModalAppearsInstantly)) {
        bAppearing = false;
        bDisappearing = false;
        fScale = 1.0f;
        fCurvePos = 1.0f;
        SetScale(fScale);
        // Runs inside this call, not in a later LateUpdate, so the caller gets the finished notice
        // before Appear returns.
        if (parent) parent->OnAppearFinished();
        return;
    }
    bAppearing = true;
    bDisappearing = false;
    fCurvePos = 0.0f;
}

void ModalPresentation::Disappear() {
    bAppearing = false;
    bDisappearing = true;
    fCurvePos = 0.0f;
}

void ModalPresentation::DisappearInstantly() {
    // Hidden now and freed at the end of the frame: the modal's own close code is still running.
    ModalBase* modal = parent.Get();
    if (!modal) return;
    modal->gameObject()->SetActive(false);
    engine::Destroy(modal->gameObject());
}

void ModalPresentation::SetScale(float scale) {
    ModalBase* modal = parent.Get();
    if (!modal) return;
    engine::Transform* target = modal->ModalContainer ? modal->ModalContainer.Get() : modal->transform();
    target->localScale = engine::Vector3(scale, scale, scale);
}

bool ModalPresentation::ProcessScaleCurve(const engine::AnimationCurve& curve) {
    // Uses the dt that LateUpdate stored just before. The clamp below keeps a long frame from
    // sampling the curve past its end.
    fCurvePos += fTimeStep * dt;
    const bool done = fCurvePos >= 1.0f;
    fCurvePos = std::min(fCurvePos, 1.0f);
    fScale = curve.Evaluate(fCurvePos);
    return done;
}

void ModalPresentation::LateUpdate() {
    if (!bAppearing && !bDisappearing) return;
    dt = engine::Time::deltaTime;
    if (bAppearing) {
        if (ProcessScaleCurve(AppearCurve())) {
            // Lands on full size whatever value the curve ends with. The flag is cleared before
            // the callback, so a Disappear started from there is kept.
            fScale = 1.0f;
            bAppearing = false;
            SetScale(fScale);
            if (ModalBase* modal = parent.Get()) modal->OnAppearFinished();
            return;
        }
        SetScale(fScale);
        return;
    }
    ProcessScaleCurve(DisappearCurve());
    // The end is judged by the scale, not by the curve position. fScale was just overwritten from
    // the curve, so this does not add up over frames: with a step of 2, a dt of 0.1 and the linear
    // curve, the first frame gives 0.8 - 0.2 = 0.6.
    fScale -= fTimeStep * dt;
    if (fScale <= 0.0f) {
        fScale = 0.0f;
        bDisappearing = false;
        SetScale(fScale);
        if (ModalBase* modal = parent.Get()) engine::Destroy(modal->gameObject());
        return;
    }
    SetScale(fScale);
}

void ModalPresentation::RemapReferences(const engine::CloneMap& map) { map.Remap(parent); }
