#pragma once

#include <cstdint>
#include <string>

#include "game/mission/MissionEventBase.h"

// The boss warning of the HUD: its icon and text zoom in and fade in, the text pulses for a
// while, then both blow up and fade out. It hides the objective banner and pauses the
// objectives; the boss fight that follows resumes them.
class ShowWarningTextEvent : public MissionEventKind<ShowWarningTextEvent> {
public:
    enum class State : int32_t { FadingIn = 0, Waiting = 1, FadingOut = 2 };

    // Sets the HUD warning's text (the one initialised last sets it for every warning).
    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;

    // Designer values: times in seconds, the pulse speed in radians per second.
    float AppearTime = 0.15f;
    float DisappearTime = 0.1f;
    float IconStartingScale = 4.0f;
    float TextStartingScale = 0.1f;
    float IconDisappearScale = 4.0f;
    float TextDisappearScale = 2.0f;
    float PulseSpeedPerSec = 30.0f;
    float PulseDuration = 3.0f;
    float PulseSize = 0.05f;
    std::string WarningMessage = "Boss Incoming";  // text key
    std::string WarningSFX;                         // sound name; empty for none

    State curState = State::FadingIn;
    float fTextAlpha = 0.0f;
    float fIconAlpha = 0.0f;
    float fTextScale = 1.0f;
    float fIconScale = 1.0f;
    float fAppearTimestep = 0.0f;
    float fDisappearTimestep = 0.0f;
    float fLerpPos = 0.0f;
    float fSinPos = 0.0f;
    float fTimeLeft = 0.0f;
    float fTextScaleStart = 0.0f;
    bool bHasWarningSFX = false;
    Hash32 warningSoundHash;

private:
    void FadeIn();
    void Pulse();
    bool FadeOut();
    void ApplyToHUD() const;
};
