#pragma once

#include "game/combat/ControlBase.h"

class SquadController;

// A dead runner member: once its death animation has played it moves to its squad's dead list. A
// member without a ghost animation stays among those taking part.
class DeadRunnerAI : public engine::Cloneable<DeadRunnerAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;

    SquadController* squad = nullptr;
};
