#pragma once

#include "game/combat/OrdnanceBase.h"
#include "game/presentation/VFXData.h"

// A one-shot blast: hurts what is inside its circle once, at spawn, and stays until its effect ends.
class ExplosionAOE : public engine::Cloneable<ExplosionAOE, OrdnanceBase> {
public:
    // Designer data.
    VFXData ExplosionVFX;

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void VFXFinishedCallback() { ReturnThisToPool(true); }

private:
    // No effect started, so no finished callback will come: the blast leaves at its first step.
    bool bReturnAtNextStep = false;
    engine::Vector2 colliderOffset;
    // Counts the blast's lives, so an effect outliving the life that started it ends nothing.
    uint32_t life = 0;
};
