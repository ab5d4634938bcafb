#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/mission/MissionEventBase.h"

// A wave of a defense timeline: a clump of enemies of one type appears just above the top of
// the view, at most `MaxSpawnsPerFrame` a frame, every enemy going for the local squad's leader.
// A repeating wave comes again every `Cooldown` seconds.
class DefenseSpawnEvent : public MissionEventKind<DefenseSpawnEvent> {
public:
    static constexpr int32_t MaxSpawnsPerFrame = 10;
    // Candidate offsets drawn per enemy before a crowded clump takes the last one anyway.
    static constexpr int32_t OffsetCandidates = 5;

    DefenseSpawnEvent() { IsCheckpointEvent = true; }

    // Hashes the type and lays out the clump: one offset per enemy, kept apart where it can be.
    void Init(float duration) override;
    // A late start shortens only the repeats still due; the first wave comes in full.
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;
    void RepeatEvent() override { PrepareWave(); }
    // Counts one wave per repeat, though the first wave comes on top of them.
    int32_t NumEnemiesGenerated() const override {
        return RepeatingEvent ? NumEnemies * NumberOfTimesToRepeat : NumEnemies;
    }

    // Designer values; `ClumpCenterRangeX` is a range of x for the clump's centre (0 = the middle
    // of the map).
    std::string EnemyType;
    int32_t NumEnemies = 1;
    float MaxRadiusForClump = 0.5f;
    engine::Vector2 ClumpCenterRangeX{0.0f, 0.0f};

    Hash32 EnemyTypeHash;
    bool bSpawningMultiple = false;
    int32_t iNumLeftToSpawn = 0;
    int32_t iNumLeftInRow = 0;
    engine::Vector2 spawnPos;  // the clump's centre
    float fEnemyWidth = 0.0f;
    std::vector<engine::Vector2> clusterOffsets;
    int32_t iclusterIdx = 0;
    bool bSpawningFinished = false;

private:
    void BuildClusterOffsets();
    // The centre just above the view, kept with its whole clump inside the map.
    void PrepareWave();
    void SpawnThisFrame();
};
