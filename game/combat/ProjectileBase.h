#pragma once

#include <string>

#include "game/combat/OrdnanceBase.h"

// A round that flies: its speed and life give the reach, and it may leave ordnance where it hits.
class ProjectileBase : public engine::Cloneable<ProjectileBase, OrdnanceBase> {
public:
    // Designer data.
    float MovementSpeed = 1.0f;
    bool DeployOrdnanceOnImpact = false;
    std::string ImpactOrdnance;  // designer name of the ordnance spawned on impact

    float GetBaseSpeed() const override { return MovementSpeed; }
    float GetBaseLifetime() const override { return LifespanInSec; }
};
