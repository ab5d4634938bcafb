/*
 * Copies the barrier walls into the squad limits; when they fall, the last corners remain but
 * BoundariesActive turns false.
 */
#include "game/mission/MapInfinite.h"

#include "game/combat/BarrierManager.h"

void MapInfinite::FrameUpdate() {
    if (!BoundsChanged()) return;
    BoundariesActive = BarrierManager::MapBoundsActive;
    if (!BoundariesActive) return;
    TopLeftBoundary = BarrierManager::MapTL;
    BottomRightBoundary = BarrierManager::MapBR;
}
