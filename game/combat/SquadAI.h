#pragma once

#include "game/combat/ControlBase.h"

class SquadController;

// A regular-mode follower keeping its slot in the formation. It rests once in its slot and sets
// off again only when the leader has moved away from it.
class SquadAI : public engine::Cloneable<SquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;
    // A new slot does not start a move by itself.
    void SetOffset(engine::Vector2 offset) override {
        offsInSquad = offset;
        activeOffs = offset;
    }

    // The follower is moving to its slot.
    bool HeadForTargetPos = false;
    float fMaxSpeedPerSec = 0.0f;
    // The slot offset from the leader, and the one in use.
    engine::Vector2 offsInSquad;
    engine::Vector2 targetPos;
    engine::Vector2 activeOffs;
    SquadController* squad = nullptr;
};
