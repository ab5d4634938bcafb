#pragma once

#include "game/combat/ControlBase.h"

// A runner member shown on a gate; the gate moves it.
class WaitingOnObject : public engine::Cloneable<WaitingOnObject, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }
};
