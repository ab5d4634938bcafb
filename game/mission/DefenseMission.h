#pragma once

#include <utility>

#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventList.h"

// A defense mission: waves come down on the base the squad stands at. It is lost the moment the
// base's health is gone, and won once the timeline has said no more waves come, the last enemy
// is dead, the last pickup is gone and the scene has played its results. Its timer never ends
// it. It keeps no resume snapshot, so a resumed defense mission starts again.
class DefenseMission : public GameMissionBase {
public:
    DefenseMission() { MissionType = GameplayType::Defense; }

    void Init() override;
    void ResetObj() override;
    bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) override;
    void SendTutorialTrigger() override { EventList.SendTutorialTrigger(); }
    void EndMissionSignal() override { EndMissionSignalled = true; }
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

    // Designer data: the waves and the mission-end event, in chronological order.
    MissionEventList EventList;

    // The timeline has said that no more waves come.
    bool EndMissionSignalled = false;
    bool bResultsStarted = false;
    // The enemy rounds were cleared once after the last enemy died.
    bool bEnemyProjsRemoved = false;

private:
    // After the end signal with no enemy left: clears the enemy rounds once, then starts the
    // results once no pickup is left either.
    void StepTowardResults();
};
