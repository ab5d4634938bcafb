/*
 * Plays a timeline of events against its own clock or the mission's. Init makes runtime copies,
 * ResetObj sets the starting time and index, and each FrameUpdate starts due entries, records
 * timed checkpoints and steps the active events. The active list holds plain pointers to copies
 * owned by the entries, so ResetObj must follow a repeated Init before the next step. Stopped
 * clocks, blocking events and pauses all hold back new starts.
 */
#include "game/mission/MissionEventList.h"

#include <algorithm>

#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/WaitForTutorialTrigger.h"

void MissionEventList::Init(GameMissionBase* mission, bool useMissionClock) {
    CurMission = mission;
    bUseMissionClock = useMissionClock;
    EventListTime = 0.0f;
    TotalEnemiesCreated = 0;
    TotalDuration = 0.0f;
    float latestEnd = 0.0f;
    for (auto& entry : Events) {
        // Stepping changes an event's state, so a copy is played and the designer's values stay as
        // they were.
        entry.EventInst = entry.Event ? std::shared_ptr<MissionEventBase>(entry.Event->Copy()) : nullptr;
        if (!entry.EventInst) continue;
        entry.EventInst->Init(entry.EventDuration);
        const float end = entry.EventStartTime + entry.EventInst->GetEventDuration();
        // a clearing event ends the timeline even when an event before it would end later
        if (end > latestEnd || entry.EventInst->ClearsOtherEvents()) {
            TotalDuration = end;
            latestEnd = end;
        }
        TotalEnemiesCreated += entry.EventInst->NumEnemiesGenerated();
    }
    iLastCheckpoint = 0;
    fTimeAtCheckpoint = 0.0f;
    fSetNextCheckpointAtTime = TimeBetweenAutoCheckpoints;
    activeEvents.reserve(Events.size());
    eventsToRemove.reserve(Events.size());
}

// The copies from Init are reused; each one is set up again by its own ResetObj when its entry
// starts.
void MissionEventList::ResetObj(float checkpointTime, int32_t checkpointIndex) {
    activeEvents.clear();
    bPauseOtherEvents = false;
    bHaveBlockingEvent = false;
    EventListTime = checkpointTime;
    fSetNextCheckpointAtTime = checkpointTime + TimeBetweenAutoCheckpoints;
    iEventIdx = checkpointIndex;
}

bool MissionEventList::MissionClockStopped() const { return CurMission && CurMission->ClockStopped; }

bool MissionEventList::FrameUpdate(float inDt, bool preventIncrementalTimeCheckpoints) {
    dt = inDt;
    // A blocking event freezes the list's own clock, but on the mission clock time keeps following
    // the mission and just the starts are held back.
    if (bUseMissionClock) {
        if (CurMission) EventListTime = CurMission->CurMissionTime;
    } else if (!MissionClockStopped() && !bHaveBlockingEvent) {
        EventListTime += dt;
    }

    StartDueEvents();

    // This moves the checkpoint's time but not its index. The next one is counted from the actual
    // time: with a spacing of 30, a checkpoint taken at 31.2 puts the next at 61.2.
    if (!preventIncrementalTimeCheckpoints && EventListTime >= fSetNextCheckpointAtTime) {
        fTimeAtCheckpoint = EventListTime;
        fSetNextCheckpointAtTime = EventListTime + TimeBetweenAutoCheckpoints;
    }

    // Stepping comes after starting, so an event that has just become active gets its first step
    // in the same frame.
    StepActiveEvents();

    if (activeEvents.empty()) {
        if (CurMission) CurMission->ClockStopped = false;
        return iEventIdx >= static_cast<int32_t>(Events.size());
    }
    if (CurMission) CurMission->CheckForEventsThatStopClock();
    return false;
}

void MissionEventList::StartDueEvents() {
    const auto count = static_cast<int32_t>(Events.size());
    // The conditions are tested again after each start, since that event may stop the clock, block
    // or pause the rest. Entries must be sorted by start time: an early one placed behind a later
    // one waits for it.
    while (!MissionClockStopped() && !bHaveBlockingEvent && !bPauseOtherEvents && iEventIdx < count &&
           Events[static_cast<size_t>(iEventIdx)].EventStartTime <= EventListTime) {
        StartEvent(iEventIdx);
        ++iEventIdx;
    }
}

