/*
 * Turns a configured obstacle type and x range into one spawn request. Init hashes the type name,
 * and ResetObj needs that hash both to look up the width and to spawn.
 */
#include "game/mission/DestructibleObjSpawnEvent.h"

#include "engine/random/Random.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/mission/RunnerSpawnLine.h"
#include "game/mission/UniqueID.h"

void DestructibleObjSpawnEvent::Init(float duration) {
    MissionEventBase::Init(duration);
    ObjTypeHash = Hash32::Compute(Type);
}

bool DestructibleObjSpawnEvent::ResetObj(float timeAfterStart) {
    MissionEventBase::ResetObj(timeAfterStart);
    DestructibleObjManager* objects = DestructibleObjManager::Instance.Get();
    if (!objects) return false;
    const float r = objects->GetWidthFromHash(ObjTypeHash);
    const float x = engine::Random::Range(RangePosX.x, RangePosX.y);
    // The width lookup serves as the margin for keeping the random x inside the map. Only x is
    // kept from this result; y comes from the spawn line.
    const engine::Vector3 inside = RunnerSpawnLine::InsideMap({x, RunnerSpawnLine::CameraY(), 0.0f}, r);
    spawnPos = engine::Vector2(inside.x, RunnerSpawnLine::Y());
    objects->SpawnAt(ObjTypeHash, spawnPos.x, spawnPos.y, HealthMultiplier, UniqueID::GetNextValue());
    return false;
}
