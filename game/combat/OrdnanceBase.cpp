#include "game/combat/OrdnanceBase.h"

#include "engine/core/Transform.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"

void OrdnanceBase::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    if (SpriteParentTrans) spriteParentTransBaseScale = SpriteParentTrans->localScale;
}

void OrdnanceBase::Init(engine::Vector2 position, engine::Vector2 direction, uint32_t /*id*/, Character* owner,
                        WeaponBase* weapon) {
    Owner = owner;
    ParentWeapon = weapon;
    Pos = position;
    DirVec = direction;
    Scale = engine::Vector3::one;
    ShouldProcessCollisions = true;
}

void OrdnanceBase::ReturnThisToPool(bool queue) {
    OrdnanceManager* manager = OrdnanceManager::Instance.Get();
    if (!manager) return;
    if (queue) manager->QueueForReturnToPool(this);
    else manager->ReturnToPool(this);
}

void OrdnanceBase::CreditDamage(float dealt) const {
    if (ParentWeapon) ParentWeapon->DamageDone += dealt;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads && squads->LocalSquad) squads->LocalSquad->TotalDamageDone += dealt;
}
