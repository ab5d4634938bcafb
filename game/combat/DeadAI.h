#pragma once

#include "game/combat/ControlBase.h"

// The ghost of a regular-mode member, revived by the living leader standing next to it.
class DeadAI : public engine::Cloneable<DeadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    // Shows the screen-edge marker when the ghost is outside the view.
    void ActivateOffscreenIndicator() {}

    float ReviveTime = 2.0f;
    float ReviveFillSpeed = 1.0f;
    float ReviveDrainSpeed = 0.5f;
    float ReviveRadius = 0.2f;
    // Share of the base health a revived member gets.
    static constexpr float DefaultReviveHealthPercent = 0.5f;
    float ReviveHealthPercent = DefaultReviveHealthPercent;
};
