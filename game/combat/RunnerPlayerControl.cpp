/*
 * Turns finger drags into sideways movement of the leader while it runs up the map by itself.
 * Touch events store a world-space distance in fMovementX, and the next movement step applies and
 * clears it. When the mission waits for its end, the same step raises the speed factor and signals
 * the end past the trigger line.
 */
#include "game/combat/RunnerPlayerControl.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/presentation/GameplayCam.h"

namespace {

// The world x under a screen point, through the mission camera; the screen x without one.
float WorldX(engine::Vector2 screenPos) {
    const GameManager* gm = GameManager::Instance.Get();
    const GameplayCam* cam = gm ? gm->GameCam.Get() : nullptr;
    const engine::Camera* camera = cam ? cam->TheCamera.Get() : nullptr;
    if (!camera) return screenPos.x;
    return camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0.0f}).x;
}

}  // namespace

void RunnerPlayerControl::AwakeInit(PlayableChar* inOwner) {
    ControlBase::AwakeInit(inOwner);
    // Dropped first, so a repeated AwakeInit does not leave two listeners behind.
    touchSubscription.Unsubscribe();
    touchSubscription = TouchController::TouchListener2D.Subscribe(
        [this](engine::Vector2 screenPos, TouchController::TouchState state) { OnTouch(screenPos, state); });
}

void RunnerPlayerControl::OnTouch(engine::Vector2 screenPos, TouchController::TouchState state) {
    if (state == TouchController::TouchState::Down) {
        // Only marks the starting point, so the leader does not jump to the finger when it lands.
        fLastTouchX = WorldX(screenPos);
    } else if (state == TouchController::TouchState::Hold) {
        const float x = WorldX(screenPos);
        fMovementX = x - fLastTouchX;
        fLastTouchX = x;
    }
}

void RunnerPlayerControl::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) {
    dt = inDt;
    if (!owner) return;
    // A dead leader stops running but still falls and updates its facing.
    if (!owner->IsDead()) posUpdated = UpdatePlayerMovement();
    FallUnderGravity(HeightVel, shadowUpdated);
    owner->SetFacingDirection(visualsUpdated);
}

bool RunnerPlayerControl::UpdatePlayerMovement() {
    owner->BaseSpeed = MaxVertSpeedPerSec;
    owner->DirVec = engine::Vector2(fMovementX, 1.0f).normalized();
    // The drag is already a distance, so it is not scaled by dt as the run speed is.
    owner->Pos.x += fMovementX;
    owner->Pos.y += MaxVertSpeedPerSec * fSpeedMod * dt;
    // Used up here; otherwise a finger that stops sending events would keep the leader sliding.
    fMovementX = 0.0f;
    const auto* mission = dynamic_cast<RunnerMission*>(MissionManager::CurMission);
    if (mission && mission->WaitingForMissionEnd) {
        const MapManager* maps = MapManager::Instance.Get();
        const auto* map = maps ? dynamic_cast<const MapRunner*>(maps->CurMap.Get()) : nullptr;
        // Signalled on every frame past the line; the mission ends once.
        if (map && map->PlayerTriggerTrans && owner->Pos.y > map->PlayerTriggerTrans->position().y)
            MissionManager::CurMission->EndMissionSignal();
        // Climbs from 1 to 3 in two seconds; at a base speed of 0.4 that ends at 1.2 units per
        // second.
        fSpeedMod = std::min(fSpeedMod + SpeedIncreasePerSec * dt, MaxSpeedMod);
    }
    return true;
}
