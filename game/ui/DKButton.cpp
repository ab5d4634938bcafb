/*
 * Pointer events drive a small state machine, and TransitionState turns each new state into a
 * look: a scale animation, a tint or a sprite. The events only set state and start flags; Update
 * then advances the hold timer, follows Interactable, and moves the running fade and scale
 * animation. Press and release share one curve position, so a single one of them runs at a time. A
 * button in auto-play mode leaves this path: touches are dropped and Update steps nothing but a
 * fake press.
 */
#include "game/ui/DKButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/SFXManager.h"

namespace {

using engine::Keyframe;

// Zero counts as positive, so the result is never 0 and ApplyScale cannot flatten an axis through
// it.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

const engine::AnimationCurve& DKButton::PressedCurve() {
    static const engine::AnimationCurve curve({Keyframe{0.0f, 1.0f, -0.069f, -0.069f}, Keyframe{1.0f, 0.94f, 0.0f, 0.0f}});
    return curve;
}

const engine::AnimationCurve& DKButton::ReleasedCurve() {
    static const engine::AnimationCurve curve({Keyframe{0.0f, 0.94f, 0.308f, 0.308f},
                                               Keyframe{0.65f, 1.05f, -0.005f, -0.005f},
                                               Keyframe{1.0f, 1.0f, -0.323f, -0.323f}});
    return curve;
}

void DKButton::Awake() {
    // Emptied first, since a copy may arrive with a list that RemapReferences has already filled
    // in.
    allTargetGraphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        allTargetGraphics.emplace_back(g);
    const engine::Vector3 scale = transform()->localScale;
    // The size alone: a mirrored button keeps its mirroring through `buttonDirection`.
    startingScale = std::fabs(scale.x);
    // ApplyScale multiplies these signs by the one size taken from x: a scale of (-2, 2, 2) gives
    // size 2 and direction (-1, 1, 1).
    buttonDirection = {Sign(scale.x), Sign(scale.y), Sign(scale.z)};
    if (allTargetGraphics.empty())
        engine::Log::Error("No graphics associated with this button ({0})", gameObject()->name);
    // The speeds are durations in seconds, so the steps are curve lengths per second: 1 / 0.1 = 10
    // for the press, 1 / 0.15 = about 6.67 for the release.
    fPressedStep = 1.0f / PressedSpeed;
    fReleasedStep = 1.0f / ReleasedSpeed;
}

void DKButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TargetGraphic);
    for (auto& label : TextComponents) map.Remap(label);
    for (auto& g : allTargetGraphics) map.Remap(g);
}

// The callback is reached through the scale animation, so this needs the AnimateScale transition.
// A second call before the end replaces the waiting callback. The state stays Pressed after the
// bounce; OnDisable puts it back to Normal.
void DKButton::FakePress(std::function<void()> onComplete) {
    fakePressComplete = std::move(onComplete);
    TransitionState(ButtonState::Pressed);
    bIsAutoplayButton = true;
    bFakePress = true;
}

// ---- states ----

void DKButton::TransitionState(ButtonState state, bool instant) {
    // Kept before it is overwritten: the release bounce depends on the state the button comes
    // from.
    const ButtonState previous = buttonState;
    buttonState = state;
    switch (Transition) {
        case TransitionType::AnimateScale: TransitionAnimateScale(state, previous, instant); break;
        case TransitionType::ColorTint: {
            // Indexed by the number of the state, so the order must stay Normal, Pressed, Held,
            // Disabled, as in ButtonState.
            const engine::Color colors[] = {NormalColor, PressedColor, HeldColor, DisabledColor};
            TintTo(colors[static_cast<int>(state)], instant);
            break;
        }
        case TransitionType::SpriteSwap: {
            // Same order as the states here too; an empty sprite is passed on as it is.
            const engine::SpritePtr sprites[] = {NormalSprite, PressedSprite, HeldSprite, DisabledSprite};
            SetSprite(sprites[static_cast<int>(state)]);
            break;
        }
        case TransitionType::None: break;
    }
}

