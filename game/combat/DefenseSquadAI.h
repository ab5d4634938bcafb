#pragma once

#include "game/combat/ControlBase.h"

// A defense member running to its post.
class DefenseSquadAI : public engine::Cloneable<DefenseSquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    // Runs the member to `target`.
    void SetTargetSquadPos(engine::Vector2 target) {
        targetPos = target;
        bRunningToPos = true;
    }

    bool bRunningToPos = false;
    engine::Vector2 targetPos;
};
