#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"

// Heals every living member of the collector's squad, by a share of each one's health or by a
// fixed amount; each member's pickup bonus applies.
class HealthPickup : public engine::Cloneable<HealthPickup, PickupBase> {
public:
    HealthPickup() { ShowsInRewardScreen = false; }

    bool UsePercentage = false;
    float PercentOfRecipientHealth = 0.1f;
    int32_t AmountOfHealthGiven = 1;

    void AwardPickupToPlayer() override;
};
