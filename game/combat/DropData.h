#pragma once

#include <string>
#include <vector>

#include "game/mission/GameMaterial.h"
#include "game/mission/Hash32.h"
#include "protobuf/character_id.pb.h"

class PlayableChar;

// The drop table of an enemy or destructible: a list of rolls, each with a chance and one or more
// weighted candidates. Rolled when the owner dies.
struct DropData {
    struct PickupDropData {
        float WeightedChance = 1.0f;
        std::string PickupType;  // the internal name of a pickup type
        bool HasSubType = false;
        protos::ProtoCharacterId CharId = static_cast<protos::ProtoCharacterId>(0);
        GameMaterial::MatType GameMaterialType = GameMaterial::MatType::None;
        Hash32 HashedType;
    };
    struct SingleDrop {
        float PercentChanceOfDrop = 1.0f;  // a fraction: 1 always drops
        std::vector<PickupDropData> Pickups;
    };

    // Designer data.
    bool SpawnPickupWithInertia = true;
    std::vector<SingleDrop> Drops;
    float DropRadius = 0.0f;

    // Once per owner: hashes the candidates and keeps each roll's weights.
    void PoolCreationInit();
    // Rolls every roll at (x, y); thrown pickups fly along the hit direction. `character` is the
    // member that caused the drop, or none.
    void DropPickup(float x, float y, float hitDirX, float hitDirY, PlayableChar* character);

private:
    std::vector<std::vector<float>> weightedChancesForDrop;  // empty for a single candidate
    std::vector<bool> pickupsContainHealth;
    std::vector<float> adjustedWeights;
};
