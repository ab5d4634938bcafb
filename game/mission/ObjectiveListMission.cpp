/*
 * Works through a list of objectives with one current at a time. InitObjectives picks the first;
 * StepObjectives counts down the wait, starts the current objective, updates it until it is done
 * and then asks GetNextObjective, whose true ends the mission in victory. Kills, pauses and
 * checkpoints are passed on to curObjective. A pick moves iObjIdx on to the position after it, so
 * a snapshot stores that later position and RestoreProgress steps back by one before it picks
 * again.
 */
#include "game/mission/ObjectiveListMission.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/mission/MissionSnapshotReader.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"

// When it returns true, curObjective is left as it was, so after the last objective it still
// points to that one.
bool ObjectiveListMission::GetNextObjective() {
    const auto count = static_cast<int32_t>(Objectives.size());
    if (!ChooseRandomObjectives) {
        // With 3 objectives the first three calls pick 0, 1 and 2 and leave iObjIdx at 3; the
        // fourth sets it back to 0 and reports the end.
        if (iObjIdx >= count) {
            iObjIdx = 0;
            return true;
        }
        curObjective = Objectives[static_cast<size_t>(iObjIdx++)];
        return false;
    }
    // Random choice ends by the number completed, not by position. With 2 to pick, the calls see
    // 0, 1 and then 2, and the third reports the end, which is why the count has to be raised
    // before this call.
    if (iNumObjectivesCompleted >= NumberOfObjectivesToPick) return true;
    // The order must hold one entry per objective, or the lookup through it below could run past
    // its end.
    if (count == 0 || iRandomizedObjIndices.size() != Objectives.size()) return true;
    if (iObjIdx < 0 || iObjIdx >= count) iObjIdx = 0;
    curObjective = Objectives[static_cast<size_t>(iRandomizedObjIndices[static_cast<size_t>(iObjIdx)])];
    if (++iObjIdx >= count) {
        // Picks beyond the list repeat the objectives, in a new order.
        iObjIdx = 0;
        StaticUtils::Randomize(iRandomizedObjIndices);
    }
    return false;
}

void ObjectiveListMission::ResetObjectives() {
    // Of the two set-up methods only this one clears the completed count, so a replay needs it
    // before InitObjectives. With random choice, a count left at NumberOfObjectivesToPick would
    // make the first pick fail and leave curObjective null.
    iNumObjectivesCompleted = 0;
    iObjIdx = 0;
    fDelayBeforeNextObj = FirstObjectiveDelay;
}

void ObjectiveListMission::InitObjectives() {
    // The order starts as 0, 1, 2 and so on, so shuffling it can only give a permutation. A null
    // entry misses its Init but keeps its place in the order.
    iRandomizedObjIndices.resize(Objectives.size());
    for (size_t i = 0; i < Objectives.size(); ++i) {
        iRandomizedObjIndices[i] = static_cast<int32_t>(i);
        if (Objectives[i]) Objectives[i]->Init();
    }
    if (ChooseRandomObjectives) StaticUtils::Randomize(iRandomizedObjIndices);
    iObjIdx = 0;
    fDelayBeforeNextObj = FirstObjectiveDelay;
    // The asset is shared between plays: last play's objective is no pick of this one.
    curObjective = nullptr;
    // The result can be ignored: when nothing can be picked curObjective stays null, and
    // StepObjectives deals with that.
    GetNextObjective();
}

void ObjectiveListMission::StartCurrentObjective() {
    if (curObjective) curObjective->ResetObj();
}

