#pragma once

#include "game/combat/ControlBase.h"

// A runner member shown on a gate; the gate moves it, and nothing collides with it meanwhile.
class WaitingOnObject : public engine::Cloneable<WaitingOnObject, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
};