void MissionEventList::StartEvent(int32_t index) {
    const auto& entry = Events[static_cast<size_t>(index)];
    AnalyticsWrapper(AnalyticsStrings::MissionEventStarting)
        .AddParameters(AnalyticsStrings::CampaignAttribute,
                       SessionData::CampaignData ? SessionData::CampaignData->CampIndex() : 0)
        .AddParameters(AnalyticsStrings::MissionAttribute, SessionData::Int("MissionKey"))
        .AddParameters(AnalyticsStrings::EventID, index)
        .AddRoster(SessionData::MissionCharData)
        .AddLocalSquadAbilities()
        .QueueInGameEvent();

    MissionEventBase* event = entry.EventInst.get();
    if (!event) return;
    // The event learns how late it starts: an entry due at 10 and reached at 10.3 gets 0.3. If it
    // returns false it never becomes active, so its clock-stopping and blocking flags have no
    // effect.
    if (event->ResetObj(EventListTime - entry.EventStartTime)) {
        activeEvents.push_back(event);
        if (event->StopMissionClock && CurMission) CurMission->ClockStopped = true;
        if (event->BlockingEvent) bHaveBlockingEvent = true;
    }
    // Recorded even for an event that finished at once. The index is the event's own, so resuming
    // here starts it again.
    if (event->IsCheckpointEvent) {
        iLastCheckpoint = index;
        fTimeAtCheckpoint = EventListTime;
        fSetNextCheckpointAtTime = EventListTime + TimeBetweenAutoCheckpoints;
    }
}

void MissionEventList::StepActiveEvents() {
    eventsToRemove.clear();
    // the pause holds for the whole pass, even once its event has finished
    const bool paused = bPauseOtherEvents;
    for (MissionEventBase* event : activeEvents) {
        if (paused && event != onlyActiveEvent) continue;
        if (!event->FrameUpdate(dt)) continue;
        // Removal waits until the loop is over, because erasing from activeEvents here would
        // invalidate its iterators.
        eventsToRemove.push_back(event);
        if (paused) bPauseOtherEvents = false;
        // One flag is enough, because nothing else starts while a blocking event is active.
        if (event->BlockingEvent) bHaveBlockingEvent = false;
    }
    for (MissionEventBase* done : eventsToRemove) {
        activeEvents.erase(std::find(activeEvents.begin(), activeEvents.end(), done));
    }
}

void MissionEventList::EnemyKilled(Hash32 type) {
    for (MissionEventBase* event : activeEvents) event->EnemyKilled(type);
}

void MissionEventList::ClearAllActiveEvents() { activeEvents.clear(); }

void MissionEventList::ClearAllSpawningEvents() {
    // The cast also matches kinds derived from GeneralSpawnEvent.
    std::erase_if(activeEvents,
                  [](MissionEventBase* event) { return dynamic_cast<GeneralSpawnEvent*>(event) != nullptr; });
}

// The pause also holds back new starts. It ends when the given event finishes, or through
// UnpauseAllEvents or ResetObj; called during a step, it affects the other active events from the
// next frame.
void MissionEventList::PauseAllEventsExceptThisOne(const MissionEventBase* event) {
    onlyActiveEvent = event;
    bPauseOtherEvents = true;
}

void MissionEventList::UnpauseAllEvents() {
    onlyActiveEvent = nullptr;
    bPauseOtherEvents = false;
}

void MissionEventList::SendTutorialTrigger() {
    for (MissionEventBase* event : activeEvents) {
        if (auto* wait = dynamic_cast<WaitForTutorialTrigger*>(event)) wait->TriggeredByTutorial();
    }
}

bool MissionEventList::CheckForEventsThatStopClock() const {
    return std::any_of(activeEvents.begin(), activeEvents.end(),
                       [](const MissionEventBase* event) { return event->StopMissionClock; });
}

void MissionEventList::GetCheckpointData(int32_t& eventIndex, float& time, float& timeSinceCheckpoint) const {
    eventIndex = iLastCheckpoint;
    time = fTimeAtCheckpoint;
    timeSinceCheckpoint = EventListTime - fTimeAtCheckpoint;
}

void MissionEventList::SetCheckpoint(bool onlySetTime) {
    // iEventIdx is the next entry to start, so a full checkpoint does not replay earlier ones.
    // With the time alone, entries since the old index start again late: one due at 25 resumed at
    // 40 gets 15.
    if (!onlySetTime) iLastCheckpoint = iEventIdx;
    fTimeAtCheckpoint = EventListTime;
    fSetNextCheckpointAtTime = EventListTime + TimeBetweenAutoCheckpoints;
}
