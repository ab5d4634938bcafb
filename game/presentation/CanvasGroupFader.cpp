/*
 * Moves one alpha value between 0 and the final alpha and writes it to the canvas group. The start
 * methods set the rate and one of two mutually exclusive direction flags; Update then advances the
 * alpha until an end is reached and the flag drops.
 */
#include "game/presentation/CanvasGroupFader.h"

#include "engine/loop/Time.h"

void CanvasGroupFader::Awake() {
    if (!IgnoreCreate) {
        fFinalAlpha = 1.0f;
        fAlpha = BeginFadedIn ? 1.0f : 0.0f;
        if (!BeginFadedIn && DisableObjectAfterFadeOut) gameObject()->SetActive(false);
    }
    ApplyAlpha();
}

void CanvasGroupFader::StartFadeIn(float fInFadeTime) {
    if (fAlpha >= fFinalAlpha) return;
    fAlpha = 0.0f;
    // Alpha per second: a final alpha of 0.8 over 0.5 s gives 1.6. A length of 0 or less stores 0
    // and is finished below.
    fFadeTimestep = fInFadeTime > 0.0f ? fFinalAlpha / fInFadeTime : 0.0f;
    bIsFadingIn = true;
    bIsFadingOut = false;
    gameObject()->SetActive(true);
    ApplyAlpha();
    // A fade of no length lands at once: an endless rate would turn into NaN on a frame of 0 s.
    if (fInFadeTime <= 0.0f) {
        fAlpha = fFinalAlpha;
        bIsFadingIn = false;
        ApplyAlpha();
    }
}

void CanvasGroupFader::StartFadeOut(float fInFadeTime, std::function<void(engine::Object*)> inAction) {
    if (fAlpha <= 0.0f) {
        if (inAction) inAction(gameObject());
        return;
    }
    // Replaces the action of an earlier fade-out, even by an empty one.
    fadeOutAction = std::move(inAction);
    fAlpha = fFinalAlpha;
    fFadeTimestep = fInFadeTime > 0.0f ? fFinalAlpha / fInFadeTime : 0.0f;
    bIsFadingOut = true;
    bIsFadingIn = false;
    ApplyAlpha();
    if (fInFadeTime <= 0.0f) FinishFadeOut();
}

// Leaves the direction flags alone, so a running fade continues from the new value.
void CanvasGroupFader::SetFade(float fFadeVal) {
    fAlpha = fFadeVal;
    ApplyAlpha();
    if (fAlpha > 0.0f)
        gameObject()->SetActive(true);
    else if (DisableObjectAfterFadeOut)
        gameObject()->SetActive(false);
}

void CanvasGroupFader::Update() {
    dt = engine::Time::deltaTime;
    if (bIsFadingIn) {
        fAlpha += fFadeTimestep * dt;
        if (fAlpha >= fFinalAlpha) {
            fAlpha = fFinalAlpha;
            bIsFadingIn = false;
        }
        ApplyAlpha();
    } else if (bIsFadingOut) {
        fAlpha -= fFadeTimestep * dt;
        if (fAlpha <= 0.0f)
            FinishFadeOut();
        else
            ApplyAlpha();
    }
}

void CanvasGroupFader::FinishFadeOut() {
    fAlpha = 0.0f;
    bIsFadingOut = false;
    ApplyAlpha();
    if (DisableObjectAfterFadeOut) gameObject()->SetActive(false);
    // The action stays stored: a later fade-out that reaches 0 runs it again.
    if (fadeOutAction) {
        // Called through a copy, since the action may start another fade-out and so replace the
        // stored function while it runs.
        auto action = fadeOutAction;
        action(gameObject());
    }
}

void CanvasGroupFader::ApplyAlpha() {
    if (CanvasGroupToFade) CanvasGroupToFade->alpha = fAlpha;
}
