/*
 * Places a whole formation in one go when the event is reset. Init turns the type names into
 * hashes in a list parallel to Objects, and ResetObj walks both lists and asks the manager for
 * each spawn. Init therefore has to run first: with no hashes the loop places nothing.
 */
#include "game/mission/MultiDestructibleObjSpawnEvent.h"

#include "game/combat/DestructibleObjManager.h"
#include "game/mission/RunnerSpawnLine.h"
#include "game/mission/UniqueID.h"

void MultiDestructibleObjSpawnEvent::Init(float duration) {
    MissionEventBase::Init(duration);
    // A repeated Init would otherwise append a second set of hashes.
    ObjTypeHashes.clear();
    for (const MultiObjData& object : Objects) ObjTypeHashes.push_back(Hash32::Compute(object.Type));
}

bool MultiDestructibleObjSpawnEvent::ResetObj(float timeAfterStart) {
    MissionEventBase::ResetObj(timeAfterStart);
    DestructibleObjManager* objects = DestructibleObjManager::Instance.Get();
    if (!objects) return false;
    const float cameraY = RunnerSpawnLine::CameraY();
    const float line = RunnerSpawnLine::Y();
    for (std::size_t i = 0; i < Objects.size() && i < ObjTypeHashes.size(); ++i) {
        const MultiObjData& object = Objects[i];
        const float r = objects->GetWidthFromHash(ObjTypeHashes[i]);
        const engine::Vector3 inside = RunnerSpawnLine::InsideMap({object.Pos.x, cameraY, 0.0f}, r);
        // Only x comes from the map limit; a Pos.y of 2 puts the object 2 above the spawn line.
        // After the loop spawnPos holds the last object's place.
        spawnPos = engine::Vector2(inside.x, line + object.Pos.y);
        objects->SpawnAt(ObjTypeHashes[i], spawnPos.x, spawnPos.y, object.HealthMultiplier, UniqueID::GetNextValue());
    }
    return false;
}
