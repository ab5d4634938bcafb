#pragma once

#include <string>
#include <vector>

#include "game/mission/MissionEventBase.h"

// Holds until no enemy of the listed types is alive (with an empty list: no enemy at all,
// spawner guards included), then waits `DelayAfterNoEnemies` seconds more and finishes.
class WaitForNoEnemiesEvent : public MissionEventKind<WaitForNoEnemiesEvent> {
public:
    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;

    // Designer values.
    float DelayAfterNoEnemies = 0.0f;
    std::vector<std::string> EnemiesList;

    float fTimeLeft = 0.0f;
    bool bEnemiesGone = false;
    std::vector<Hash32> enemyHashes;
};
