#pragma once

#include "game/mission/DestinationObjectiveBase.h"

// Reach a destination and then survive what it starts: the timeline plays once the node has
// opened, and the completion message and rewards come when it is over.
class ChallengeObjective : public DestinationObjectiveBase {
protected:
    bool NodeOpened() override {
        StartEvents();
        return false;
    }
    void EventsFinished() override {
        ShowCompleteMessage();
        RewardAtNode();
    }
};
