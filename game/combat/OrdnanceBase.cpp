/*
 * Adds to the pooled base what ordnance shares: its owner and weapon, an optional emission layer
 * and the crediting of damage. PoolCreationInit prepares the layer once, and Init ties the object
 * to its attacker on each spawn. Leaving play goes through OrdnanceManager, either queued or at
 * once.
 */
#include "game/combat/OrdnanceBase.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/ShaderProps.h"

void OrdnanceBase::RemapReferences(const engine::CloneMap& map) {
    ObjBase::RemapReferences(map);
    map.Remap(SpriteParentTrans);
    map.Remap(EmissionRenderer);
}

void OrdnanceBase::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    if (SpriteParentTrans) spriteParentTransBaseScale = SpriteParentTrans->localScale;
    // Later methods test this flag and not the pointer, so EmissionRenderer must not be cleared
    // after set-up.
    bHasEmission = EmissionRenderer != nullptr;
    if (bHasEmission) {
        // SetEmissionAlpha applies this same block again, so the colour stored here survives each
        // alpha change.
        emissionPropBlock.SetColor(ShaderProps::Color, EmissionRenderer->color);
        EmissionRenderer->SetPropertyBlock(emissionPropBlock);
    }
}

void OrdnanceBase::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t /*id*/, Character* owner,
                        WeaponBase* weapon) {
    Owner = owner;
    ParentWeapon = weapon;
    Pos = position;
    DirVec = direction;
    Scale = engine::Vector3::one;
    ShouldProcessCollisions = true;
    if (UseLighting && GameManager::Mode == GameManager::GameMode::Runner)
        if (LightingManager* lights = LightingManager::Instance.Get())
            lights->AddLight(position.x, position.y, LightData, 1.0f);
}

void OrdnanceBase::ReturnToPoolInit() {
    ObjBase::ReturnToPoolInit();
    if (bHasEmission) EmissionRenderer->SetEnabled(false);
}

void OrdnanceBase::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) {
    ObjBase::EnableVisualsAndCollision(active, setRendererImmediately, ignoreCollision);
    // The layer switches at once, even when the main sprite's change waits for LateFrameUpdate.
    if (bHasEmission) EmissionRenderer->SetEnabled(active);
}

void OrdnanceBase::SetEmissionAlpha(float alpha) {
    if (!bHasEmission) return;
    emissionPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    EmissionRenderer->SetPropertyBlock(emissionPropBlock);
}

void OrdnanceBase::ReturnThisToPool(bool queue) {
    OrdnanceManager* manager = OrdnanceManager::Instance.Get();
    if (!manager) return;
    if (queue) manager->QueueForReturnToPool(this);
    else manager->ReturnToPool(this);
}

void OrdnanceBase::CreditDamage(float dealt) const {
    // Ordnance without a weapon still counts towards the local squad's total.
    if (ParentWeapon) ParentWeapon->DamageDone += dealt;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads && squads->LocalSquad) squads->LocalSquad->TotalDamageDone += dealt;
}
