#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/mission/MissionEventBase.h"

// The timeline event of a boss fight: it clears the map of enemies, walls the view in, hides the
// objective banner and (by default) pauses every other event; the bosses then spawn one after
// another at their delays. The fight ends once every boss has spawned and none is alive: the
// walls go, the banner, the other events and the objectives come back and a checkpoint is set.
class BossFightEvent : public MissionEventKind<BossFightEvent> {
public:
    // Counts 0 s on the timeline, whatever its entry says.
    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;
    bool ClearsOtherEvents() const override { return ClearAllCurrentlyActiveEvents; }

    // Designer values: the boss types in spawn order, each one's delay in seconds after the
    // start (a boss without one spawns at once), and the start sound (empty for none).
    std::vector<std::string> Bosses;
    std::vector<float> DelayBeforeBossSpawn;
    bool ClearAllCurrentlyActiveEvents = false;
    bool PauseAllOtherEvents = true;
    std::string BossSpawnSFX;

    std::vector<Hash32> bossTypeHashes;
    float fCurTimeInEvent = 0.0f;
    size_t iBossIdx = 0;
    bool bSpawningFinished = false;
    engine::Vector2 bossStartPos;
    bool bHasStartSFX = false;
    Hash32 startSoundHash;

private:
    float DelayOf(size_t boss) const;
    // Spawns every boss now due; true once all have spawned.
    bool CheckForSpawns();
    void EndFight();
    // "BossStart" or "BossComplete", with the tutorial funnel's step in the first missions.
    void SendBossAnalytics(const char* eventName) const;
};
