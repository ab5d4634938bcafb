#pragma once

#include "game/combat/ControlBase.h"

// Takes a dead runner member out of the squad once its death has played.
class DeadRunnerAI : public engine::Cloneable<DeadRunnerAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }
};