bool ObjectiveListMission::StepObjectives(bool holdDelay, bool& victory) {
    // The frame that uses up the wait only starts the objective; its first update comes with the
    // next call. With a wait of 1 s and frames of 0.25 s, the fourth call starts it and the fifth
    // updates it.
    if (fDelayBeforeNextObj > 0.0f) {
        if (holdDelay) return false;
        fDelayBeforeNextObj -= dt;
        if (fDelayBeforeNextObj <= 0.0f) StartCurrentObjective();
        return false;
    }
    if (!curObjective) {
        // Nothing was there to pick: a list without objectives has nothing left to do.
        engine::Log::Error("The objective mission has no objective to play");
        victory = true;
        return true;
    }
    if (!curObjective->FrameUpdate(dt)) return false;
    // The order matters here: the wait belongs to the objective just finished, so it is read
    // before GetNextObjective replaces curObjective. ObjectiveCompleted likewise runs with the
    // finished objective still current and already counted.
    fDelayBeforeNextObj = curObjective->DelayAfterCompletion;
    ++iNumObjectivesCompleted;
    ObjectiveCompleted();
    if (GetNextObjective()) {
        victory = true;
        return true;
    }
    // Without a wait the next objective starts now; no countdown would reach its start.
    if (fDelayBeforeNextObj <= 0.0f) StartCurrentObjective();
    return false;
}

void ObjectiveListMission::EnemyKilled(Hash32 type) {
    // Since the pick is made ahead of the wait, this reaches the next objective even before it has
    // started.
    if (curObjective) curObjective->EnemyKilled(type);
}

void ObjectiveListMission::ClearAllActiveEvents() {
    if (curObjective) curObjective->ClearAllActiveEvents();
}

void ObjectiveListMission::PauseAllEventsExceptThisOne(const MissionEventBase* event) {
    if (curObjective) curObjective->PauseAllEventsExceptThisOne(event);
}

void ObjectiveListMission::UnpauseAllEvents() {
    if (curObjective) curObjective->UnpauseAllEvents();
}

void ObjectiveListMission::SetCheckpoint() {
    if (curObjective) curObjective->SetCheckpoint();
}

void ObjectiveListMission::GetProgress(ObjectiveProgress& progress) const {
    // Stored as it stands, after the current pick: in list order, the first of several objectives
    // is saved as 1.
    progress.iObjectiveIdx = iObjIdx;
    progress.fDelayBeforeNextObj = fDelayBeforeNextObj;
    progress.iRandomizedObjIndices = iRandomizedObjIndices;
    progress.iNumObjectivesCompleted = iNumObjectivesCompleted;
    // With no current objective the caller's record keeps its defaults.
    if (curObjective) curObjective->GetSaveData(progress.objective);
    if (const ObjectiveText* banner = Banner()) progress.bBannerActive = banner->IsBannerActive(progress.bannerText);
}

bool ObjectiveListMission::ProgressFits(const ObjectiveProgress& progress) const {
    const size_t count = Objectives.size();
    // A position equal to the count is valid, because picking the last objective in list order
    // leaves it there; 0 is valid because random choice wraps to it.
    if (count == 0 || progress.iObjectiveIdx < 0 || static_cast<size_t>(progress.iObjectiveIdx) > count) return false;
    // A longer order is accepted, but only its first `count` entries are checked, and
    // RestoreProgress copies just those.
    if (progress.iRandomizedObjIndices.size() < count) return false;
    // Entries that are in range and never repeat make a full permutation: for 3 objectives 2, 0, 1
    // passes, while 0, 0, 1 fails at the second 0.
    std::vector<bool> seen(count, false);
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = progress.iRandomizedObjIndices[i];
        if (index < 0 || static_cast<size_t>(index) >= count || seen[static_cast<size_t>(index)]) return false;
        seen[static_cast<size_t>(index)] = true;
    }
    return true;
}

// Call only after ProgressFits has accepted the record, since the copy of the order below takes
// `count` entries without checking that they exist.
void ObjectiveListMission::RestoreProgress(const ObjectiveProgress& progress) {
    const auto count = static_cast<int32_t>(Objectives.size());
    // One position back is the pick that was current; before the first position is the last.
    iObjIdx = progress.iObjectiveIdx - 1;
    if (iObjIdx < 0) iObjIdx = count - 1;
    fDelayBeforeNextObj = progress.fDelayBeforeNextObj;
    iNumObjectivesCompleted = progress.iNumObjectivesCompleted;
    iRandomizedObjIndices.assign(progress.iRandomizedObjIndices.begin(),
                                 progress.iRandomizedObjIndices.begin() + count);
    // Needs the position, count and order set above, and moves iObjIdx forward again: in list
    // order a saved 2 becomes 1, picks Objectives[1] and ends at 2.
    GetNextObjective();
    if (curObjective) curObjective->Resume(progress.objective);
    if (progress.objective.bActivated && progress.bBannerActive) {
        if (ObjectiveText* banner = Banner()) banner->ShowText(progress.bannerText, false, true);
    }
}

