#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "game/combat/PickupWithSecondary.h"
#include "protobuf/character_id.pb.h"

struct CharBaseData;

// Shards of a character for the player, recorded in the mission's extra rewards when it spawns;
// its award gives nothing more.
class ShardPickup : public engine::Cloneable<ShardPickup, PickupWithSecondary> {
public:
    uint32_t Quantity = 0;
    std::shared_ptr<const CharBaseData> Character;

    // Takes the player's character of that id and shows its shard icon; false when there is none.
    bool SetCharacter(protos::ProtoCharacterId id);

    void AddToMissionRewards() override;
};
