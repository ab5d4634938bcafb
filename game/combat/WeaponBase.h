#pragma once

#include "engine/core/Object.h"

class Character;
class PlayableChar;

// One level of a weapon held by a character.
class WeaponBase : public engine::Cloneable<WeaponBase> {
public:
    // Damage dealt by this weapon level in the mission.
    float DamageDone = 0.0f;
    Character* Parent = nullptr;       // the owner
    PlayableChar* ParentChar = nullptr;  // the owner when it is a squad member
};