void DKButton::TransitionAnimateScale(ButtonState state, ButtonState previous, bool instant) {
    // Press and release both read this position, so a new state starts its curve from the
    // beginning. A release in mid-press therefore starts at the curve's 94 %, not at the size
    // reached so far.
    fCurvePos = 0.0f;
    switch (state) {
        case ButtonState::Pressed: {
            const engine::Vector3 scale = transform()->localScale;
            // Read again at each press, so that a mirroring changed since Awake survives the
            // animation.
            buttonDirection = {Sign(scale.x), Sign(scale.y), Sign(scale.z)};
            if (DisabledState == DisabledType::SpriteAndMaterialSwap && Toggle) ApplyButtonInfo(AltEnabledButtonInfo);
            bPressedAnimating = true;
            bReleasedAnimating = false;
            break;
        }
        // Keeps the pressed look; the press animation has normally ended long before the hold time
        // is up.
        case ButtonState::Held: break;
        case ButtonState::Normal:
            if (DisabledState == DisabledType::SpriteAndMaterialSwap) ApplyButtonInfo(EnabledButtonInfo);
            // The tint target serves as the memory of the disabled look. This way back fades the
            // colour and leaves out the release bounce.
            if (DisabledState == DisabledType::ColorTint && targetColor == DisabledColor) {
                TintTo(NormalColor, instant);  // back from Disabled
                break;
            }
            // When Click asks for Normal again after OnPointerUp, the previous state is already
            // Normal: the flags stay as they are and the running bounce restarts from position
            // zero.
            if (previous == ButtonState::Pressed || previous == ButtonState::Held) {
                bReleasedAnimating = true;
                bPressedAnimating = false;
            }
            break;
        case ButtonState::Disabled:
            if (DisabledState == DisabledType::SpriteAndMaterialSwap) ApplyButtonInfo(DisabledButtonInfo);
            if (DisabledState == DisabledType::ColorTint) TintTo(DisabledColor, instant);
            break;
    }
}

void DKButton::TintTo(const engine::Color& color, bool instant) {
    targetColor = color;
    if (instant) {
        // Stops a fade under way, which would otherwise paint over this colour at the next frame
        // step.
        bStartFade = false;
        SetAllColors(targetColor);
    } else {
        StartFade();
    }
}

void DKButton::StartFade() {
    bStartFade = true;
    fElapsedFadeTime = 0.0f;
    // The first graphic's colour stands for all of them, so graphics of differing colours jump to
    // one shared colour as the fade begins.
    engine::Graphic* first = allTargetGraphics.empty() ? nullptr : allTargetGraphics.front().Get();
    tempColor = first ? first->tintColor : engine::Color::white;
    // A zero duration lands at the next frame step.
    const float duration = FadeDuration > 0.0f ? FadeDuration : 1.0f;
    // Steps are per second: alpha from 1 to 0.5 over 0.1 s gives -5, which a frame of 0.02 s turns
    // into -0.1.
    fRedStep = (targetColor.r - tempColor.r) / duration;
    fGreenStep = (targetColor.g - tempColor.g) / duration;
    fBlueStep = (targetColor.b - tempColor.b) / duration;
    fAlphaStep = (targetColor.a - tempColor.a) / duration;
}

void DKButton::SetAllColors(const engine::Color& color) {
    for (const auto& g : allTargetGraphics)
        if (g) g->tintColor = color;
}

void DKButton::ApplyButtonInfo(const ButtonInfo& info) {
    // The sprite is written even when the info has none, so an info in use needs its sprite set.
    SetSprite(info.ButtonSprite);
    for (const auto& label : TextComponents) {
        if (!label) continue;
        label->color = info.FontColor;
        label->fontMaterial = info.FontMaterial;
    }
}

void DKButton::SetSprite(const engine::SpritePtr& sprite) {
    if (TargetGraphic) TargetGraphic->sprite = sprite;
}

// ---- pointer events ----

void DKButton::OnPointerDown(engine::PointerEventData& data) {
    // A disabled button drops the down and up events, but a click still gets through to Click,
    // which reports it as a touch while disabled.
    if (buttonState == ButtonState::Disabled || bIsAutoplayButton) return;
    InternalOnTouchDown.Invoke();
    fTimeHeld = 0.0f;
    bHeldTriggered = false;
    bBeingHeld = true;
    onTouchDownPos = data.position;
    bExitTriggered = false;
    if (OnTouchDownSound != CommonAudio::CommonAudioEnums::NoAudio && SFXManager::Instance)
        SFXManager::Instance->Play(OnTouchDownSound);
    TransitionState(ButtonState::Pressed);
}

void DKButton::OnPointerEnter(engine::PointerEventData&) {
    if (buttonState == ButtonState::Disabled || bIsAutoplayButton) return;
    // A press does not set this itself: without an enter event before it, OnPointerUp reports a
    // cancel.
    bIsOverButton = true;
}

