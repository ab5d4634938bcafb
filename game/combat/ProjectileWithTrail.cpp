/*
 * Runs a round's own ribbon through its pool life: hidden when pooled, restarted at each spawn, no
 * longer fed on return, with each step following the base class's own and skipped without a
 * renderer.
 */
#include "game/combat/ProjectileWithTrail.h"

#include "engine/core/CloneMap.h"
#include "engine/render/TrailRenderer.h"

void ProjectileWithTrail::PoolCreationInit() {
    BasicProjectile::PoolCreationInit();
    if (TrailVFX) TrailVFX->SetEnabled(false);
}

void ProjectileWithTrail::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                               WeaponBase* weapon) {
    BasicProjectile::Init(position, direction, id, owner, weapon);
    if (!TrailVFX) return;
    // Off and cleared first, so the ribbon does not stretch from where the round last ended.
    TrailVFX->SetEnabled(false);
    TrailVFX->Clear();
    TrailVFX->SetEnabled(true);
    TrailVFX->emitting = true;
}

void ProjectileWithTrail::ReturnToPoolInit() {
    BasicProjectile::ReturnToPoolInit();
    // Only emission stops here; the renderer stays enabled until the next Init switches it off and
    // clears it.
    if (TrailVFX) TrailVFX->emitting = false;
}

void ProjectileWithTrail::RemapReferences(const engine::CloneMap& map) {
    BasicProjectile::RemapReferences(map);
    map.Remap(TrailVFX);
}
