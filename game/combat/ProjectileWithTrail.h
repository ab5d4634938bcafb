#pragma once

#include "game/combat/ProjectileBase.h"

namespace engine {
class TrailRenderer;
}

// A straight round that draws a ribbon of its own behind it: the ribbon starts afresh at each
// spawn and stops growing when the round leaves play.
class ProjectileWithTrail : public engine::Cloneable<ProjectileWithTrail, BasicProjectile> {
public:
    // Designer data: the round's own trail renderer.
    engine::TrailRenderer* TrailVFX = nullptr;

    void PoolCreationInit() override;
    void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
              WeaponBase* weapon) override;
    void ReturnToPoolInit() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
