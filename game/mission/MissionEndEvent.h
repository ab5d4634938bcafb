#pragma once

#include "game/mission/MissionEventBase.h"

// The end of a timeline: on a runner map the finish line comes into view and the mission is won
// once the squad crosses it; on a defense map the defense mission is told no more waves come.
class MissionEndEvent : public MissionEventKind<MissionEndEvent> {
public:
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;
    float GetEventDuration() const override { return 0.0f; }
};