void DKButton::OnPointerExit(engine::PointerEventData& data) {
    if (buttonState == ButtonState::Disabled || bIsAutoplayButton) return;
    if (!bBeingHeld && !Toggle) return;
    // Both sides are squared, so the limit is about 3.16 pixels: a slide of (2, 2) gives 8 and
    // still counts, (3, 1) gives 10 and does not.
    if ((data.position - onTouchDownPos).sqrMagnitude() < iButtonExitTolerance) {
        bExitTriggered = true;  // the button moved from under a finger that hardly moved
    } else {
        bIsOverButton = false;
    }
}

void DKButton::OnPointerUp(engine::PointerEventData& data) {
    if (buttonState == ButtonState::Disabled || bIsAutoplayButton) return;
    // Raised before the state changes, and it does not end the handling: the button still has to
    // leave its pressed look below.
    if (!bIsOverButton) InternalOnTouchCancel.Invoke();
    bBeingHeld = false;
    if (bExitTriggered) {
        bExitTriggered = false;
        // Measured again from the touch-down point, because the finger may have moved on after the
        // exit. The tap is delivered from here.
        if ((data.position - onTouchDownPos).sqrMagnitude() < iButtonExitTolerance) Click();
        return;
    }
    // A toggle keeps its look at this point; Click decides whether it stays down.
    if (!Toggle) TransitionState(ButtonState::Normal);
}

void DKButton::OnPointerClick(engine::PointerEventData&) {
    if (bIsAutoplayButton) return;
    Click();
}

void DKButton::Click() {
    if (buttonState == ButtonState::Disabled) {
        InternalOnTouchUpWhileDisabled.Invoke();
        return;
    }
    // Listeners run before the state changes. One that clears Interactable takes effect in the
    // next Update, which moves the button to Disabled.
    InternalOnTouchUp.Invoke();
    // A toggle alternates: the first tap leaves it Pressed with the flag set, the second returns
    // it to Normal. A plain button goes to Normal every time.
    if (!Toggle || bIsToggleAndPressed) {
        TransitionState(ButtonState::Normal);
        bIsToggleAndPressed = false;
    } else {
        TransitionState(ButtonState::Pressed);
        bIsToggleAndPressed = true;
    }
}

// ---- frame step ----

void DKButton::Update() {
    const float dt = engine::Time::deltaTime;
    if (bIsAutoplayButton) {
        if (bFakePress) StepFakePress(dt);
        return;
    }
    if (!Toggle && bBeingHeld) StepHold(dt);
    // Interactable is a plain field that others write, so it is compared with the state each
    // frame. Until this runs, the pointer handlers still go by the old state.
    if (Interactable && buttonState == ButtonState::Disabled) {
        TransitionState(ButtonState::Normal);
    } else if (!Interactable && buttonState != ButtonState::Disabled) {
        TransitionState(ButtonState::Disabled);
    }
    // After the state check, so a fade started by it takes its first step in the same frame.
    if (bStartFade) StepFade(dt);
    StepAnimations(dt);
}

void DKButton::StepFakePress(float dt) {
    // Runs press and release back to back with no finger involved. At 0.04 s a frame the press
    // reaches 0.4, 0.8 and ends on the third frame; the release then ends on the fourth frame
    // after that.
    if (bPressedAnimating) {
        fCurvePos += dt * fPressedStep;
        if (fCurvePos >= 1.0f) {
            ApplyScale(PressedCurve().Evaluate(1.0f));
            bPressedAnimating = false;
            bReleasedAnimating = true;
            fCurvePos = 0.0f;
        } else {
            ApplyScale(PressedCurve().Evaluate(fCurvePos));
        }
    } else if (bReleasedAnimating) {
        fCurvePos += dt * fReleasedStep;
        if (fCurvePos >= 1.0f) {
            // The flag and the scale are settled before the callback runs, so a press started
            // inside it is not undone here.
            bReleasedAnimating = false;
            ResetScale();
            // Taken first: the callback may start another press.
            auto complete = std::move(fakePressComplete);
            fakePressComplete = nullptr;
            if (complete) complete();
        } else {
            ApplyScale(ReleasedCurve().Evaluate(fCurvePos));
        }
    }
}

