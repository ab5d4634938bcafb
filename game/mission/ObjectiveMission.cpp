/*
 * Runs a mission without a total time limit that is won by finishing its objectives. ResetObj,
 * Init and FrameUpdate each let GameMissionBase go first and then hand over to the shared
 * objective code. Saving gathers the clock and the progress into a snapshot and turns it into
 * text; resuming reverses that. ResumeMission belongs after Init, which would otherwise replace
 * the restored pick and order.
 */
#include "game/mission/ObjectiveMission.h"

#include "engine/log/Log.h"

void ObjectiveMission::ResetObj() {
    GameMissionBase::ResetObj();
    ResetObjectives();
}

void ObjectiveMission::Init() {
    GameMissionBase::Init();
    InitObjectives();
    // Set after the base Init, so this value is the one that stands.
    TotalMissionDuration = NoTimeLimit;
}

bool ObjectiveMission::FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) {
    // When the base ends the mission, the objectives are not stepped in that frame.
    if (GameMissionBase::FrameUpdate(inDt, victory, lossWasTimer)) return true;
    return StepObjectives(false, victory);
}

void ObjectiveMission::CheckForEventsThatStopClock() {
    // Assigned afresh on each call, so the clock runs again once no current objective asks for a
    // stop.
    ClockStopped = curObjective && curObjective->CheckForEventsThatStopClock();
}

float ObjectiveMission::GetSurviveTimeLeft() const {
    return curObjective ? curObjective->GetTotalEventsTimeLeft() : 0.0f;
}

std::string ObjectiveMission::GetSaveData() const {
    MissionSnapshot snapshot;
    snapshot.fMissionTime = CurMissionTime;
    GetProgress(snapshot.progress);
    return ToJson(snapshot);
}

void ObjectiveMission::ResumeMission(const std::string& json) {
    MissionSnapshot snapshot;
    // Both checks come before the first write, so a rejected snapshot leaves the mission as it was
    // set up.
    if (!FromJson(json, snapshot) || !ProgressFits(snapshot.progress)) {
        engine::Log::Warning("The objective mission's snapshot does not fit its {0} objectives; starting afresh",
                             Objectives.size());
        return;
    }
    CurMissionTime = snapshot.fMissionTime;
    RestoreProgress(snapshot.progress);
}

namespace {

// These names may match the timeline's own keys only because this kind passes no timeline.
constexpr ObjectiveListMission::CheckpointKeys kKeys{"bEventActive", "iEventIdx", "fEventTime"};

}  // namespace

std::string ObjectiveMission::ToJson(const MissionSnapshot& snapshot) {
    return SnapshotText(snapshot.fMissionTime, snapshot.progress, kKeys, nullptr);
}

bool ObjectiveMission::FromJson(const std::string& json, MissionSnapshot& snapshot) {
    return ReadSnapshot(json, snapshot.fMissionTime, snapshot.progress, kKeys, nullptr);
}
