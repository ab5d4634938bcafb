#include "game/mission/LockCamera.h"

#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

bool LockCamera::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    const GameManager* root = GameManager::Instance.Get();
    if (GameplayCam* cam = root ? root->GameCam.Get() : nullptr) cam->SetVertCamLock(true);
    return false;
}
