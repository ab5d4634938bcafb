#pragma once

#include <cstdint>
#include <string>

#include "game/mission/MissionEventList.h"
#include "game/mission/ObjectiveListMission.h"

// A mission against the clock: its objectives must be done before the clock reaches the length
// of its own timeline, which runs on the mission clock beside them. Reaching that length loses
// by the timer; a timeline that runs out first loses as well.
class SurviveObjectiveMission : public ObjectiveListMission {
public:
    // The resume snapshot: the mission clock at the timeline's checkpoint, the objectives'
    // progress and the timeline's checkpoint.
    struct MissionSnapshot {
        float fMissionTime = 0.0f;
        ObjectiveProgress progress;
        int32_t iEventIdx = 0;
        float fEventTime = 0.0f;
    };

    // The timed alert plays only for a mission that starts at the beginning of its clock.
    static constexpr float TimedAlertBefore = 0.1f;

    void Init() override;
    void ResetObj() override;
    bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) override;
    void SendTutorialTrigger() override { EventList.SendTutorialTrigger(); }
    bool ShowTimedMissionAlert() const override { return CurMissionTime < TimedAlertBefore; }
    void EnemyKilled(Hash32 type) override;
    void ClearAllActiveEvents() override { EventList.ClearAllActiveEvents(); }
    void ClearAllSpawningEvents() override { EventList.ClearAllSpawningEvents(); }
    void PauseAllEventsExceptThisOne(const MissionEventBase* event) override;
    void UnpauseAllEvents() override;
    bool HasMissionEnded(bool& victory, bool& lossWasTimer) override;
    // While paused (a boss fight), the next objective does not start.
    void PauseObjectivesForBoss(bool paused) override { bObjectivesPaused = paused; }
    void CheckForEventsThatStopClock() override;
    std::string GetSaveData() const override;
    void ResumeMission(const std::string& json) override;

    static std::string ToJson(const MissionSnapshot& snapshot);
    // False when the text is no snapshot.
    static bool FromJson(const std::string& json, MissionSnapshot& snapshot);

    MissionEventList EventList;  // on the mission clock
    bool bObjectivesPaused = false;

protected:
    void ObjectiveCompleted() override;

private:
    static void ShowObjectiveCount(int32_t count);
};
