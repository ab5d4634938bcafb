#pragma once

#include "game/mission/DestinationObjectiveBase.h"

// Reach a destination: the rewards drop on arrival, then the objective's timeline plays (when it
// has one) and the objective ends with it.
class DestObjective : public DestinationObjectiveBase {
protected:
    void NodeReached() override { RewardAtNode(); }
    bool NodeOpened() override;
};
