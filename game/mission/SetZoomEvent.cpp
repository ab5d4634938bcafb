/*
 * Sets the mission camera's zoom level as a one-shot: all the work happens in ResetObj, which
 * returns false.
 */
#include "game/mission/SetZoomEvent.h"

#include "game/presentation/GameplayCam.h"

bool SetZoomEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (GameplayCam* cam = MissionCamera()) cam->ZoomTo(ZoomLevelIndex);
    return false;
}
