/*
 * Spawns a clump of enemies around one point over several frames. Init lays out the offsets once,
 * InitParams picks a new centre and rewinds the counters for each run, and FrameUpdate walks
 * through the offsets until none are left. A repeat therefore keeps the clump's shape but may move
 * it sideways.
 */
#include "game/mission/RunnerSpawnEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/random/Random.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/RunnerSpawnLine.h"
#include "game/mission/UniqueID.h"

namespace {

constexpr float kQuarterTurn = engine::Mathf::PI / 2.0f;

// Compares squared lengths, which saves a square root per pair. The test is strict, so a candidate
// exactly minDistance away is accepted, as is any candidate while nothing has been placed.
bool Crowds(const std::vector<engine::Vector2>& placed, engine::Vector2 candidate, float minDistance) {
    const float minSq = minDistance * minDistance;
    return std::any_of(placed.begin(), placed.end(),
                       [&](engine::Vector2 p) { return (p - candidate).sqrMagnitude() < minSq; });
}

}  // namespace

void RunnerSpawnEvent::Init(float duration) {
    MissionEventBase::Init(duration);
    EnemyTypeHash = Hash32::Compute(EnemyType);
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    // The width is twice the radius. Without an enemy manager it is 0, so no candidate counts as
    // crowding and the first try is kept.
    fEnemyWidth = enemies ? 2.0f * enemies->GetRadiusFromHash(EnemyTypeHash) : 0.0f;
    clusterOffsets.clear();
    // Returns before a negative count could be cast to a huge unsigned size for reserve.
    if (NumEnemies < 1) return;
    clusterOffsets.reserve(static_cast<std::size_t>(NumEnemies));
    float lo = 0.0f;
    float hi = kQuarterTurn;
    const int32_t quarter = NumEnemies / 4;
    for (int32_t i = 0; i < NumEnemies; ++i) {
        engine::Vector2 offset;
        for (int32_t attempt = 0; attempt < MaxPlacementTries; ++attempt) {
            const float angle = engine::Random::Range(lo, hi);
            const float distance = engine::Random::Range(0.0f, MaxRadiusForClump);
            offset = engine::Vector2(std::cos(angle), std::sin(angle)) * distance;
            // The required gap between centres is two enemy widths: a radius of 0.5 gives a width
            // of 1 and a gap of 2. If every try fails, the last candidate stays in offset and is
            // used.
            if (!Crowds(clusterOffsets, offset, 2.0f * fEnemyWidth)) break;
        }
        clusterOffsets.push_back(offset);
        // Moves on to the next quarter turn. With 8 enemies quarter is 2, so the sector advances
        // after i = 0, 2, 4 and 6: enemy 0 lies in the first sector, 1 and 2 in the second, 3 and
        // 4 in the third, 5 and 6 in the fourth, and 7 in the first again. The count is tested
        // first because below 4 quarter is 0 and the modulo would divide by zero.
        if (NumEnemies >= 4 && i % quarter == 0) {
            lo += kQuarterTurn;
            hi += kQuarterTurn;
        }
    }
}

bool RunnerSpawnEvent::ResetObj(float timeAfterStart) {
    MissionEventBase::ResetObj(timeAfterStart);
    InitParams();
    return true;
}

void RunnerSpawnEvent::InitParams() {
    iNumLeftToSpawn = NumEnemies;
    const float x = ClumpCenterRangeX.x == ClumpCenterRangeX.y
                        ? ClumpCenterRangeX.x
                        : engine::Random::Range(ClumpCenterRangeX.x, ClumpCenterRangeX.y);
    // The whole clump radius is passed, not just the centre, so that the outer enemies are taken
    // into account at the map's edge.
    const engine::Vector3 inside = RunnerSpawnLine::InsideMap({x, RunnerSpawnLine::Y(), 0.0f}, MaxRadiusForClump);
    spawnPos = engine::Vector2(inside.x, inside.y);
    iclusterIdx = 0;
    bSpawningFinished = false;
}

bool RunnerSpawnEvent::FrameUpdate(float inDt) {
    if (bSpawningFinished) {
        MissionEventBase::FrameUpdate(inDt);
        return false;
    }
    StoreDt(inDt);
    EnemyManager* enemies = EnemyManager::Instance.Get();
    PlayableChar* leader = LocalLeader();
    // At most MaxSpawnsPerFrame per call: 25 enemies come as 10, 10 and 5. A count of 0 or less
    // skips the loop and finishes at once.
    const int32_t thisFrame = std::min(iNumLeftToSpawn, MaxSpawnsPerFrame);
    for (int32_t i = 0; i < thisFrame; ++i) {
        const auto idx = static_cast<std::size_t>(iclusterIdx);
        const engine::Vector2 offset = idx < clusterOffsets.size() ? clusterOffsets[idx] : engine::Vector2();
        // Without an enemy manager nothing is spawned, yet the counters still advance, so the
        // event finishes all the same.
        if (enemies) enemies->SpawnEnemyAt(EnemyTypeHash, spawnPos + offset, leader, UniqueID::Get());
        ++iclusterIdx;
        --iNumLeftToSpawn;
    }
    if (iNumLeftToSpawn > 0) return false;
    bSpawningFinished = true;
    // Reports true on the frame the clump completes, except for a repeating event whose
    // iRepeatCount has already reached 1.
    return !(RepeatingEvent && iRepeatCount >= 1);
}

int32_t RunnerSpawnEvent::NumEnemiesGenerated() const {
    if (!RepeatingEvent) return NumEnemies;
    // Multiplied in 64 bits and then clamped, since 100000 enemies repeated 30000 times make
    // 3000000000, more than an int32_t holds.
    const int64_t total = static_cast<int64_t>(NumEnemies) * NumberOfTimesToRepeat;
    return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
