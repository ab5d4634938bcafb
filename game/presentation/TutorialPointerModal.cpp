/*
 * Shows one tutorial pointer and passes a tap on it along the chain. An Init overload stores a
 * fixed spot or a function that yields one, then Update moves the tap target there and pulses the
 * finger. ButtonPushed runs the callback, hands the remaining pointers to the modal manager and
 * closes this one. UI input is switched off by a tap and on again when a pointer has finished
 * appearing.
 */
#include "game/presentation/TutorialPointerModal.h"

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/App.h"
#include "game/presentation/SFXManager.h"

namespace {
void SetUIInput(bool enabled) {
    if (App::Instance && App::Instance->UIEventSystem) App::Instance->UIEventSystem->SetEnabled(enabled);
}
}  // namespace

void TutorialPointerModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(ButtonLocation);
    map.Remap(Finger);
}

void TutorialPointerModal::InitCommon(std::function<void()> inCallback, bool flipped,
                                      std::vector<ModalManager::TutorialModalParams> inNextModals) {
    if (Finger) Finger->transform()->localScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    nextModals = std::move(inNextModals);
    callback = std::move(inCallback);
    // Until an Init overload has run this step is zero, so the pulse stands still.
    fCurveTimestep = ScaleCurveSpeed;
    // A negative x scale mirrors the finger; Update multiplies it into the pulse.
    fScaleXMod = flipped ? -1.0f : 1.0f;
}

void TutorialPointerModal::Init(float x, float y, float /*z*/, std::function<void()> inCallback, bool flipped,
                                std::vector<ModalManager::TutorialModalParams> inNextModals) {
    // The caller's z is ignored, so a fixed spot lies at the same depth as one read from getPos.
    setPos = engine::Vector3(x, y, kPointerDepth);
    InitCommon(std::move(inCallback), flipped, std::move(inNextModals));
}

void TutorialPointerModal::Init(ModalManager::TutorialModalParams::GetPosFunction inGetPos,
                                std::function<void()> inCallback, bool flipped,
                                std::vector<ModalManager::TutorialModalParams> inNextModals, bool inFollow) {
    getPos = std::move(inGetPos);
    follow = inFollow;
    InitCommon(std::move(inCallback), flipped, std::move(inNextModals));
}

void TutorialPointerModal::ShowFinger() {
    if (Finger && !Finger->gameObject()->activeSelf()) Finger->gameObject()->SetActive(true);
}

void TutorialPointerModal::Update() {
    dt = engine::Time::deltaTime;
    if (!LocationSet) {
        if (getPos) {
            setPos = getPos();
            setPos.z = kPointerDepth;
        }
        // When following, the flag stays false, so getPos is read again on the next frame.
        if (!follow) LocationSet = true;
        if (ButtonLocation) ButtonLocation->transform()->SetPosition(setPos);
        ShowFinger();
    }
    fCurvePos += dt * fCurveTimestep;
    // Subtracting instead of resetting keeps the overshoot and so the rhythm: 0.98 plus a step of
    // 0.04 gives 1.02 and continues at 0.02.
    if (fCurvePos >= 1.0f) fCurvePos -= 1.0f;
    const float scale = ScaleCurve.Evaluate(fCurvePos);
    if (Finger) Finger->transform()->localScale = engine::Vector3(scale * fScaleXMod, scale, scale);
    ShowFinger();
}

void TutorialPointerModal::OnAppearFinished() {
    ModalBase::OnAppearFinished();
    // Gives back the input that the tap on the preceding pointer took away.
    SetUIInput(true);
}

void TutorialPointerModal::ButtonPushed() {
    if (SFXManager::Instance) SFXManager::Instance->Play(TouchSound);
    // No other control takes the tap until the next pointer has appeared.
    SetUIInput(false);
    if (callback) callback();
    if (ModalManager* modals = ModalManager::Instance.Get(); modals && !nextModals.empty()) {
        // Stays lowered until the chain's owner restores it.
        modals->DelayAfterClosingModalBeforeNextSpawns = kChainDelay;
        modals->SpawnPointerModal(std::move(nextModals));
        // A moved-from vector has no guaranteed content; clearing it makes sure another tap cannot
        // spawn the chain again.
        nextModals.clear();
    }
    // Comes last because closing destroys the modal, and the steps above still read its members.
    OnClose();
}
