#pragma once

#include <cstdint>
#include <string>

#include "game/mission/TimelineMission.h"

// A mission won by surviving its timeline of events: when the timeline has run out, or when the
// clock has passed the timeline's length.
class SurvivalMission : public TimelineMission {
public:
    // The resume snapshot: the timeline's last checkpoint.
    struct MissionSnapshot {
        int32_t iEventIdx = 0;
        float fMissionTime = 0.0f;  // the list time at the checkpoint
    };

    // Also shows the default objective on the banner, where the regular scene asks for it.
    void ResetObj() override;
    std::string GetSaveData() const override;
    // Restarts the timeline at the saved checkpoint and sets the clock and the HUD's timer bar to
    // it; a checkpoint that is not on the timeline leaves the fresh start.
    void ResumeMission(const std::string& json) override;
    void SetCheckpoint() override { EventList.SetCheckpoint(false); }

    static std::string ToJson(const MissionSnapshot& snapshot);
    // False when the text is no snapshot.
    static bool FromJson(const std::string& json, MissionSnapshot& snapshot);

    // The default banner text; "@" becomes the live survive timer.
    std::string MissionObjective = "Survive for @!";
};
