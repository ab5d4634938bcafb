/*
 * Keeps a pooled disk's sprite, trail and burst in step. Pool set-up leaves the disk hidden at
 * alpha 0, so it takes both SetActive(true) and a SetAlpha above 0 to make it visible. Hiding and
 * exploding both give the trail back through ReleaseTrail, which clears the pointer so that the
 * same trail is not removed twice.
 */
#include "game/combat/DiskObj.h"

#include "engine/core/CloneMap.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/ShaderProps.h"

void DiskObj::PoolCreationInit() {
    if (!TheTransform) TheTransform = transform();
    matPropBlock = engine::MaterialPropertyBlock();
    SetAlpha(0.0f);
    if (TheRenderer) TheRenderer->SetEnabled(false);
    bShown = false;
    ExplodeVFX.Init();
    // Worked out once from the x scale alone: a scale of 2 gives 0.25. A later change of scale
    // does not reach it.
    CollisionRadius = TheTransform ? TheTransform->localScale.x * fSpriteToColliderConversion : 0.0f;
}

void DiskObj::SetActive(bool active) {
    bShown = active;
    if (TheRenderer) TheRenderer->SetEnabled(active);
    if (!HasTrail) return;
    // Released before a new one is attached, so showing a disk twice does not lose track of the
    // first trail.
    ReleaseTrail();
    if (active && VFXManager::Instance)
        trail = VFXManager::Instance->AttachTrail(TheTransform, TrailColor, TrailLifetime, TrailSpawnFrequency, TrailSize);
}

void DiskObj::SetAlpha(float alpha) {
    matPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    if (TheRenderer) TheRenderer->SetPropertyBlock(matPropBlock);
}

void DiskObj::Explode() {
    bShown = false;
    if (TheRenderer) TheRenderer->SetEnabled(false);
    if (ExplodeVFX.Valid && VFXManager::Instance) {
        const engine::Vector2 at = Position();
        VFXManager::Instance->Play(at.x, at.y, ExplodeVFX);
    }
    ReleaseTrail();
}

void DiskObj::ReleaseTrail() {
    if (trail && VFXManager::Instance) VFXManager::Instance->RemoveTrail(trail);
    trail = nullptr;
}

engine::Vector2 DiskObj::Position() const {
    const engine::Transform* t = TheTransform ? TheTransform : transform();
    if (!t) return engine::Vector2::zero;
    const engine::Vector3 p = t->position();
    return {p.x, p.y};
}

void DiskObj::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheTransform);
    map.Remap(TheRenderer);
}
