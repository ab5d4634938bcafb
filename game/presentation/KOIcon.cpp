/*
 * Runs one icon's life as a small state machine: pop up, wait, fly, then report arrival.
 * PoolCreationInit must run first, because it works out the curve steps and start scale that Init
 * and LateFrameUpdate use. Init then arms the icon, LateFrameUpdate advances it by the frame time,
 * and ReturnToPoolInit hides it and idles the machine. One curve position from 0 to 1 serves both
 * the pop-up and the flight, so it is zeroed between them.
 */
#include "game/presentation/KOIcon.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ShaderProps.h"

namespace {
// The flight ends in front of the HUD canvas.
constexpr float kFlightDepth = 1.0f;

engine::Vector2 HUDCameraPosition() {
    const GameManager* gm = GameManager::Instance.Get();
    const engine::Camera* hud = gm ? gm->HUDCamera.Get() : nullptr;
    return hud ? engine::Vector2(hud->transform()->position()) : engine::Vector2();
}
}  // namespace

void KOIcon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheImage);
    map.Remap(TheTransform);
}

void KOIcon::PoolCreationInit() {
    if (TheImage) TheImage->SetEnabled(false);
    // CurveSpeed is a duration, so its inverse is curve progress per second: 1.4 s gives about
    // 0.71. Neither time may be zero.
    fCurveTimestep = 1.0f / CurveSpeed;
    fAppearCurveTimestep = 1.0f / AppearTime;
    fStartScale = AppearScaleCurve.Evaluate(0.0f) * ScaleSize;
    if (TheImage) matInst = TheImage->CreateMaterialInstance();
}

void KOIcon::Init(const engine::Vector3& position, const engine::Vector3& target, bool isHomeTeam) {
    Trans()->SetPosition(position);
    SetScale(fStartScale);
    if (TheImage) TheImage->SetEnabled(true);
    startPos = engine::Vector2(position);
    targetPos = engine::Vector2(target);
    IsHomeTeam = isHomeTeam;
    if (matInst) {
        matInst->SetFloat(ShaderProps::SwapRG, isHomeTeam ? 1.0f : 0.0f);
        matInst->SetFloat(ShaderProps::Alpha, 1.0f);
    }
    // A pooled icon comes back with its last flight's curve position; each use pops up afresh.
    fCurvePos = 0.0f;
    curState = State::Appearing;
}

void KOIcon::SetScale(float scale) {
    scaleVec.x = scale;
    scaleVec.y = scale;
    // Depth scale is read back from the transform so that only x and y change.
    scaleVec.z = Trans()->localScale.z;
    Trans()->localScale = scaleVec;
}

bool KOIcon::LateFrameUpdate(float frameDt) {
    dt = frameDt;
    switch (curState) {
        case State::Appearing:
            fCurvePos += fAppearCurveTimestep * dt;
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                curState = State::Delay;
                fDelay = DelayAfterAppear;
            }
            fScaleCurvePos = fCurvePos;
            SetScale(AppearScaleCurve.Evaluate(fScaleCurvePos) * ScaleSize);
            return false;
        case State::Delay:
            fDelay -= dt;
            // Time left over from the wait is not carried on; the flight starts from 0 on the next
            // call.
            if (fDelay <= 0.0f) {
                curState = State::Moving;
                fCurvePos = 0.0f;
            }
            return false;
        case State::Moving: {
            fCurvePos += fCurveTimestep * dt;
            // Arrival returns before the transform is touched, so the icon keeps its last drawn
            // place until ReturnToPoolInit hides it.
            if (fCurvePos >= 1.0f) return true;
            const float t = engine::Mathf::Clamp01(MovementCurve.Evaluate(fCurvePos));
            // The camera position is added anew on each step, so the end point moves with the HUD
            // camera while the start stays fixed.
            const engine::Vector2 end = targetPos + HUDCameraPosition();
            posVec = engine::Vector3(startPos.x + (end.x - startPos.x) * t, startPos.y + (end.y - startPos.y) * t,
                                     kFlightDepth);
            Trans()->SetPosition(posVec);
            SetScale(ScaleCurve.Evaluate(fCurvePos) * ScaleSize);
            if (matInst) matInst->SetFloat(ShaderProps::Alpha, std::min(FadeCurve.Evaluate(fCurvePos), 1.0f));
            return false;
        }
        case State::None:
            break;
    }
    return false;
}

void KOIcon::ReturnToPoolInit() {
    if (TheImage) TheImage->SetEnabled(false);
    curState = State::None;
}
