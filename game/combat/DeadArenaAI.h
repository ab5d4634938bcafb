#pragma once

#include "game/combat/ControlBase.h"

// The ghost of an arena member: once its death has played it rises, sways and fades out, and
// leaves its squad when it has faded (10 seconds with the defaults).
class DeadArenaAI : public engine::Cloneable<DeadArenaAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;

    // Designer data.
    float UpwardSpeedPerSec = 0.15f;
    float FadeSpeedPerSec = 0.1f;
    float SwaySize = 0.05f;
    // Radians per second.
    float SwaySpeed = 4.0f;

    float fAlpha = 1.0f;
    float fSinPos = 0.0f;
    float fBaseX = 0.0f;
};
