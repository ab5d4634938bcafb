#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"
#include "protobuf/wallet.pb.h"

// A currency amount for the player, shown with the currency's sprite and recorded in the mission's
// extra rewards when it spawns; its award gives nothing more.
class GearXPPickup : public engine::Cloneable<GearXPPickup, PickupBase> {
public:
    int32_t Quantity = 0;
    protos::ProtoCurrencyType Currency = protos::UNSPECIFIED_CURRENCY;

    void Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
              float groundSpeed, PlayableChar* character) override;
    void AddToMissionRewards() override;
};
