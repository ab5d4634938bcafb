#pragma once

#include <cstdint>
#include <string>

#include "game/mission/MissionObjectiveBase.h"

class DestinationNode;

// What the two destination objectives share: each takes the next destination of the map, shows
// it with the banner and the arrow, and counts as reached once the whole leader circle stands
// inside the node's circle. The kinds differ in when they reward and when their timeline plays.
class DestinationObjectiveBase : public MissionObjectiveBase {
public:
    void ResetObj() override;
    bool FrameUpdate(float inDt) override;
    void GetSaveData(StandardSaveData& data) const override;
    void Resume(const StandardSaveData& data) override;

    DestinationNode* node = nullptr;
    int32_t iNodeIdx = 0;  // the node's position in the map's order
    std::string objText;   // the banner text, "#" replaced by the node's description

protected:
    // The leader has just reached the node.
    virtual void NodeReached() {}
    // The node has opened and the timeline is not running yet; true completes the objective.
    virtual bool NodeOpened() = 0;
    // The timeline has finished; the objective completes.
    virtual void EventsFinished() {}

    void StartEvents();
    void RewardAtNode() const;

private:
    // Shows the node, the banner with the arrow and the timer display.
    void ShowTarget(bool alreadyDocked);
};
