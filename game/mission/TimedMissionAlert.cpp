/*
 * Plays the banner as a small state machine stepped once per frame: Init starts it appearing, then
 * it pauses with a pulse, disappears and clears Active. fLerpPos runs from 0 to 1 in both fades,
 * and fDelay counts down the waits. The canvas group and transform may be null; the state still
 * advances, so Active is cleared all the same.
 */
#include "game/mission/TimedMissionAlert.h"

#include <cmath>
#include <numbers>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"

void TimedMissionAlert::Init() {
    fLerpPos = 0.0f;
    Active = true;
    // The designer values are durations, so their inverse is progress per second: 0.25 seconds
    // gives a step of 4.
    fAppearTimestep = 1.0f / TimedMissionAppearSpeed;
    fDisappearTimestep = 1.0f / TimedMissionDisappearSpeed;
    curState = TimedMissionState::Appearing;
    SetAlpha(0.0f);
    SetScale(TimedMissionMaxScale);
    SetShown(true);
}

void TimedMissionAlert::LateFrameUpdate(float inDt) {
    dt = inDt;
    // The "not below 1" tests also end a phase whose time is zero (an infinite step).
    switch (curState) {
        case TimedMissionState::InitialDelay:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = TimedMissionState::Appearing;
            break;
        case TimedMissionState::Appearing: {
            fLerpPos += dt * fAppearTimestep;
            if (!(fLerpPos < 1.0f)) {
                curState = TimedMissionState::Pause;
                fDelay = TimedMissionDelay;
                // Pins the end of the phase to exactly 1. With a zero duration and a zero dt the
                // sum is not a number, and this keeps it out of the alpha and scale.
                fLerpPos = 1.0f;
            }
            const float t = engine::Mathf::Clamp01(fLerpPos);
            SetAlpha(t);
            // Goes from the maximum scale down to 1: with a maximum of 4, halfway gives 4 - 3 *
            // 0.5 = 2.5.
            SetScale(TimedMissionMaxScale + (1.0f - TimedMissionMaxScale) * t);
            break;
        }
        case TimedMissionState::Pause:
            fDelay -= dt;
            if (fDelay <= 0.0f) {
                curState = TimedMissionState::Disappearing;
                fLerpPos = 0.0f;
            }
            // The frame that ends the pause still pulses once, which leaves in fScale the size the
            // next phase starts from.
            fSinPos += PulseSpeedPerSec * dt;
            if (fSinPos > 2.0f * std::numbers::pi_v<float>) fSinPos -= 2.0f * std::numbers::pi_v<float>;
            fScale = 1.0f + PulseSize * std::sin(fSinPos);
            SetScale(fScale);
            break;
        case TimedMissionState::Disappearing: {
            fLerpPos += dt * fDisappearTimestep;
            if (!(fLerpPos < 1.0f)) {
                SetShown(false);
                Active = false;
                curState = TimedMissionState::None;
                // Leaves before the alpha and scale are set, as the banner is already hidden.
                break;
            }
            const float t = engine::Mathf::Clamp01(fLerpPos);
            SetAlpha(1.0f - t);
            // Growing from the last pulse size rather than from 1 avoids a visible jump.
            SetScale(fScale + (TimedMissionMaxScale - fScale) * t);
            break;
        }
        case TimedMissionState::None:
            break;
    }
}

void TimedMissionAlert::SetAlpha(float alpha) {
    if (TimedMissionCanvasGroup) TimedMissionCanvasGroup->alpha = alpha;
}

void TimedMissionAlert::SetScale(float scale) {
    if (TimedMissionTransform) TimedMissionTransform->localScale = engine::Vector3(scale, scale, scale);
}

void TimedMissionAlert::SetShown(bool shown) {
    if (TimedMissionTransform) TimedMissionTransform->gameObject()->SetActive(shown);
}

void TimedMissionAlert::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TimedMissionTransform);
    map.Remap(TimedMissionCanvasGroup);
}
