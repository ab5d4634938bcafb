#pragma once

#include <array>
#include <vector>

#include "game/combat/DestructibleObjTemplateInfo.h"
#include "game/mission/TimelineMission.h"

// A runner level: the squad runs up the map through its timeline of waves to the finish line.
// It is won when the timeline has run out, the clock has passed the timeline's length, or the
// squad has crossed the finish line. A runner mission keeps no resume snapshot.
class RunnerMission : public TimelineMission {
public:
    RunnerMission() { MissionType = GameplayType::Runner; }

    void Init() override;
    // The squad has crossed the finish line.
    void EndMissionSignal() override { EndMissionSignalled = true; }
    // Counted by the timeline and by the HUD's kill bar.
    void EnemyKilled(Hash32 type) override;
    bool HasMissionEnded(bool& victory, bool& lossWasTimer) override;

    // Designer data.
    std::vector<DestructibleObjTemplateInfo> DestructibleObjTemplates;
    // Health points per hit shown on the destructibles' hit counters.
    float NumHitPointsPerHitCounterPoint = 10.0f;
    // The kill fractions (0..1) of the wave's enemies at which the HUD's three rank stars light.
    std::array<float, 3> StarRankPercentages{};

    // Set once the finish line has been moved above the view; the camera then stops at the map's
    // stop mark.
    bool WaitingForMissionEnd = false;
    // Set once the squad has passed the finish line's trigger.
    bool EndMissionSignalled = false;
};
