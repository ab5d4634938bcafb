#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

class GameMissionBase;

// A mission's (or an objective's) timeline: events in chronological order, each with a start
// time and a duration. The list starts each event when its time comes, steps the active ones,
// lets an event stop the mission clock, block the timeline or pause the others, and keeps the
// checkpoint a resumed mission restarts from.
class MissionEventList {
public:
    // Seconds between the automatic checkpoints.
    static constexpr float TimeBetweenAutoCheckpoints = 10.0f;

    struct EventData {
        float EventStartTime = 0.0f;  // seconds of list time
        float EventDuration = 0.0f;
        std::shared_ptr<const MissionEventBase> Event;  // the designer asset
        std::shared_ptr<MissionEventBase> EventInst;    // this play's copy, made at Init
    };

    // Copies every event afresh, and computes the timeline's length and its enemy count.
    void Init(GameMissionBase* mission, bool useMissionClock);
    // Restarts the list at a checkpoint: (0, 0) for a fresh start.
    void ResetObj(float checkpointTime, int32_t checkpointIndex);
    // True when every event was started and none is active any more.
    bool FrameUpdate(float inDt, bool preventIncrementalTimeCheckpoints);

    void EnemyKilled(Hash32 type);
    // Drops the active events without telling them; the blocking and pause flags stay.
    void ClearAllActiveEvents();
    // Drops the active spawning events; the flags stay.
    void ClearAllSpawningEvents();
    void PauseAllEventsExceptThisOne(const MissionEventBase* event);
    void UnpauseAllEvents();
    void SendTutorialTrigger();
    bool CheckForEventsThatStopClock() const;
    void GetCheckpointData(int32_t& eventIndex, float& time, float& timeSinceCheckpoint) const;
    // Checkpoint now: at the next event to start, or (only-set-time) at the last checkpoint event.
    void SetCheckpoint(bool onlySetTime);

    const std::vector<MissionEventBase*>& ActiveEvents() const { return activeEvents; }

    // Designer data.
    std::vector<EventData> Events;

    float TotalDuration = 0.0f;
    int32_t TotalEnemiesCreated = 0;
    float EventListTime = 0.0f;
    int32_t iEventIdx = 0;
    const MissionEventBase* onlyActiveEvent = nullptr;
    bool bPauseOtherEvents = false;
    bool bHaveBlockingEvent = false;
    bool bUseMissionClock = false;
    int32_t iLastCheckpoint = 0;
    float fTimeAtCheckpoint = 0.0f;
    float fSetNextCheckpointAtTime = TimeBetweenAutoCheckpoints;
    GameMissionBase* CurMission = nullptr;
    float dt = 0.0f;

private:
    bool MissionClockStopped() const;
    void StartDueEvents();
    void StartEvent(int32_t index);
    void StepActiveEvents();

    // Event copies owned by `Events`; both lists are sized at Init, so a frame allocates nothing.
    std::vector<MissionEventBase*> activeEvents;
    std::vector<MissionEventBase*> eventsToRemove;
};
