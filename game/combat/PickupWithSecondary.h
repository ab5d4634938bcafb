#pragma once

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/combat/PickupBase.h"

// A pickup that shows a second picture on its sprite: the material or character shard it gives.
class PickupWithSecondary : public engine::Cloneable<PickupWithSecondary, PickupBase> {
public:
    engine::SpritePtr equipmentSprite;
};
