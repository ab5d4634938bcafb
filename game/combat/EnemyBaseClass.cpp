#include "game/combat/EnemyBaseClass.h"

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SceneObjController.h"

void EnemyBaseClass::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(CrowdCollider);
    map.Remap(TheWeapon);
}

void EnemyBaseClass::QueueCollisionDisable() { SceneObjController::QueueForCollisionDisable(this); }

void EnemyBaseClass::PoolCreationInit() {
    Character::PoolCreationInit();
    IsEnemy = true;
    bHasCrowdControlCollider = false;
    if (CrowdCollider) {
        if (ParticipateInCrowdControl) {
            CrowdControlRadius = CrowdCollider->radius();
            CrowdColliderTransform = CrowdCollider->transform();
            CrowdColliderInstanceID = CrowdCollider->GetInstanceID();
            bHasCrowdControlCollider = true;
        }
        CrowdCollider->SetEnabled(false);
    }
    bHasWeapon = TheWeapon != nullptr;
    if (bHasWeapon) TheWeapon->Parent = this;
}

void EnemyBaseClass::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    Character::BaseInit(position, uniqueId);
    const MissionManager* mission = MissionManager::Instance.Get();
    CurrentHealth = BaseHealth * (mission ? mission->GetGlobalEnemyHealthMultiplier() : 1.0f);
    Target = target;
    CanBeTargeted = true;
    DistFromTargetSqr = UnmeasuredDistSqr;
    bInKnockback = false;
    IsDead = false;
    MovementAnimsPaused = false;
    StoppedByCrowd = false;
    HasHadForcedPositionChange = false;
}

bool EnemyBaseClass::BaseUpdate(float inDt) {
    if (CurrentHealth <= 0.0f) IsDead = true;
    HasHadForcedPositionChange = false;
    return Character::BaseUpdate(inDt);
}

void EnemyBaseClass::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) {
    ObjBase::EnableVisualsAndCollision(active, setRendererImmediately, ignoreCollision);
    if (ignoreCollision || !bHasCrowdControlCollider) return;
    // Switching off goes through the base's queue, which takes the crowd circle along.
    if (active) CrowdCollider->SetEnabled(true);
    else if (!GameManager::InitComplete) CrowdCollider->SetEnabled(false);
}

float EnemyBaseClass::TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) {
    (void)direction;
    (void)mayCrit;
    if (!attacker || CurrentHealth <= 0.0f) return 0.0f;
    const float damage = attacker->TotalAttack * pct * (1.0f - TotalDefense);
    CurrentHealth -= damage;
    return damage;
}

void EnemyBaseClass::HitPlayer(PlayableChar& member) {
    TakeDamage(member.DamagePercentPerSecToEnemyOnImpact * dt, &member, engine::Vector2::zero, false);
    member.TakeDamage(DamagePercentPerSecToPlayerOnContact * dt, TotalAttack);
}

void EnemyBaseClass::Relocate(engine::Vector2 position) {
    Pos = position;
    CollisionEnabled = false;
    HasHadForcedPositionChange = false;
    StoppedByCrowd = false;
}

void EnemyBaseClass::Knockback(const OrdnanceBase& ordnance) {
    if (bInKnockback || IgnoreKnockback || IsDead) return;
    bInKnockback = true;
    knockbackDir = ordnance.DirVec == engine::Vector2::zero ? engine::Vector2::zero : (Pos - ordnance.Pos).normalized();
    fKnockbackSpeed = ordnance.KnockbackAmount;
    MovementAnimsPaused = true;
}

void EnemyBaseClass::FireWeapon() {
    if (TheWeapon) TheWeapon->FireIfReady();
}
