/*
 * Flies as a basic projectile until it drops below ProjCollisionY, then damages the base and ends
 * with OnImpact. A round the basic update has already finished returns early and leaves the base
 * alone.
 */
#include "game/combat/DefenseEnemyProjectile.h"

#include "game/combat/Character.h"
#include "game/mission/DefenseSceneManager.h"

bool DefenseEnemyProjectile::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    if (BasicProjectile::FrameUpdate(inDt, posUpdated, visualUpdated, shadowUpdated)) return true;
    if (Pos.y >= DefenseSceneManager::ProjCollisionY) return false;
    // A round without an owner still ends at the line, but with zero damage.
    const float damage = Owner ? Owner->ApplyHealthConditionalDamage(Owner->TotalAttack * DamagePercent) : 0.0f;
    if (DefenseSceneManager* scene = DefenseSceneManager::Instance.Get()) scene->BaseTakeDamage(damage);
    OnImpact(true);
    return true;
}
