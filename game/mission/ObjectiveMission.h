#pragma once

#include <string>

#include "game/mission/ObjectiveListMission.h"

// A mission won by completing its objectives one after another (or a number of random ones). The
// clock never ends it; the survive time shown is what the current objective's timeline has left.
class ObjectiveMission : public ObjectiveListMission {
public:
    // The resume snapshot: the mission clock and the objectives' progress.
    struct MissionSnapshot {
        float fMissionTime = 0.0f;
        ObjectiveProgress progress;
    };

    // The total duration of this kind: longer than any play.
    static constexpr float NoTimeLimit = 9999999.0f;

    void Init() override;
    void ResetObj() override;
    bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) override;
    void CheckForEventsThatStopClock() override;
    float GetSurviveTimeLeft() const override;
    std::string GetSaveData() const override;
    // Continues the objective that was being played; a snapshot that does not fit the mission's
    // objectives leaves the fresh start.
    void ResumeMission(const std::string& json) override;

    static std::string ToJson(const MissionSnapshot& snapshot);
    // False when the text is no snapshot.
    static bool FromJson(const std::string& json, MissionSnapshot& snapshot);
};
