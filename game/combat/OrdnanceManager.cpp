#include "game/combat/OrdnanceManager.h"

#include <span>

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/Consts.h"

void OrdnanceManager::RegisterOrdnance(OrdnanceBase* ordnance) {
    if (ordnance) ordnanceByCollider[ordnance->ColliderInstanceID] = ordnance;
}

OrdnanceBase* OrdnanceManager::GetOrdnanceFromColliderID(int32_t colliderId) const {
    const auto it = ordnanceByCollider.find(colliderId);
    if (it != ordnanceByCollider.end()) return it->second;
    engine::Log::Error("Couldn't find ordnance associated with the given collider ID.");
    return nullptr;
}

void OrdnanceManager::RemoveProjectilesOwnedBy(const Character& owner) {
    for (const auto& [collider, round] : ordnanceByCollider) {
        if (!round || !round->Owner || round->Owner->ColliderInstanceID != owner.ColliderInstanceID) continue;
        round->CollisionEnabled = false;
        if (round->gameObject()) round->gameObject()->SetActive(false);
    }
}

float OrdnanceManager::CheckForDamageFromAOE(engine::Vector2 centre, float radius, engine::Collider2D** hits,
                                             int32_t maxHits, float damagePercent, Character* owner, bool enemies,
                                             bool players, float knockback) {
    const int32_t mask =
        (enemies ? Consts::EnemyCollisionLayerMask : 0) | (players ? Consts::PlayerCollisionLayerMask : 0);
    if (!hits || maxHits <= 0 || mask == 0) return 0.0f;
    const int count = engine::Physics2D::OverlapCircle(centre, radius, std::span(hits, static_cast<size_t>(maxHits)),
                                                       mask);
    const EnemyManager* enemyManager = EnemyManager::Instance.Get();
    const SquadsManager* squads = SquadsManager::Instance.Get();
    float dealt = 0.0f;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* hit = hits[i];
        const int32_t id = hit->GetInstanceID();
        if (owner && id == owner->ColliderInstanceID) continue;
        const int32_t layer = hit->layer();
        if (enemies && layer == Consts::EnemyCollisionLayer) {
            EnemyBaseClass* enemy = enemyManager ? enemyManager->GetEnemyFromColliderID(id) : nullptr;
            if (!enemy || !enemy->CollisionEnabled || enemy->IsDead ||
                enemy->Height > EnemyManager::MaxHeightForCollision)
                continue;
            dealt += enemy->TakeDamage(damagePercent, owner, (enemy->Pos - centre).normalized(), true);
            // A push already under way is kept; a dead enemy is not pushed.
            if (knockback > 0.0f && enemy->CurrentHealth > 0.0f)
                enemy->Knockback((enemy->Pos - centre).normalized(), knockback);
        } else if (players && layer == Consts::PlayerCollisionLayer && squads && squads->LocalSquad) {
            if (PlayableChar* member = squads->LocalSquad->GetCharFromColliderId(id)) member->TakeDamage(damagePercent, owner);
        }
    }
    return dealt;
}
