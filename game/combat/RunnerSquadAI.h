#pragma once

#include "game/combat/ControlBase.h"

class SquadController;

// A runner follower catching up with the leader: it climbs at 2 units per second (or sinks at 1)
// until level with the leader, which arms it, and slides sideways into its slot, faster once it
// has reached it.
class RunnerSquadAI : public engine::Cloneable<RunnerSquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;
    void SetOffset(engine::Vector2 offset) override {
        offsInSquad = offset;
        activeOffs = offset;
    }

    // Designer data.
    float HorizLerpSpeed = 9.0f;
    float HorizLerpSpeedOnceCaught = 15.0f;
    float HeightVel = 0.0f;

    engine::Vector2 offsInSquad;
    engine::Vector2 targetPos;
    engine::Vector2 activeOffs;
    SquadController* squad = nullptr;
    bool bLeaderCaughtY = false;
    bool bLeaderCaughtX = false;

private:
    void CatchUpVertically(const PlayableChar& leader, bool& shadowUpdated);
    void Caught();
};
