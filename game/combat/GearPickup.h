#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/combat/PickupWithSecondary.h"
#include "game/mission/GameMaterial.h"

// A gear material for the player, recorded in the mission's extra rewards when it spawns; its
// award gives nothing more.
class GearPickup : public engine::Cloneable<GearPickup, PickupWithSecondary> {
public:
    int32_t Quantity = 0;
    std::shared_ptr<const GameMaterial> Material;

    // Takes the player's material of that type and shows its picture; false when there is none.
    bool SetEquipment(GameMaterial::MatType type);

    void PoolCreationInit() override;
    void AddToMissionRewards() override;

private:
    engine::MaterialPtr materialCopy;  // the renderer's own material
};