std::string ObjectiveListMission::SnapshotText(float missionTime, const ObjectiveProgress& progress,
                                               const CheckpointKeys& keys, const TimelineCheckpoint* timeline) {
    const MissionObjectiveBase::StandardSaveData& objective = progress.objective;
    // An ordered_json keeps keys as inserted, where a plain json would sort them by name.
    nlohmann::ordered_json j;
    j["fMissionTime"] = missionTime;
    j["bActivated"] = objective.bActivated;
    j["iObjectiveIdx"] = progress.iObjectiveIdx;
    j["fDelayBeforeNextObj"] = progress.fDelayBeforeNextObj;
    j["iRandomizedObjIndices"] = progress.iRandomizedObjIndices;
    j["iNumObjectivesCompleted"] = progress.iNumObjectivesCompleted;
    j["iNodeIdx"] = objective.iNodeIdx;
    j[keys.active] = objective.bEventsActive;
    j[keys.index] = objective.iEventIdx;
    j[keys.time] = objective.fEventTime;
    // These two names are fixed, so a kind that passes a timeline must give its CheckpointKeys
    // other names, or these values would overwrite the objective's.
    if (timeline) {
        j["iEventIdx"] = timeline->iEventIdx;
        j["fEventTime"] = timeline->fEventTime;
    }
    j["bBannerActive"] = progress.bBannerActive;
    j["bannerText"] = progress.bannerText;
    j["iNumEnemiesLeft"] = objective.iNumEnemiesLeft;
    return j.dump();
}

bool ObjectiveListMission::ReadSnapshot(const std::string& text, float& missionTime, ObjectiveProgress& progress,
                                        const CheckpointKeys& keys, TimelineCheckpoint* timeline) {
    MissionSnapshotReader reader(text);
    // Everything is read into locals first, so a bad value late in the text cannot leave the
    // outputs half changed. The text {} passes here with all defaults; ProgressFits then turns it
    // away, because its order is empty.
    float time = 0.0f;
    ObjectiveProgress read;
    TimelineCheckpoint list;
    MissionObjectiveBase::StandardSaveData& objective = read.objective;
    reader.Read("fMissionTime", time);
    reader.Read("bActivated", objective.bActivated);
    reader.Read("iObjectiveIdx", read.iObjectiveIdx);
    reader.Read("fDelayBeforeNextObj", read.fDelayBeforeNextObj);
    reader.Read("iRandomizedObjIndices", read.iRandomizedObjIndices);
    reader.Read("iNumObjectivesCompleted", read.iNumObjectivesCompleted);
    reader.Read("iNodeIdx", objective.iNodeIdx);
    reader.Read(keys.active, objective.bEventsActive);
    reader.Read(keys.index, objective.iEventIdx);
    reader.Read(keys.time, objective.fEventTime);
    if (timeline) {
        reader.Read("iEventIdx", list.iEventIdx);
        reader.Read("fEventTime", list.fEventTime);
    }
    reader.Read("bBannerActive", read.bBannerActive);
    reader.Read("bannerText", read.bannerText);
    reader.Read("iNumEnemiesLeft", objective.iNumEnemiesLeft);
    if (!reader.Ok()) return false;
    missionTime = time;
    progress = std::move(read);
    if (timeline) *timeline = list;
    return true;
}

ObjectiveText* ObjectiveListMission::Banner() {
    const GameHUD* hud = GameHUD::Instance.Get();
    // Null while there is no HUD, so callers test the result.
    return hud ? hud->MissionObjectiveText : nullptr;
}
