#pragma once

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"

// Pulls every other resting pickup to the collector.
class MagnetPickup : public engine::Cloneable<MagnetPickup, PickupBase> {
public:
    MagnetPickup() { ShowsInRewardScreen = false; }

    void AwardPickupToPlayer() override;
};
