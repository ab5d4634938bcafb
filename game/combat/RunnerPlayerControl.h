#pragma once

#include "engine/events/Subscription.h"
#include "game/combat/ControlBase.h"
#include "game/presentation/TouchController.h"

// The runner leader: runs up the map on its own and follows the finger's horizontal drags one to
// one. Once the finish has moved into view it speeds up to three times its pace.
class RunnerPlayerControl : public engine::Cloneable<RunnerPlayerControl, ControlBase> {
public:
    static constexpr float MaxSpeedMod = 3.0f;
    static constexpr float SpeedIncreasePerSec = 1.0f;

    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void AwakeInit(PlayableChar* inOwner) override;
    void Shutdown() override { touchSubscription.Unsubscribe(); }
    void ResetObj() override { fSpeedMod = 1.0f; }
    void OnTouch(engine::Vector2 screenPos, TouchController::TouchState state);
    bool UpdatePlayerMovement();

    // Designer data.
    float MaxVertSpeedPerSec = 0.4f;
    float HeightVel = 0.0f;

    float fMovementX = 0.0f;
    float fLastTouchX = 0.0f;
    float fSpeedMod = 1.0f;

private:
    engine::ComponentSubscription touchSubscription;
};
