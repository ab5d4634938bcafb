#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

// The HUD banner that announces a mission against the clock: it shrinks in from large while
// fading in, pulses for a while, then grows and fades away. The scene manager does not step the
// mission while it is active.
class TimedMissionAlert : public engine::Cloneable<TimedMissionAlert> {
public:
    enum class TimedMissionState : int32_t { None = 0, InitialDelay = 1, Appearing = 2, Pause = 3, Disappearing = 4 };

    // Designer values and references.
    float TimedMissionAppearSpeed = 0.25f;     // seconds to appear
    float TimedMissionDisappearSpeed = 0.2f;   // seconds to disappear
    float TimedMissionDelay = 1.0f;            // seconds shown between the two
    float PulseSpeedPerSec = 30.0f;            // radians per second
    float PulseSize = 0.05f;
    float TimedMissionMaxScale = 4.0f;
    engine::Transform* TimedMissionTransform = nullptr;
    engine::CanvasGroup* TimedMissionCanvasGroup = nullptr;

    bool Active = false;

    // Shows the alert.
    virtual void Init();
    // Called by the scene manager at the end of every frame while `Active`.
    virtual void LateFrameUpdate(float inDt);

    TimedMissionState curState = TimedMissionState::None;
    float fLerpPos = 0.0f;
    float fAppearTimestep = 0.0f;
    float fDisappearTimestep = 0.0f;
    float fDelay = 0.0f;
    float fSinPos = 0.0f;
    float fScale = 1.0f;
    float dt = 0.0f;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetAlpha(float alpha);
    void SetScale(float scale);
    void SetShown(bool shown);
};
