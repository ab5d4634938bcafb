#include "game/combat/AcidPoolAOE.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceManager.h"
#include "game/presentation/ShaderProps.h"

void AcidPoolAOE::PoolCreationInit() {
    OrdnanceBase::PoolCreationInit();
    if (Collider) colliderOffset = Collider->offset();
    fFadeTimestep = FadeOutTime > 0.0f ? 1.0f / FadeOutTime : 0.0f;
}

void AcidPoolAOE::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                       WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    fBaseDamageToUse = 0.0f;
    // An enemy's pool outlives its owner: keep the attack, not the owner.
    if (Owner && Owner->IsEnemy) {
        fBaseDamageToUse = Owner->TotalAttack;
        Owner = nullptr;
    }
    ShouldProcessCollisions = false;
    fTimeLeft = LifespanInSec;
    bFadingOut = false;
    fAlpha = 1.0f;
    MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
    if (TheRenderer) TheRenderer->SetPropertyBlock(MatPropBlock);
}

bool AcidPoolAOE::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (bFadingOut) {
        // A fade time of 0 ends the pool at once.
        fAlpha = fFadeTimestep > 0.0f ? fAlpha - fFadeTimestep * dt : 0.0f;
        if (fAlpha <= 0.0f) {
            ReturnThisToPool(true);
            return true;
        }
        MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
        MatPropBlockUpdated = true;
        return false;
    }
    const engine::Vector2 centre = Pos + colliderOffset;
    const float pct = DamagePercent * dt;
    if (!Owner) {
        OrdnanceManager::CheckForDamageFromAOE(centre, ColliderRadius, hits, pct, fBaseDamageToUse, AffectsEnemies,
                                               AffectsPlayers);
    } else {
        const float dealt = OrdnanceManager::CheckForDamageFromAOE(centre, ColliderRadius, hits, pct, Owner,
                                                                   AffectsEnemies, AffectsPlayers, 0.0f);
        CreditDamage(dealt);
    }
    fTimeLeft -= dt;
    if (fTimeLeft <= 0.0f) {
        bFadingOut = true;
        fAlpha = 1.0f;
    }
    return false;
}
