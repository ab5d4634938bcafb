#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"

class Ability;

// A report line of one unlocked weapon or passive ability of a squad member.
struct AbilityData {
    AbilityData() = default;
    AbilityData(std::string name, int32_t level, float damageDone)
        : Name(std::move(name)), Level(level), DamageDone(damageDone) {}

    std::string Name;
    int32_t Level = 0;
    float DamageDone = 0.0f;
    engine::SpritePtr Sprite;
    const ::Ability* Ability = nullptr;  // the ability it describes, owned by its character
};
