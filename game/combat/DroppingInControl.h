#pragma once

#include "game/combat/ControlBase.h"

// A member dropping into the squad from the sky.
class DroppingInControl : public engine::Cloneable<DroppingInControl, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }
};
