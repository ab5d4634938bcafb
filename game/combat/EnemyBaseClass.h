#pragma once

#include "game/combat/Character.h"

namespace engine { class CircleCollider2D; }

// Base of every enemy kind.
class EnemyBaseClass : public engine::Cloneable<EnemyBaseClass, Character> {
public:
    // The crowd circle on the crowd layer, optional.
    engine::CircleCollider2D* CrowdCollider = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void QueueCollisionDisable() override;
};
