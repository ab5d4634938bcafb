#pragma once

#include "game/combat/ControlBase.h"

// A runner follower catching up with the leader.
class RunnerSquadAI : public engine::Cloneable<RunnerSquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    void SetOffset(engine::Vector2 offset) override { offsInSquad = offset; }

    float HeightVel = 0.0f;
    engine::Vector2 offsInSquad;
};
