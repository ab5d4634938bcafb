/*
 * Steps a curve position over time and settles what happens at its end. Initialize resets a run,
 * started by enabling or by StartAnimating, and derived animators call UpdateOverTime to advance
 * it. The end goes through InvokeFinished, which runs the callback and, if queued, stops the
 * sibling animators and deactivates the object. Deactivation in the middle of a run also passes
 * through there, so a waiting callback still runs.
 */
#include "game/presentation/UIAnimationBase.h"

// Copies only the designer values. Run state, callback and sibling list start fresh, so a copy
// never reports to the original's listener.
UIAnimationBase::UIAnimationBase(const UIAnimationBase& other)
    : engine::Component(other),
      InitialDelay(other.InitialDelay),
      Speed(other.Speed),
      AnimCurve(other.AnimCurve),
      WhenToStart(other.WhenToStart),
      AnimType(other.AnimType),
      LoopCount(other.LoopCount),
      DelayBeforeReturn(other.DelayBeforeReturn),
      DelayBetweenLoops(other.DelayBetweenLoops),
      DisableAfterAnim(other.DisableAfterAnim) {}

void UIAnimationBase::OnCreate() {
    CreateDone = true;
    allUIAnims.clear();
    for (UIAnimationBase* anim : gameObject()->GetComponents<UIAnimationBase>()) allUIAnims.emplace_back(anim);
}

void UIAnimationBase::OnEnable() {
    if (WhenToStart == StartType::WhenEnabled) Initialize();
}

void UIAnimationBase::OnDisable() {
    if (OnFinished || bDisableAfterAnimQueued) InvokeFinished(true);
}

void UIAnimationBase::StartAnimating(std::function<void()> onFinished) {
    OnFinished = std::move(onFinished);
    // Drops a disable step left from an earlier run; Initialize queues it again if
    // DisableAfterAnim is set.
    bDisableAfterAnimQueued = false;
    Initialize();
}

void UIAnimationBase::Initialize() {
    // StartAnimating may come before Awake, and the sibling list is needed at the end of the run.
    if (!CreateDone) OnCreate();
    CurvePos = 0.0f;
    bPingPongDirectionForward = true;
    bStopAnimating = false;
    bInitialized = true;
    fInitialDelay = InitialDelay;
    fDelayBeforeReturn = 0.0f;
    iLoopCount = 0;
    if (DisableAfterAnim) bDisableAfterAnimQueued = true;
}

bool UIAnimationBase::UpdateOverTime(float dt) {
    if (!bInitialized || bStopAnimating) return false;
    // One running delay uses up the whole frame, and time left over is not carried into the curve.
    for (float* countdown : {&fInitialDelay, &fDelayBeforeReturn, &fDelayBetweenLoops}) {
        if (*countdown > 0.0f) {
            *countdown -= dt;
            return false;
        }
    }
    const bool endless = LoopCount == -1;
    if (AnimType == AnimationType::PingPong) {
        if (bPingPongDirectionForward) {
            CurvePos += Speed * dt;
            if (CurvePos >= 1.0f) {
                CurvePos = 1.0f;
                bPingPongDirectionForward = false;
                fDelayBeforeReturn = DelayBeforeReturn;
            }
            return true;
        }
        CurvePos -= Speed * dt;
        if (CurvePos > 0.0f) return true;
        CurvePos = 0.0f;
        fDelayBetweenLoops = DelayBetweenLoops;
        ++iLoopCount;
        bPingPongDirectionForward = true;
        // A loop is a full way there and back: at Speed 0.5 four seconds without pauses. With
        // LoopCount 2 the first return counts 1 and goes on, the second counts 2 and finishes.
        return endless || iLoopCount < LoopCount ? true : Finish();
    }
    CurvePos += Speed * dt;
    if (CurvePos < 1.0f) return true;
    if (AnimType == AnimationType::Once) {
        CurvePos = 1.0f;
        bStopAnimating = true;
        InvokeFinished(true);
        return false;
    }
    ++iLoopCount;
    if (endless || iLoopCount < LoopCount) {
        CurvePos = 0.0f;
        fDelayBetweenLoops = DelayBetweenLoops;
        return true;
    }
    return Finish();
}

bool UIAnimationBase::Finish() {
    bStopAnimating = true;
    InvokeFinished(false);
    return false;
}

void UIAnimationBase::InvokeFinished(bool clear) {
    // Callback and flag are taken before clearing; the local copy also survives a callback that
    // sets a new OnFinished.
    std::function<void()> callback = OnFinished;
    const bool disable = bDisableAfterAnimQueued;
    if (clear) {
        OnFinished = nullptr;
        bDisableAfterAnimQueued = false;
    }
    engine::ObjRef<UIAnimationBase> self(this);
    if (callback) callback();
    if (disable && self) DisableAfterAnimStep();
}

void UIAnimationBase::DisableAfterAnimStep() {
    // The callbacks run here are cleared first: the deactivation below would otherwise run each
    // of them a second time.
    bDisableAfterAnimQueued = false;
    OnFinished = nullptr;
    // Sibling callbacks may destroy this animator, so the object is held separately and checked
    // before use.
    engine::ObjRef<engine::Object> owner(gameObject());
    // Walks a copy, so a callback that rebuilds the list cannot break the loop. A sibling with its
    // own queued disable step comes back to this animator, finds callback and flag cleared, and
    // the calls end.
    for (const engine::ObjRef<UIAnimationBase>& ref : std::vector<engine::ObjRef<UIAnimationBase>>(allUIAnims)) {
        UIAnimationBase* other = ref.Get();
        if (!other || other == this) continue;
        other->StopAnimating();
        other->InvokeFinished(true);
    }
    if (owner) owner->SetActive(false);
}
