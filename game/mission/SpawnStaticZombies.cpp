/*
 * Places the whole set of zombies during the reset and needs no frame updates of its own. Init
 * hashes the type name that ResetObj then spawns by, so it has to come first.
 */
#include "game/mission/SpawnStaticZombies.h"

#include "engine/log/Log.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/TransUpdate.h"
#include "game/mission/UniqueID.h"

void SpawnStaticZombies::Init(float duration) {
    MissionEventBase::Init(duration);
    zombieHash = Hash32::Compute(StaticZombieInternalIdentifier);
}

bool SpawnStaticZombies::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies) return false;
    // A short facing list is tolerated: with 5 positions and 3 facings, the last two zombies face
    // left.
    if (FaceRight.size() < SpawnPositions.size())
        engine::Log::Warning("{0} of {1} static zombies have no facing; they face left",
                             SpawnPositions.size() - FaceRight.size(), SpawnPositions.size());
    PlayableChar* leader = LocalLeader();
    for (size_t j = 0; j < SpawnPositions.size(); ++j) {
        EnemyBaseClass* zombie = enemies->SpawnEnemyAt(zombieHash, SpawnPositions[j], leader, UniqueID::Get());
        // A failed spawn skips one position; the shared index keeps later facings matched to their
        // positions.
        if (!zombie) continue;
        // Sprites are drawn facing left; a static zombie never turns, so its look is written once.
        zombie->Scale.x = j < FaceRight.size() && FaceRight[j] ? -1.0f : 1.0f;
        if (zombie->VisualsContainerTransform)
            TransUpdate::AddVisualJob(zombie->Scale, zombie->Rot, zombie->VisualsContainerTransform);
    }
    return false;
}