void DKButton::StepHold(float dt) {
    fTimeHeld += dt;
    // These callbacks go on after the held event for as long as the hold lasts; the percentage
    // then stays at 100. At 0.2 s of 0.5 s it is 40.
    if (OnTouchHeldEveryFrame) OnTouchHeldEveryFrame();
    if (OnTouchHeldEveryFrameWithButton) OnTouchHeldEveryFrameWithButton(this);
    if (OnTouchHeldEveryFrameWithPercentTillHeldEvent)
        OnTouchHeldEveryFrameWithPercentTillHeldEvent(std::clamp(fTimeHeld / fHoldTime * 100.0f, 0.0f, 100.0f));
    // The flag limits the held event to one per touch; OnPointerDown clears it.
    if (bHeldTriggered || fTimeHeld < fHoldTime) return;
    bHeldTriggered = true;
    InternalOnTouchHeld.Invoke();
    if (ReturnToNormalStateOnHeldTriggered) {
        TransitionState(ButtonState::Normal);
        // The finger may still be down, and this is what stops the per-frame hold callbacks.
        bBeingHeld = false;
    } else {
        TransitionState(ButtonState::Held);
    }
}

void DKButton::StepFade(float dt) {
    fElapsedFadeTime += dt;
    if (fElapsedFadeTime >= FadeDuration) {
        bStartFade = false;
        // Sets the exact target, so rounding in the added steps leaves no trace.
        SetAllColors(targetColor);
        return;
    }
    tempColor = {tempColor.r + fRedStep * dt, tempColor.g + fGreenStep * dt, tempColor.b + fBlueStep * dt,
                 tempColor.a + fAlphaStep * dt};
    SetAllColors(tempColor);
}

void DKButton::StepAnimations(float dt) {
    if (bPressedAnimating) {
        // Capped at 1 so the last frame lands on the curve's end. A finished press stays at 94 %
        // until a state change starts the release.
        fCurvePos = std::min(fCurvePos + dt * fPressedStep, 1.0f);
        ApplyScale(PressedCurve().Evaluate(fCurvePos));
        if (fCurvePos >= 1.0f) bPressedAnimating = false;
    } else if (bReleasedAnimating) {
        fCurvePos = std::min(fCurvePos + dt * fReleasedStep, 1.0f);
        ApplyScale(ReleasedCurve().Evaluate(fCurvePos));
        if (fCurvePos >= 1.0f) bReleasedAnimating = false;
    }
}

void DKButton::ApplyScale(float curveValue) {
    const float s = curveValue * startingScale;
    // With a starting size of 2, a curve value of 0.94 and a mirrored x, the x scale becomes
    // -1.88.
    transform()->localScale = {buttonDirection.x * s, buttonDirection.y * s, buttonDirection.z * s};
}

// ---- enable and disable ----

void DKButton::OnEnable() {
    if (!Interactable && buttonState != ButtonState::Disabled) {
        // Instant, so the button appears already disabled instead of fading as it comes up.
        TransitionState(ButtonState::Disabled, true);
        return;
    }
    if (Interactable && buttonState == ButtonState::Normal && Transition == TransitionType::AnimateScale) {
        bPressedAnimating = bReleasedAnimating = false;
        fCurvePos = 0.0f;
        ResetScale();
    }
    const bool tinted = Transition == TransitionType::ColorTint ||
                        (Transition == TransitionType::AnimateScale && DisabledState == DisabledType::ColorTint);
    if (tinted) {
        // A fade left from before would overwrite the colour chosen below.
        bStartFade = false;
        if (!Interactable) {
            targetColor = DisabledColor;
        } else if (Transition == TransitionType::ColorTint && buttonState == ButtonState::Normal) {
            targetColor = NormalColor;
        } else {
            // White leaves the graphics untinted; under AnimateScale this is the enabled colour,
            // and NormalColor is not used here.
            targetColor = engine::Color::white;
        }
        SetAllColors(targetColor);
    }
    if (Transition == TransitionType::AnimateScale && DisabledState == DisabledType::SpriteAndMaterialSwap)
        ApplyButtonInfo(Interactable ? EnabledButtonInfo : DisabledButtonInfo);
    bIsAutoplayButton = false;
    bFakePress = false;
}

void DKButton::OnDisable() {
    // A press cut short is undone without raising up or cancel, and a fake press broken off here
    // does not call back.
    if (buttonState != ButtonState::Pressed && buttonState != ButtonState::Held) return;
    // Set directly, since TransitionState would start a release bounce or a fade.
    buttonState = ButtonState::Normal;
    bBeingHeld = false;
    bPressedAnimating = bReleasedAnimating = false;
    bStartFade = false;
    if (Transition == TransitionType::AnimateScale) ResetScale();
    if (Transition == TransitionType::SpriteSwap) SetSprite(NormalSprite);
    targetColor = Transition == TransitionType::ColorTint ? NormalColor : engine::Color::white;
    SetAllColors(targetColor);
}
