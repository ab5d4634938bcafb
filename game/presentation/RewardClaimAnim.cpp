/*
 * Moves a checkmark through a small state machine: it scales and fades in, waits, flies to the
 * target and ends hidden in None. Appearing and moving share one curve position that runs from 0
 * to 1, so each phase sets the position and its step when it begins. Init may be called in any
 * state, as it resets the state, the curve position and the alpha.
 */
#include "game/presentation/RewardClaimAnim.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "game/presentation/SFXManager.h"

namespace {

void PlayCommon(CommonAudio::CommonAudioEnums id) {
    if (SFXManager::Instance) SFXManager::Instance->Play(id);
}

}  // namespace

void RewardClaimAnim::Init(engine::Vector3 inStartPos, std::function<void()> inOnCompleteCallback) {
    onCompleteCallback = std::move(inOnCompleteCallback);
    startPos = inStartPos;
    curState = State::Appearing;
    fCurvePos = 0.0f;
    // The step is curve progress per second: 0.25 s to appear gives 4, so a frame of 0.05 s
    // advances the curve by 0.2.
    fCurveTimestep = 1.0f / AppearTime;
    fAlpha = 0.0f;
    if (ContainerGroup) ContainerGroup->alpha = fAlpha;
    ApplyScale(AppearScaleCurve.Evaluate(0.0f));
    if (ContainerTrans) ContainerTrans->transform()->SetPosition(startPos);
    gameObject()->SetActive(true);
    PlayCommon(CommonAudio::CommonAudioEnums::CheckmarkLaunch);
}

void RewardClaimAnim::Stop(bool bTriggerLandedCallback) {
    curState = State::None;
    // An object that is already hidden ends here, so a Stop after landing doesn't run the callback
    // a second time.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (bTriggerLandedCallback && onCompleteCallback) onCompleteCallback();
}

void RewardClaimAnim::Update() {
    dt = engine::Time::deltaTime;
    switch (curState) {
        case State::Appearing: Appearing(); break;
        case State::DelayBeforeMove:
            fDelay -= dt;
            if (fDelay <= 0.0f) {
                curState = State::Moving;
                fCurvePos = 0.0f;
                fCurveTimestep = 1.0f / MovementTime;
            }
            break;
        case State::Moving: Moving(); break;
        case State::None: break;
    }
}

void RewardClaimAnim::Appearing() {
    // The fade advances only in this state, so it reaches full opacity only if the rate times
    // AppearTime is at least 1; the defaults give 4 * 0.25 = 1.
    fAlpha = std::min(1.0f, fAlpha + AlphaFadePerSec * dt);
    if (ContainerGroup) ContainerGroup->alpha = fAlpha;
    fCurvePos += fCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        fCurvePos = 1.0f;
        curState = State::DelayBeforeMove;
        fDelay = DelayBeforeMove;
    }
    ApplyScale(AppearScaleCurve.Evaluate(fCurvePos));
}

void RewardClaimAnim::Moving() {
    fCurvePos = std::min(1.0f, fCurvePos + fCurveTimestep * dt);
    const float t = engine::Mathf::Clamp01(MoveCurve.Evaluate(fCurvePos));
    // Read anew each frame, so a target that moves is followed. Without a target the checkmark
    // stays at its start x and y; z is set to 1 in both cases.
    const engine::Vector3 target = TargetTrans ? TargetTrans->transform()->position() : startPos;
    posVec = {startPos.x + (target.x - startPos.x) * t, startPos.y + (target.y - startPos.y) * t, 1.0f};
    if (ContainerTrans) ContainerTrans->transform()->SetPosition(posVec);
    ApplyScale(MoveScaleCurve.Evaluate(fCurvePos));
    if (fCurvePos < 1.0f) return;
    // The state is cleared and the object hidden before the callback, so a callback that calls
    // Init starts a new run that nothing here undoes.
    curState = State::None;
    gameObject()->SetActive(false);
    if (onCompleteCallback) onCompleteCallback();
    PlayCommon(CommonAudio::CommonAudioEnums::CheckmarkLand);
}

void RewardClaimAnim::ApplyScale(float s) {
    scaleVec.x = s;
    scaleVec.y = s;
    if (ContainerTrans) ContainerTrans->transform()->localScale = scaleVec;
}

void RewardClaimAnim::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ContainerTrans);
    map.Remap(TargetTrans);
    map.Remap(ContainerGroup);
}
