#pragma once

#include "game/combat/ProjectileBase.h"

// An enemy's straight round in a defense mission: crossing the defended base's line, it hurts the
// base with its owner's attack and ends there.
class DefenseEnemyProjectile : public engine::Cloneable<DefenseEnemyProjectile, BasicProjectile> {
public:
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
};
