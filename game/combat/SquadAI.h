#pragma once

#include "game/combat/ControlBase.h"

// A regular-mode follower keeping its slot in the formation.
class SquadAI : public engine::Cloneable<SquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    void SetOffset(engine::Vector2 offset) override { offsInSquad = offset; }

    // The follower is moving to its slot.
    bool HeadForTargetPos = false;
    engine::Vector2 offsInSquad;
};
