/*
 * Spawns one crate at reset, with no target, placed by the camera's height at that moment.
 */
#include "game/mission/SpawnTutorialCrate.h"

#include "game/combat/EnemyManager.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/GameplayCam.h"

void SpawnTutorialCrate::Init(float duration) {
    MissionEventBase::Init(duration);
    crateHash = Hash32::Compute(CrateInternalIdentifier);
}

bool SpawnTutorialCrate::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    EnemyManager* enemies = EnemyManager::Instance.Get();
    const GameplayCam* cam = MissionCamera();
    if (!enemies || !cam || !cam->CamTransform) return false;
    // With the camera at height 2 and a half height of 5, the crate goes to 2 - 0.8 * 5 = -2.
    const float y = cam->CamTransform->position().y - DropDepth * cam->LocalFrustumTop;
    enemies->SpawnEnemyAt(crateHash, engine::Vector2(0.0f, y), nullptr, UniqueID::Get());
    return false;
}
