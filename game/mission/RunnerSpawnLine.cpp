/*
 * Works out the height at which runner events spawn from the mission camera, and keeps positions
 * inside the current map. Camera and map are looked up on each call, so the results follow the
 * moving view, and each lookup has a fallback when they are absent.
 */
#include "game/mission/RunnerSpawnLine.h"

#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameplayCam.h"

namespace {

const GameplayCam* Camera() { return GameManager::Instance ? GameManager::Instance->GameCam.Get() : nullptr; }

}  // namespace

float RunnerSpawnLine::CameraY() {
    const GameplayCam* cam = Camera();
    return cam && cam->CamTransform ? cam->CamTransform->position().y : 0.0f;
}

// With the camera at y 20 and a top half extent of 8 the line is at 29; without a camera it is at
// 1.
float RunnerSpawnLine::Y() {
    const GameplayCam* cam = Camera();
    return CameraY() + (cam ? cam->LocalFrustumTop : 0.0f) + 1.0f;
}

engine::Vector3 RunnerSpawnLine::InsideMap(const engine::Vector3& pos, float radius) {
    const MapBase* map = MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr;
    if (!map) return pos;
    engine::Vector3 out;
    StaticUtils::CheckInsideAABox(pos, radius, map->TopLeftBoundary, map->BottomRightBoundary, out);
    return out;
}
