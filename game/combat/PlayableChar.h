#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

// A squad member in the mission scene.
class PlayableChar : public engine::Cloneable<PlayableChar> {
public:
    engine::Vector2 Pos;  // logical world position, read by the camera every frame
    float MaxHealth = 100.0f;
    float CurrentHealth = 100.0f;

    bool IsDead() const { return CurrentHealth <= 0.0f; }
};
