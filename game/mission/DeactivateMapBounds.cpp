/*
 * Has the barrier manager, if there is one, remove the map bounds on reset.
 */
#include "game/mission/DeactivateMapBounds.h"

#include "game/combat/BarrierManager.h"

bool DeactivateMapBounds::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (BarrierManager* barriers = BarrierManager::Instance.Get()) barriers->RemoveMapBounds();
    return false;
}
