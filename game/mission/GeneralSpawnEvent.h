#pragma once

#include <cstdint>
#include <string>

#include "game/mission/MissionEventBase.h"

// A timeline event that spawns enemies of one type for its duration: the first a quarter second
// after its start, then one (or a burst, one per frame) every `DelayBetweenSpawns` seconds, up to
// a total and while fewer than a number of them are alive. A bomb pickup clears every active one.
class GeneralSpawnEvent : public MissionEventKind<GeneralSpawnEvent> {
public:
    // Seconds from the start to the first spawn.
    static constexpr float FirstSpawnDelay = 0.25f;

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;

    // Designer values; -1 for either limit means none (the pool still is one).
    std::string EnemyType;
    float DelayBetweenSpawns = 1.0f;
    int32_t NumEnemiesToSpawnEachTime = 1;
    int32_t TotalEnemiesToSpawn = -1;
    int32_t MaxAllowedAliveAtOnce = 50;

    Hash32 EnemyTypeHash;
    float fDelayUntilSpawn = 0.0f;
    int32_t iTotalCount = 0;
    bool bSpawningMultiple = false;
    int32_t iNumLeftToSpawn = 0;

private:
    bool TotalReached() const { return TotalEnemiesToSpawn != -1 && iTotalCount >= TotalEnemiesToSpawn; }
    // One enemy at the enemy manager's usual spawn point; logs and gives false when none came.
    bool SpawnOne();
};
