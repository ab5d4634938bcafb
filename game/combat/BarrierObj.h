#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "game/combat/ObjBase.h"
#include "game/presentation/VFXData.h"

// One wall piece of the boss walls: placed and faded in over a second, and taken down after a
// delay with its disappear effect. Its manager steps it; its position goes through the
// transform write queue and its fade through its property block.
class BarrierObj : public engine::Cloneable<BarrierObj, ObjBase> {
public:
    static constexpr int32_t NumAngles = 16;

    VFXData DisappearVFX;  // designer

    float fAlpha = 0.0f;
    bool bFadingIn = false;
    std::array<engine::Quaternion, NumAngles> RandomAngles{};  // rotations for the disappear effect
    bool bBeingDeactivated = false;
    float fDeactivationDelay = 0.0f;

    // The pool set-up, the effect's data and the effect's rotations; hidden.
    void PoolCreationInit() override;
    // Shown at (x, y), fully transparent, fading in.
    void Appear(float x, float y);
    // True once the wall has been taken down (its effect played, hidden).
    bool CustomFrameUpdate(float inDt);
    // Starts the take-down after `delay` seconds of frame steps.
    void Disappear(float delay);
    // Hides the wall at once.
    void Deactivate();

private:
    void SetAlpha(float alpha);
};
