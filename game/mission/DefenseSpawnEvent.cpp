/*
 * Spawns a wave of enemies as a clump placed by the camera's view, and again for each repeat. Init
 * draws the clump's offsets once and every repeat reuses them, while PrepareWave picks the centre
 * anew and refills the counters. FrameUpdate then spends the wave a few enemies at a time. Init
 * must run before any spawning, because each enemy's place is read from those offsets.
 */
#include "game/mission/DefenseSpawnEvent.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/random/Random.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/UniqueID.h"

void DefenseSpawnEvent::Init(float duration) {
    eventDuration = duration;
    EnemyTypeHash = Hash32::Compute(EnemyType);
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    // Without an enemy manager the width is 0, so the spacing test accepts every first candidate.
    fEnemyWidth = 2.0f * (enemies ? enemies->GetRadiusFromHash(EnemyTypeHash) : 0.0f);
    BuildClusterOffsets();
}

void DefenseSpawnEvent::BuildClusterOffsets() {
    clusterOffsets.clear();
    // a negative count is a wave of none
    clusterOffsets.reserve(static_cast<size_t>(std::max(NumEnemies, 0)));
    // Two widths are four radii: a radius of 0.1 gives a width of 0.2 and keeps centres at least
    // 0.4 apart.
    const float minDistance = 2.0f * fEnemyWidth;
    for (int32_t i = 0; i < NumEnemies; ++i) {
        engine::Vector2 candidate;
        for (int32_t attempt = 0; attempt < OffsetCandidates; ++attempt) {
            const float theta = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
            // Drawing the radius evenly, rather than by area, makes places denser toward the
            // clump's centre.
            const float r = engine::Random::Range(0.0f, MaxRadiusForClump);
            candidate = engine::Vector2(engine::Mathf::Cos(theta) * r, engine::Mathf::Sin(theta) * r);
            const bool clear = std::all_of(clusterOffsets.begin(), clusterOffsets.end(), [&](engine::Vector2 taken) {
                return engine::Vector2::Distance(candidate, taken) >= minDistance;
            });
            if (clear) break;
        }
        // Exactly one offset is stored per enemy, even when all candidates were too close;
        // SpawnThisFrame relies on this to index without a bounds check.
        clusterOffsets.push_back(candidate);
    }
}

bool DefenseSpawnEvent::ResetObj(float timeAfterStart) {
    fCurEventTime = timeAfterStart;
    if (RepeatingEvent) ResetRepeats(timeAfterStart);
    PrepareWave();
    return true;
}

void DefenseSpawnEvent::PrepareWave() {
    iNumLeftToSpawn = NumEnemies;
    const CameraView view = ViewOf(MissionCamera());
    // With cy at 10, T at 5 and a clump radius of 0.5, the centre lands at y 15.25.
    spawnPos.y = view.cy + view.T + 0.5f * MaxRadiusForClump;
    // Equal ends mean a fixed x, and no random number is drawn.
    spawnPos.x = ClumpCenterRangeX.x == ClumpCenterRangeX.y
                     ? ClumpCenterRangeX.x
                     : engine::Random::Range(ClumpCenterRangeX.x, ClumpCenterRangeX.y);
    const MapManager* maps = MapManager::Instance.Get();
    if (const MapBase* map = maps ? maps->CurMap.Get() : nullptr) {
        engine::Vector3 inside;
        if (StaticUtils::CheckInsideAABox(engine::Vector3(spawnPos), MaxRadiusForClump, map->TopLeftBoundary,
                                          map->BottomRightBoundary, inside))
            spawnPos = engine::Vector2(inside.x, inside.y);
    }
    iclusterIdx = 0;
    bSpawningFinished = false;
}

bool DefenseSpawnEvent::FrameUpdate(float inDt) {
    if (bSpawningFinished) {
        // counts down to the next repeat and prepares it; the last repeat's wave still has to
        // come, so the base's end is not this event's
        MissionEventBase::FrameUpdate(inDt);
        return false;
    }
    StoreDt(inDt);
    SpawnThisFrame();
    // A wave of zero or fewer enemies passes straight through and finishes on its first frame.
    if (iNumLeftToSpawn > 0) return false;
    bSpawningFinished = true;
    return !(RepeatingEvent && iRepeatCount >= 1);
}

void DefenseSpawnEvent::SpawnThisFrame() {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    PlayableChar* leader = LocalLeader();
    // A wave of 25 takes three frames: 10, 10 and 5.
    const int32_t count = std::min(iNumLeftToSpawn, MaxSpawnsPerFrame);
    // every attempt uses up its place in the clump, whether an enemy came or not
    for (int32_t i = 0; i < count; ++i, ++iclusterIdx, --iNumLeftToSpawn) {
        if (!enemies) continue;
        const engine::Vector2 at = spawnPos + clusterOffsets[static_cast<size_t>(iclusterIdx)];
        // The enemy is given the clump's centre and radius for retries, not its own place in the
        // clump.
        if (EnemyBaseClass* enemy = enemies->SpawnEnemyAt(EnemyTypeHash, at, leader, UniqueID::Get()))
            enemy->SetSpawnRetryParams(spawnPos, MaxRadiusForClump);
    }
}
