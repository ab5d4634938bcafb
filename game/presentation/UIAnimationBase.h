#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"

// Base of the curve animators of the interface: moves a curve position through 0..1 at `Speed`
// per second, with an initial delay, looping or ping-pong with pauses at the ends, and a finished
// callback. Members apply `AnimCurve` at the position to their target each frame the step says so.
class UIAnimationBase : public engine::Component {
public:
    enum class StartType : int32_t { WhenEnabled = 0, FromScript = 1 };
    enum class AnimationType : int32_t { Loop = 0, PingPong = 1, Once = 2 };

    // Designer values.
    float InitialDelay = 0.0f;
    float Speed = 0.5f;  // curve units per second
    engine::AnimationCurve AnimCurve = engine::AnimationCurve::Default();
    StartType WhenToStart = StartType::WhenEnabled;
    AnimationType AnimType = AnimationType::Loop;
    int32_t LoopCount = -1;  // -1: endless
    float DelayBeforeReturn = 0.0f;
    float DelayBetweenLoops = 0.0f;
    // Deactivates the object when this animator finishes (set on the one that ends first).
    bool DisableAfterAnim = false;
    std::function<void()> OnFinished;

    // Replaces `OnFinished` and starts from the beginning.
    void StartAnimating(std::function<void()> onFinished);
    // Stops stepping; the element keeps its current look.
    void StopAnimating() { bStopAnimating = true; }

    float CurvePos = 0.0f;
    bool CreateDone = false;

    bool IsAnimating() const { return bInitialized && !bStopAnimating; }
    int32_t LoopsDone() const { return iLoopCount; }

protected:
    UIAnimationBase() = default;
    UIAnimationBase(const UIAnimationBase& other);

    virtual void OnCreate();
    virtual void Initialize();
    // Moves the curve on by dt; true when the member should apply the curve this frame.
    bool UpdateOverTime(float dt);
    float CurveValue() const { return AnimCurve.Evaluate(CurvePos); }

    void Awake() override { OnCreate(); }
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::ObjRef<UIAnimationBase>> allUIAnims;
    float fInitialDelay = 0.0f;
    float fDelayBeforeReturn = 0.0f;
    float fDelayBetweenLoops = 0.0f;
    int32_t iLoopCount = 0;
    bool bPingPongDirectionForward = true;
    bool bStopAnimating = false;
    bool bInitialized = false;

private:
    bool Finish();
    // Runs the finished callback and, when queued, the disable step. Cleared first when asked,
    // so a callback that restarts the animator keeps its new callback.
    void InvokeFinished(bool clear);
    void DisableAfterAnimStep();

    // The disable step follows `OnFinished` while queued.
    bool bDisableAfterAnimQueued = false;
};
