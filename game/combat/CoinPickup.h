#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"

// Coins for the mission's coin count, raised by the squad leader's gold bonus.
class CoinPickup : public engine::Cloneable<CoinPickup, PickupBase> {
public:
    CoinPickup() { ShowsInRewardScreen = false; }

    int32_t CoinsGiven = 100;

    void AwardPickupToPlayer() override;
};
