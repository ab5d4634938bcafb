#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionObjectiveBase.h"

class ObjectiveText;

// What the objective-driven mission kinds share: the designer's objective list, the choice of
// the next objective (in list order, or a number of random picks), the wait before each one
// starts, and the objective part of their resume snapshots. One objective is current at a time.
class ObjectiveListMission : public GameMissionBase {
public:
    // What a resume snapshot holds of the objectives and of the banner.
    struct ObjectiveProgress {
        int32_t iObjectiveIdx = 0;  // the position after the current objective's pick
        float fDelayBeforeNextObj = 0.0f;
        std::vector<int32_t> iRandomizedObjIndices;
        int32_t iNumObjectivesCompleted = 0;
        MissionObjectiveBase::StandardSaveData objective;  // the current objective's record
        bool bBannerActive = false;
        std::string bannerText;  // empty when the banner is not showing
    };

    // The names a kind gives the current objective's timeline checkpoint in its snapshot.
    struct CheckpointKeys {
        const char* active;
        const char* index;
        const char* time;
    };
    // The mission's own timeline checkpoint, for the kinds that have one.
    struct TimelineCheckpoint {
        int32_t iEventIdx = 0;
        float fEventTime = 0.0f;
    };

    // Seconds before the first objective starts.
    static constexpr float FirstObjectiveDelay = 1.0f;

    // Makes the next objective current; true when no objective is left.
    bool GetNextObjective();

    void EnemyKilled(Hash32 type) override;
    void ClearAllActiveEvents() override;
    void PauseAllEventsExceptThisOne(const MissionEventBase* event) override;
    void UnpauseAllEvents() override;
    void SetCheckpoint() override;

    // Designer data.
    bool ChooseRandomObjectives = false;
    int32_t NumberOfObjectivesToPick = 1;  // used only with random choice
    std::vector<MissionObjectiveBase*> Objectives;  // the objective assets (not owned)

    int32_t iObjIdx = 0;  // position of the next pick
    float fDelayBeforeNextObj = FirstObjectiveDelay;
    std::vector<int32_t> iRandomizedObjIndices;  // a permutation of the objective indices
    MissionObjectiveBase* curObjective = nullptr;
    int32_t iNumObjectivesCompleted = 0;

protected:
    void ResetObjectives();
    // Initialises every objective, lays out (and with random choice shuffles) the order and
    // picks the first objective.
    void InitObjectives();
    // The wait before the current objective (held while `holdDelay`), then the objective itself;
    // true, with `victory` set, once the last objective is done.
    bool StepObjectives(bool holdDelay, bool& victory);
    // An objective has just been completed and counted.
    virtual void ObjectiveCompleted() {}

    void GetProgress(ObjectiveProgress& progress) const;
    // The record comes from the local resume save: false when its position or order does not fit
    // this mission's objectives.
    bool ProgressFits(const ObjectiveProgress& progress) const;
    // Continues the objective that was current when the progress was taken.
    void RestoreProgress(const ObjectiveProgress& progress);

    // The snapshot text: the clock, the progress and the checkpoints, in the snapshot's key order.
    static std::string SnapshotText(float missionTime, const ObjectiveProgress& progress, const CheckpointKeys& keys,
                                    const TimelineCheckpoint* timeline);
    // False when the text is no snapshot; the outputs are changed only on success.
    static bool ReadSnapshot(const std::string& text, float& missionTime, ObjectiveProgress& progress,
                             const CheckpointKeys& keys, TimelineCheckpoint* timeline);

    static ObjectiveText* Banner();

private:
    void StartCurrentObjective();
};
