#pragma once

#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventList.h"

// What the survival and runner kinds share: a mission played along its own timeline of events on
// the mission clock. It is won when the timeline has run out or the clock has passed the
// timeline's length; the event operations go to the timeline.
class TimelineMission : public GameMissionBase {
public:
    void Init() override;
    void ResetObj() override;
    bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) override;
    void SendTutorialTrigger() override { EventList.SendTutorialTrigger(); }
    void EnemyKilled(Hash32 type) override { EventList.EnemyKilled(type); }
    void ClearAllActiveEvents() override { EventList.ClearAllActiveEvents(); }
    void ClearAllSpawningEvents() override { EventList.ClearAllSpawningEvents(); }
    void PauseAllEventsExceptThisOne(const MissionEventBase* event) override {
        EventList.PauseAllEventsExceptThisOne(event);
    }
    void UnpauseAllEvents() override { EventList.UnpauseAllEvents(); }
    bool HasMissionEnded(bool& victory, bool& lossWasTimer) override;
    void CheckForEventsThatStopClock() override { ClockStopped = EventList.CheckForEventsThatStopClock(); }
    float GetSurviveTimeLeft() const override;

    MissionEventList EventList;  // on the mission clock
};
