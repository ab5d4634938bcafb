#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/presentation/VFXData.h"
#include "game/presentation/VFXManager.h"

namespace engine {
class SpriteRenderer;
}

// One disk of the spinning disks: what it does to what it touches, and its look.
class DiskObj : public engine::Cloneable<DiskObj> {
public:
    static constexpr float fSpriteToColliderConversion = 0.125f;

    // Designer data.
    bool ArmorPiercing = false;  // stays after a hit; its damage is then per second of contact
    bool StopsIncomingRounds = false;
    float DamagePercent = 0.1f;
    float KnockbackAmount = 0.0f;
    bool HasTrail = false;
    engine::Color TrailColor = engine::Color::white;
    float TrailSize = 0.5f;
    float TrailSpawnFrequency = 0.015f;
    float TrailLifetime = 0.3f;
    engine::Transform* TheTransform = nullptr;
    engine::SpriteRenderer* TheRenderer = nullptr;
    VFXData ExplodeVFX;
    float CollisionRadius = 0.0f;  // from the disk's scale

    void PoolCreationInit();
    // Shows or hides the disk, with its trail.
    void SetActive(bool active);
    void SetAlpha(float alpha);
    // The disk is used up: hidden until the next appearance, with its burst.
    void Explode();

    bool Shown() const { return bShown; }
    engine::Vector2 Position() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    void ReleaseTrail();

    engine::MaterialPropertyBlock matPropBlock;
    VFXManager::TrailData* trail = nullptr;
    bool bShown = false;
};
