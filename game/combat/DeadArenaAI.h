#pragma once

#include "game/combat/ControlBase.h"

// The ghost of an arena member, floating up and fading out.
class DeadArenaAI : public engine::Cloneable<DeadArenaAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }
};
