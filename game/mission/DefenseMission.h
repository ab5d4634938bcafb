#pragma once

#include "game/mission/TimelineMission.h"

// A defense mission: waves come down on the base the squad stands at. It is lost the moment the
// base's health is gone, and won once the timeline has said no more waves come, the last enemy
// is dead, the last pickup is gone and the scene has played its results. Its timer never ends
// it. It keeps no resume snapshot, so a resumed defense mission starts again.
class DefenseMission : public TimelineMission {
public:
    DefenseMission() { MissionType = GameplayType::Defense; }

    void Init() override;
    bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) override;
    void EndMissionSignal() override { EndMissionSignalled = true; }
    bool HasMissionEnded(bool& victory, bool& lossWasTimer) override;

    // The timeline (EventList) holds the waves and the mission-end event.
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
