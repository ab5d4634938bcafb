/*
 * Deals a blast's whole damage during Init, with one area check around the collider's centre, and
 * afterwards just waits to go back to the pool. Which check runs depends on the owner and the game
 * mode. The way back is the effect's finished callback or, when no effect started, the next
 * FrameUpdate.
 */
#include "game/combat/ExplosionAOE.h"

#include "engine/physics2d/Collider2D.h"
#include "game/combat/Character.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/VFXManager.h"

void ExplosionAOE::PoolCreationInit() {
    OrdnanceBase::PoolCreationInit();
    if (Collider) colliderOffset = Collider->offset();
    EnableVisualsAndCollision(false, true, false);
    ExplosionVFX.Init();
}

void ExplosionAOE::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t id, Character* owner,
                        WeaponBase* weapon) {
    OrdnanceBase::Init(position, direction, id, owner, weapon);
    ShouldProcessCollisions = false;
    // An effect started in life 4 may finish when the blast is already in life 5; its callback
    // compares the two numbers and leaves the new life alone.
    const uint32_t thisLife = ++life;
    VFXManager* effects = VFXManager::Instance.Get();
    const bool started = effects && ExplosionVFX.Valid && effects->Play(Pos.x, Pos.y, ExplosionVFX, [this, thisLife] {
        if (life == thisLife) VFXFinishedCallback();
    });
    bReturnAtNextStep = !started;

    const engine::Vector2 centre = Pos + colliderOffset;
    // An enemy's blast scales with its total attack and leaves before the crediting at the end.
    if (Owner && Owner->IsEnemy) {
        OrdnanceManager::CheckForDamageFromAOE(centre, ColliderRadius, hits, DamagePercent, Owner->TotalAttack,
                                               AffectsEnemies, AffectsPlayers);
        return;
    }
    if (GameManager::Mode == GameManager::GameMode::Arena) {
        const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
        const float modifier = arena ? arena->DamageModifierForArena : 1.0f;
        // The cast gives null for an owner that is not a PlayableChar, and also for no owner at
        // all.
        OrdnanceManager::CheckForDamageFromAOE(centre, ColliderRadius, hits, DamagePercent * modifier,
                                               dynamic_cast<PlayableChar*>(Owner));
        return;
    }
    float dealt = OrdnanceManager::CheckForDamageFromAOE(centre, ColliderRadius, hits, DamagePercent, Owner,
                                                         AffectsEnemies, AffectsPlayers, KnockbackAmount);
    // The runner's obstacles stand in the enemies' way, so a blast that hurts enemies breaks them too.
    if (GameManager::Mode == GameManager::GameMode::Runner && AffectsEnemies) {
        if (DestructibleObjManager* obstacles = DestructibleObjManager::Instance.Get())
            dealt += obstacles->CheckAOECollision(centre.x, centre.y, ColliderRadius, DamagePercent, Owner);
    }
    // Squad and obstacle damage arrive here as one sum, so a blast credits its owner once.
    CreditDamage(dealt);
}

// True goes out only in the step that has just returned the blast to its pool.
bool ExplosionAOE::FrameUpdate(float /*inDt*/, bool& /*posUpdated*/, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    if (!bReturnAtNextStep) return false;
    bReturnAtNextStep = false;
    ReturnThisToPool(true);
    return true;
}
