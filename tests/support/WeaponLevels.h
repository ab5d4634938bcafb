#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/combat/WeaponBase.h"

// One level of a weapon's upgrade tree as the cards and the information sheet read it: a weapon
// object in the test scene with its sprite and description key.
inline WeaponBase* MakeWeaponLevel(engine::SpritePtr sprite, const std::string& description) {
    auto* level = engine::Object::Create("WeaponLevel")->AddComponent<WeaponBase>();
    level->WeaponSprite = std::move(sprite);
    level->WeaponDescription = description;
    return level;
}
