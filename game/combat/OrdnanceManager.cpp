#include "game/combat/OrdnanceManager.h"

#include "engine/log/Log.h"
#include "game/combat/Character.h"
#include "game/combat/OrdnanceBase.h"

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
