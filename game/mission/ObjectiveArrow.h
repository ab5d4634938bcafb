#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The HUD arrow that points the player to the current objective's target.
class ObjectiveArrow : public engine::Cloneable<ObjectiveArrow> {
public:
    enum class State : int32_t { Off = 0, FadingIn = 1, Tracking = 2, FadingOut = 3 };

    // Hides the arrow; the mission HUD calls it once when it initialises.
    void AwakeInit() { curState = State::Off; }
    // True fades the arrow in and starts it tracking; false fades it out.
    void SetActive(bool enabled) {
        if (enabled) curState = State::FadingIn;
        else if (curState != State::Off) curState = State::FadingOut;
    }

    State curState = State::Off;
};
