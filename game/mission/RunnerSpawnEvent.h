#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

// A clump of one enemy type just above the view, spread over frames, repeated on its cooldown.
class RunnerSpawnEvent : public MissionEventKind<RunnerSpawnEvent> {
public:
    static constexpr int32_t MaxSpawnsPerFrame = 10;
    // Candidate offsets tried per enemy before one that crowds its neighbours is kept anyway.
    static constexpr int32_t MaxPlacementTries = 20;

    RunnerSpawnEvent() { IsCheckpointEvent = true; }

    // Lays out the clump's offsets, going round its centre a quarter turn at a time.
    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;
    void RepeatEvent() override { InitParams(); }
    int32_t NumEnemiesGenerated() const override;

    std::string EnemyType;
    int32_t NumEnemies = 1;
    float MaxRadiusForClump = 2.0f;
    engine::Vector2 ClumpCenterRangeX{0.0f, 0.0f};  // min and max x of the centre
    Hash32 EnemyTypeHash;

    int32_t iNumLeftToSpawn = 0;
    engine::Vector2 spawnPos;
    float fEnemyWidth = 0.0f;
    std::vector<engine::Vector2> clusterOffsets;
    int32_t iclusterIdx = 0;
    bool bSpawningFinished = false;

private:
    void InitParams();
};
