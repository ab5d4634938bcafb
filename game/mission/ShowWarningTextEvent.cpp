/*
 * Plays a warning on the HUD as a small state machine. Init turns the designer's times into rates,
 * ResetObj shows the warning in its starting look, and FrameUpdate runs one state per call: fading
 * in, pulsing for PulseDuration, then fading out. Only the end of the fade-out makes FrameUpdate
 * return true. Scales and alphas are kept in members and pushed to the HUD after each change.
 */
#include "game/mission/ShowWarningTextEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Mathf.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"
#include "game/presentation/SFXManager.h"

void ShowWarningTextEvent::Init(float duration) {
    (void)duration;
    if (const GameHUD* hud = GameHUD::Instance.Get(); hud && hud->WarningTextLoc) hud->WarningTextLoc->SetKey(WarningMessage);
    // A time of 0 (or less) fades in one step; an infinite step would turn a frame of dt 0 into no
    // number at all and hold the warning for good.
    fAppearTimestep = AppearTime > 0.0f ? 1.0f / AppearTime : std::numeric_limits<float>::max();
    fDisappearTimestep = DisappearTime > 0.0f ? 1.0f / DisappearTime : std::numeric_limits<float>::max();
    bHasWarningSFX = !WarningSFX.empty();
    if (bHasWarningSFX) warningSoundHash = Hash32::Compute(WarningSFX);
}

bool ShowWarningTextEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    fTextAlpha = fIconAlpha = 0.0f;
    fTextScale = TextStartingScale;
    fIconScale = IconStartingScale;
    // The starting values reach the HUD before the warning is enabled, so it does not appear with
    // the look left by an earlier one.
    ApplyToHUD();
    curState = State::FadingIn;
    fTimeLeft = PulseDuration;
    if (GameHUD* hud = GameHUD::Instance.Get()) {
        hud->SetWarningEnabled(true);
        if (hud->MissionObjectiveText) hud->MissionObjectiveText->ShowHideForBoss(false);
    }
    if (MissionManager::CurMission) MissionManager::CurMission->PauseObjectivesForBoss(true);
    if (bHasWarningSFX && SFXManager::Instance) SFXManager::Instance->Play(warningSoundHash);
    return true;
}

bool ShowWarningTextEvent::FrameUpdate(float inDt) {
    StoreDt(inDt);
    switch (curState) {
        case State::FadingIn: FadeIn(); return false;
        case State::Waiting: Pulse(); return false;
        case State::FadingOut: return FadeOut();
    }
    return false;
}

void ShowWarningTextEvent::FadeIn() {
    fLerpPos += fAppearTimestep * dt;
    if (fLerpPos >= 1.0f) {
        curState = State::Waiting;
        // Set to exactly 1, because the last step usually overshoots and the pulse swings around
        // that scale.
        fTextScale = fIconScale = 1.0f;
        fTextAlpha = fIconAlpha = 1.0f;
    } else {
        const float t = std::clamp(fLerpPos, 0.0f, 1.0f);
        fTextAlpha = fIconAlpha = t;
        // Blends from the starting scale to 1: from 3, at t = 0.25, the scale is 3 - 2 * 0.25 =
        // 2.5.
        fTextScale = TextStartingScale + (1.0f - TextStartingScale) * t;
        fIconScale = IconStartingScale + (1.0f - IconStartingScale) * t;
    }
    ApplyToHUD();
}

void ShowWarningTextEvent::Pulse() {
    constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
    fSinPos += PulseSpeedPerSec * dt;
    // Keeps the angle small so that the sine stays precise. One subtraction is enough as long as a
    // frame advances by less than a full turn.
    if (fSinPos > kTwoPi) fSinPos -= kTwoPi;
    fTextScale = 1.0f + PulseSize * std::sin(fSinPos);
    if (GameHUD* hud = GameHUD::Instance.Get()) hud->SetWarningTextScale(fTextScale);
    fTimeLeft -= dt;
    if (fTimeLeft <= 0.0f) {
        curState = State::FadingOut;
        // Remembers where the pulse stopped, so the fade-out starts from that scale without a
        // jump. The icon needs no such value, as the pulse leaves it at 1.
        fTextScaleStart = fTextScale;
        // Both fades use fLerpPos, which is at least 1 after the fade-in; without this the
        // fade-out would end on its first step.
        fLerpPos = 0.0f;
    }
}

bool ShowWarningTextEvent::FadeOut() {
    fLerpPos += fDisappearTimestep * dt;
    if (fLerpPos >= 1.0f) {
        if (GameHUD* hud = GameHUD::Instance.Get()) hud->SetWarningEnabled(false);
        ApplyToHUD();
        return true;
    }
    const float t = std::clamp(fLerpPos, 0.0f, 1.0f);
    fTextAlpha = fIconAlpha = 1.0f - t;
    // From a stored scale of 1.1 towards a TextDisappearScale of 2, halfway gives 1.1 + 0.5 * 0.9
    // = 1.55.
    fTextScale = fTextScaleStart + t * (TextDisappearScale - fTextScaleStart);
    fIconScale = 1.0f + t * (IconDisappearScale - 1.0f);
    ApplyToHUD();
    return false;
}

void ShowWarningTextEvent::ApplyToHUD() const {
    if (GameHUD* hud = GameHUD::Instance.Get()) hud->SetAllWarningTransforms(fIconScale, fTextScale, fIconAlpha, fTextAlpha);
}
