#pragma once

#include "engine/core/Object.h"

// The HUD banner that announces a mission against the clock; the mission waits while it shows.
class TimedMissionAlert : public engine::Cloneable<TimedMissionAlert> {
public:
    bool Active = false;

    // Shows the alert.
    virtual void Init() { Active = true; }
    virtual void LateFrameUpdate(float dt) { (void)dt; }
};
