/*
 * Spawns the map bounds if a BarrierManager exists, and returns false either way.
 */
#include "game/mission/ActivateMapBounds.h"

#include "game/combat/BarrierManager.h"

bool ActivateMapBounds::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (BarrierManager* barriers = BarrierManager::Instance.Get()) barriers->SpawnMapBoundsForGame();
    return false;
}
