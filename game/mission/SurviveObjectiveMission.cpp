/*
 * Runs two things side by side on one mission: a timeline of events, which can only lose it, and a
 * list of objectives. Each frame steps the base mission, then the timeline, then the objectives,
 * and stops at the first that ends the mission. Event calls such as kills and pauses are passed to
 * both. Saving and resuming must keep the clock, the timeline checkpoint and the objective
 * progress in step.
 */
#include "game/mission/SurviveObjectiveMission.h"

#include "engine/log/Log.h"
#include "game/mission/MissionSnapshotReader.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"

namespace {

// Saving and loading share these key names; renaming one would stop snapshots already saved from
// matching.
constexpr ObjectiveListMission::CheckpointKeys kKeys{"bObjEventActive", "iObjEventIdx", "fObjEventTime"};

}  // namespace

void SurviveObjectiveMission::ResetObj() {
    GameMissionBase::ResetObj();
    EventList.ResetObj(0.0f, 0);
    ResetObjectives();
    bObjectivesPaused = false;
}

void SurviveObjectiveMission::Init() {
    GameMissionBase::Init();
    EventList.Init(this, true);
    // The total is read after EventList.Init, which is given the mission and prepares the list.
    TotalMissionDuration = EventList.TotalDuration;
    InitObjectives();
}

bool SurviveObjectiveMission::FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) {
    // The base step comes first and may end the mission, in which case neither the timeline nor
    // the objectives move in this frame.
    if (GameMissionBase::FrameUpdate(inDt, victory, lossWasTimer)) return true;
    // A timeline that has run out before the objectives were done loses the mission; when it ends
    // with the clock reaching its length, that is the clock running out.
    if (EventList.FrameUpdate(dt, false)) {
        victory = false;
        lossWasTimer = CurMissionTime >= TotalMissionDuration;
        return true;
    }
    // Reached only while the timeline still runs, so if it runs out in the frame that would finish
    // the last objective, the mission is lost.
    return StepObjectives(bObjectivesPaused, victory);
}

void SurviveObjectiveMission::EnemyKilled(Hash32 type) {
    EventList.EnemyKilled(type);
    ObjectiveListMission::EnemyKilled(type);
}

void SurviveObjectiveMission::PauseAllEventsExceptThisOne(const MissionEventBase* event) {
    EventList.PauseAllEventsExceptThisOne(event);
    ObjectiveListMission::PauseAllEventsExceptThisOne(event);
}

void SurviveObjectiveMission::UnpauseAllEvents() {
    EventList.UnpauseAllEvents();
    ObjectiveListMission::UnpauseAllEvents();
}

bool SurviveObjectiveMission::HasMissionEnded(bool& victory, bool& lossWasTimer) {
    // Reaching the length exactly already loses: with a length of 60, a clock of 60.0 ends the
    // mission.
    if (CurMissionTime < TotalMissionDuration) return false;
    victory = false;
    lossWasTimer = true;
    return true;
}

void SurviveObjectiveMission::CheckForEventsThatStopClock() {
    // One stopping event on either side is enough. The current objective may be null, and it is
    // not asked when the timeline already stops the clock.
    ClockStopped =
        EventList.CheckForEventsThatStopClock() || (curObjective && curObjective->CheckForEventsThatStopClock());
}

void SurviveObjectiveMission::ObjectiveCompleted() { ShowObjectiveCount(iNumObjectivesCompleted); }

void SurviveObjectiveMission::ShowObjectiveCount(int32_t count) {
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->Progress) hud->Progress->UpdateObjectiveCount(count);
}

std::string SurviveObjectiveMission::GetSaveData() const {
    MissionSnapshot snapshot;
    float sinceCheckpoint = 0.0f;
    EventList.GetCheckpointData(snapshot.iEventIdx, snapshot.fEventTime, sinceCheckpoint);
    // The resumed timeline restarts at its checkpoint, so the clock goes back with it.
    snapshot.fMissionTime = CurMissionTime - sinceCheckpoint;
    GetProgress(snapshot.progress);
    return ToJson(snapshot);
}

void SurviveObjectiveMission::ResumeMission(const std::string& json) {
    MissionSnapshot snapshot;
    // All three checks pass before any state is written, so a bad snapshot cannot leave the clock
    // moved and the objectives not.
    if (!FromJson(json, snapshot) || !ProgressFits(snapshot.progress) ||
        !MissionSnapshotReader::CheckpointFits(EventList, snapshot.iEventIdx, snapshot.fEventTime)) {
        engine::Log::Warning(
            "The survive objective mission's snapshot does not fit its {0} objectives and {1} events; starting afresh",
            Objectives.size(), EventList.Events.size());
        return;
    }
    CurMissionTime = snapshot.fMissionTime;
    EventList.ResetObj(snapshot.fEventTime, snapshot.iEventIdx);
    RestoreProgress(snapshot.progress);
    // The HUD count is set here from the restored progress, as it otherwise changes through
    // ObjectiveCompleted.
    ShowObjectiveCount(iNumObjectivesCompleted);
}

std::string SurviveObjectiveMission::ToJson(const MissionSnapshot& snapshot) {
    const TimelineCheckpoint timeline{snapshot.iEventIdx, snapshot.fEventTime};
    return SnapshotText(snapshot.fMissionTime, snapshot.progress, kKeys, &timeline);
}

bool SurviveObjectiveMission::FromJson(const std::string& json, MissionSnapshot& snapshot) {
    TimelineCheckpoint timeline;
    // The clock and progress are read straight into the caller's snapshot, while the timeline
    // fields are copied only on success, so the snapshot should not be used after a false return.
    if (!ReadSnapshot(json, snapshot.fMissionTime, snapshot.progress, kKeys, &timeline)) return false;
    snapshot.iEventIdx = timeline.iEventIdx;
    snapshot.fEventTime = timeline.fEventTime;
    return true;
}
