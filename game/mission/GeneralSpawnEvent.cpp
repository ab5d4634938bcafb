#include "game/mission/GeneralSpawnEvent.h"

#include "engine/log/Log.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/UniqueID.h"

void GeneralSpawnEvent::Init(float duration) {
    eventDuration = duration;
    EnemyTypeHash = Hash32::Compute(EnemyType);
}

bool GeneralSpawnEvent::ResetObj(float timeAfterStart) {
    fCurEventTime = timeAfterStart;
    if (RepeatingEvent) ResetRepeats(timeAfterStart);
    fDelayUntilSpawn = FirstSpawnDelay;
    // An objective that becomes current again restarts this same copy: its total and any burst
    // cut short start afresh.
    iTotalCount = 0;
    bSpawningMultiple = false;
    iNumLeftToSpawn = 0;
    return true;
}

bool GeneralSpawnEvent::FrameUpdate(float inDt) {
    if (MissionEventBase::FrameUpdate(inDt)) return true;
    if (TotalReached()) {
        bSpawningMultiple = false;
        return false;
    }
    if (bSpawningMultiple) {
        if (!SpawnOne()) return false;
        ++iTotalCount;
        if (--iNumLeftToSpawn <= 0) bSpawningMultiple = false;
        // the burst's last enemy may complete the total; no timed spawn may go past it
        if (TotalReached()) return false;
    }
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    if (MaxAllowedAliveAtOnce != -1 && enemies && enemies->EnemyCountForType(EnemyTypeHash) >= MaxAllowedAliveAtOnce)
        return false;
    fDelayUntilSpawn -= dt;
    if (fDelayUntilSpawn > 0.0f) return false;
    // a failed spawn leaves the delay run out: it is tried again next frame
    if (!SpawnOne()) return false;
    fDelayUntilSpawn = DelayBetweenSpawns;
    ++iTotalCount;
    if (NumEnemiesToSpawnEachTime > 1) {
        bSpawningMultiple = true;
        iNumLeftToSpawn = NumEnemiesToSpawnEachTime - 1;
    }
    return false;
}

bool GeneralSpawnEvent::SpawnOne() {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies) return false;
    if (enemies->SpawnEnemy(EnemyTypeHash, UniqueID::Get())) return true;
    engine::Log::Error("Enemy type {0} is not in mission list.", EnemyType);
    return false;
}
