#include "game/combat/EnemyBaseClass.h"

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "game/mission/SceneObjController.h"

void EnemyBaseClass::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(CrowdCollider);
}

void EnemyBaseClass::QueueCollisionDisable() { SceneObjController::QueueForCollisionDisable(this); }
