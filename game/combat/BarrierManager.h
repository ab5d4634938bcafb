#pragma once

#include "engine/core/Object.h"

// The barriers and boss walls of a mission.
class BarrierManager : public engine::Cloneable<BarrierManager> {
public:
    virtual void Init() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}
};
