#pragma once

#include "game/combat/ControlBase.h"

// The runner leader, steered by horizontal drags.
class RunnerPlayerControl : public engine::Cloneable<RunnerPlayerControl, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    float HeightVel = 0.0f;
};
