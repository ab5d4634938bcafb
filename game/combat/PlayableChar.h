#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/mission/CharData.h"

// A squad member in the mission scene.
class PlayableChar : public engine::Cloneable<PlayableChar> {
public:
    engine::Vector2 Pos;  // logical world position, read by the camera every frame
    float MaxHealth = 100.0f;
    float CurrentHealth = 100.0f;

    std::shared_ptr<const ::CharBaseData> CharBaseData;
    // The members of this member's squad, in squad order.
    const std::vector<PlayableChar*>* Squad = nullptr;

    bool IsDead() const { return CurrentHealth <= 0.0f; }
    // The member is in the squad in this run.
    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }
};
