#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"

// Experience for the collector's squad, which applies its bonus and the level-ups.
class XPPickup : public engine::Cloneable<XPPickup, PickupBase> {
public:
    XPPickup() { ShowsInRewardScreen = false; }

    int32_t XPGiven = 5;

    void AwardPickupToPlayer() override;
};
