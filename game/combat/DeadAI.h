#pragma once

#include "engine/render/Material.h"
#include "game/combat/ControlBase.h"

class SquadController;

// The ghost of a regular-mode member: the living leader standing next to it fills its revive ring
// and brings it back; away from it the ring drains.
class DeadAI : public engine::Cloneable<DeadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    // Gives the member its own copy of the revive ring's material, so each ring fills on its own.
    void AwakeInit(PlayableChar* inOwner) override;
    // The member has died.
    void ResetObj() override;
    // Shows the ghost: its animation and, while the ghost is on screen, its speech bubble.
    void ActivateOffscreenIndicator();

    // Designer data.
    float ReviveTime = 2.0f;
    float ReviveFillSpeed = 1.0f;
    float ReviveDrainSpeed = 0.5f;
    // The leader counts as near within twice this.
    float ReviveRadius = 0.2f;
    // Share of the base health a revived member gets.
    static constexpr float DefaultReviveHealthPercent = 0.5f;
    float ReviveHealthPercent = DefaultReviveHealthPercent;

    SquadController* squad = nullptr;
    engine::MaterialPtr reviveMatInst;
    float fReviveTimer = 0.0f;

private:
    void SetProgress();
};
