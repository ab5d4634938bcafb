/*
 * Adds the default objective banner and save and resume to a mission played along a timeline. A
 * save holds the timeline's last checkpoint as JSON, and a resume puts the timeline, mission clock
 * and HUD bar back to that one time. A snapshot is checked in full before it touches the mission.
 */
#include "game/mission/SurvivalMission.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/MissionSnapshotReader.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"

namespace {

// The regular mission scene may give survival missions their default objective banner.
bool SceneShowsDefaultObjective() {
    // False whenever the manager is gone or the current scene is of another kind, so such scenes
    // show no banner.
    const GameManager* gm = GameManager::Instance.Get();
    const auto* scene = gm ? dynamic_cast<const GameSceneManager*>(gm->SceneManager.Get()) : nullptr;
    return scene && scene->SurvivalMissionsHaveDefaultObjective;
}

}  // namespace

void SurvivalMission::ResetObj() {
    TimelineMission::ResetObj();
    if (!SceneShowsDefaultObjective() || SessionData::IsTutorialMission || MissionObjective.empty()) return;
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->MissionObjectiveText) hud->MissionObjectiveText->ShowText(MissionObjective, false, false);
}

// Progress made after the last checkpoint is not saved: with a checkpoint at 30 seconds and the
// clock at 42, the mission resumes at 30.
std::string SurvivalMission::GetSaveData() const {
    MissionSnapshot snapshot;
    snapshot.iEventIdx = EventList.iLastCheckpoint;
    snapshot.fMissionTime = EventList.fTimeAtCheckpoint;
    return ToJson(snapshot);
}

void SurvivalMission::ResumeMission(const std::string& json) {
    MissionSnapshot snapshot;
    // FromJson must come first, since CheckpointFits judges the values it has read. On failure
    // nothing has been changed yet, so the mission goes on from the state it was in before the
    // call.
    if (!FromJson(json, snapshot) ||
        !MissionSnapshotReader::CheckpointFits(EventList, snapshot.iEventIdx, snapshot.fMissionTime)) {
        engine::Log::Warning("The survival mission's snapshot does not fit its {0} events; starting afresh",
                             EventList.Events.size());
        return;
    }
    EventList.ResetObj(snapshot.fMissionTime, snapshot.iEventIdx);
    CurMissionTime = snapshot.fMissionTime;
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->Progress) hud->Progress->SetTimerBarTo(snapshot.fMissionTime);
}

std::string SurvivalMission::ToJson(const MissionSnapshot& snapshot) {
    nlohmann::ordered_json j;
    j["iEventIdx"] = snapshot.iEventIdx;
    j["fMissionTime"] = snapshot.fMissionTime;
    return j.dump();
}

// Reads into a local copy and assigns it only when the reader reports success, so the caller's
// snapshot is untouched on failure.
bool SurvivalMission::FromJson(const std::string& json, MissionSnapshot& snapshot) {
    MissionSnapshotReader reader(json);
    MissionSnapshot read;
    reader.Read("iEventIdx", read.iEventIdx);
    reader.Read("fMissionTime", read.fMissionTime);
    if (!reader.Ok()) return false;
    snapshot = read;
    return true;
}
