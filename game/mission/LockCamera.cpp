/*
 * Sets the vertical lock on the mission camera, if there is one, when the event is reset.
 */
#include "game/mission/LockCamera.h"

#include "game/presentation/GameplayCam.h"

bool LockCamera::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (GameplayCam* cam = MissionCamera()) cam->SetVertCamLock(true);
    return false;
}
