#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A claimed reward's checkmark: it pops up where the reward was, waits, then flies to the target
// and lands with a sound and the caller's callback.
class RewardClaimAnim : public engine::Cloneable<RewardClaimAnim> {
public:
    enum class State : int32_t { None = 0, Appearing = 1, DelayBeforeMove = 2, Moving = 3 };

    float AppearTime = 0.25f;
    engine::AnimationCurve AppearScaleCurve;
    float AlphaFadePerSec = 4.0f;
    float DelayBeforeMove = 0.25f;
    float MovementTime = 0.75f;
    engine::AnimationCurve MoveCurve;
    engine::AnimationCurve MoveScaleCurve;
    engine::ObjRef<engine::RectTransform> ContainerTrans;
    engine::ObjRef<engine::RectTransform> TargetTrans;
    engine::ObjRef<engine::CanvasGroup> ContainerGroup;

    // Starts the pop-up at a world position; the callback runs when the checkmark lands.
    void Init(engine::Vector3 inStartPos, std::function<void()> inOnCompleteCallback);
    // Hides a flying checkmark; the landing callback runs only when asked.
    void Stop(bool bTriggerLandedCallback);

    State CurrentState() const { return curState; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Appearing();
    void Moving();
    void ApplyScale(float s);

    float dt = 0.0f;
    State curState = State::None;
    engine::Vector3 startPos;
    engine::Vector3 posVec;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fAlpha = 0.0f;
    float fDelay = 0.0f;
    std::function<void()> onCompleteCallback;
};
