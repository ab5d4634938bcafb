/*
 * Clears the map through the enemy manager when the event is reset.
 */
#include "game/mission/ClearAllEnemiesEvent.h"

#include "game/combat/EnemyManager.h"

bool ClearAllEnemiesEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    // Does nothing while no manager exists.
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->RemoveAllEnemies(true);
    return false;
}
