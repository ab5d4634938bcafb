#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/combat/ObjBase.h"
#include "game/presentation/LightSetupData.h"

namespace engine {
class Collider2D;
}
class Character;
class WeaponBase;

// The ordnance tag carried by every template; nothing in the game reads it.
class OrdnanceTraits {
public:
    enum class Traits : int32_t { General = 0, Fire = 1, Ice = 2, Water = 3 };
};

// Base of everything a weapon or an enemy puts into the world: rounds, grenades and areas.
class OrdnanceBase : public engine::Cloneable<OrdnanceBase, ObjBase> {
public:
    static constexpr int32_t MaxHits = 64;

    // First, in the last frame line of the base: what the frame step and a hit read.
    WeaponBase* ParentWeapon = nullptr;
    Character* Owner = nullptr;
    // The transform of the visuals (designer data); receives the scale and rotation writes.
    engine::Transform* SpriteParentTrans = nullptr;
    // Designer data: share of the attacker's total attack one hit deals; per second for the
    // lingering areas.
    float DamagePercent = 0.1f;
    // Designer data: speed of the push a hit gives an enemy; 0 gives none.
    float KnockbackAmount = 0.0f;
    // Designer data: a piercing round is not used up by a hit; its damage is per second of overlap.
    bool ArmorPiercing = false;
    // Whether collision passes may use it.
    bool ShouldProcessCollisions = false;

protected:
    bool bHasEmission = false;

public:
    // Designer data.
    OrdnanceTraits::Traits Traits = OrdnanceTraits::Traits::General;
    float LifespanInSec = 1.0f;
    // Which side the area sweeps hit.
    bool AffectsEnemies = true;
    bool AffectsPlayers = false;
    // Taken out of play when a boss fight starts.
    bool RemoveForBoss = false;
    // Pool sizing: enemy demand is capped; a fixed size (-1: none) overrides every request.
    int32_t MaxPoolSizeForEnemies = 50;
    int32_t FixedPoolSize = -1;
    // A short light where it spawns, in the Runner mode.
    bool UseLighting = false;
    LightSetupData LightData;
    // Optional emissive layer over the main sprite.
    engine::SpriteRenderer* EmissionRenderer = nullptr;

    // Puts the pooled object into play (called by the manager's spawn).
    virtual void Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                      WeaponBase* weapon);
    // Reach figures read when the type is first requested.
    virtual float GetBaseSpeed() const { return 0.0f; }
    virtual float GetBaseLifetime() const { return 0.0f; }
    // The round has hit something; `queue` when called inside the manager's frame pass.
    virtual void OnImpact(bool queue) { (void)queue; }
    // Back to the pool: queued for the end of the frame pass, or at once.
    virtual void ReturnThisToPool(bool queue);
    // Adds damage this object dealt to its weapon's and the local squad's totals.
    void CreditDamage(float dealt) const;

    void PoolCreationInit() override;
    void ReturnToPoolInit() override;
    // The emission layer follows the main sprite.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // Writes the alpha to the emission layer's own block and applies it at once.
    void SetEmissionAlpha(float alpha);

    // Each object's own overlap buffer, so sweeps allocate nothing.
    std::array<engine::Collider2D*, MaxHits> hits{};
    engine::Vector3 spriteParentTransBaseScale = engine::Vector3::one;
    engine::MaterialPropertyBlock emissionPropBlock;

private:
    friend class OrdnanceManager;
    // Where the manager's live list holds this object; -1 while out of play.
    int32_t inUseSlot = -1;
};
