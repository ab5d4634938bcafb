#pragma once

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"

// Opens the jackpot wheel: a gold-only wheel, or an abilities wheel.
class JackpotPickup : public engine::Cloneable<JackpotPickup, PickupBase> {
public:
    bool IsGoldOnly = false;

    void AwardPickupToPlayer() override;
};
