#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"

namespace engine { class Collider2D; }
class Character;
class OrdnanceBase;
class WeaponBase;

// The master list of ordnance kinds, indexed by the hash of their names.
class OrdnanceList {
public:
    virtual ~OrdnanceList() = default;
    virtual void BuildHashNameList() {}
};

// Pools and steps the mission's ordnance.
class OrdnanceManager : public engine::Cloneable<OrdnanceManager> {
public:
    static inline engine::ObjRef<OrdnanceManager> Instance;

    virtual void Init() {}
    // Fills the pools, sized for the squads of the mission.
    virtual void CreatePools() {}
    // Takes every round back at a scene reset.
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}
    // The player-controlled member died: the squads' rounds in flight go back to their pools.
    virtual void RemoveAllPlayerProjectiles() {}

    // Asks for `size` rounds of the type to be pooled, for an enemy owner when `ownerIsEnemy`.
    virtual void RequestOrdnance(Hash32 type, const std::string& name, int32_t size, bool ownerIsEnemy) {
        (void)type, (void)name, (void)size, (void)ownerIsEnemy;
    }
    // Puts one pooled round of the type into play; nothing when its pool is empty.
    virtual void Spawn(engine::Vector2 position, engine::Vector2 direction, Hash32 type, uint32_t id, Character* owner,
                       WeaponBase* weapon) {
        (void)position, (void)direction, (void)type, (void)id, (void)owner, (void)weapon;
    }

    // Makes a pooled round findable by its collider.
    void RegisterOrdnance(OrdnanceBase* ordnance);
    // The round whose collider has that instance id; none is logged.
    OrdnanceBase* GetOrdnanceFromColliderID(int32_t colliderId) const;
    // Takes out of play every round whose owner is `owner` (matched by collider); rounds without
    // an owner stay.
    void RemoveProjectilesOwnedBy(const Character& owner);

    // Area damage on behalf of `owner` in the circle, examining at most `maxHits` colliders
    // through the caller's buffer: living enemies on the ground (with `enemies`) take the share
    // `damagePercent` of the owner's attack, critical hits allowed, and with `knockback` above 0
    // those still alive are pushed away from the centre; local squad members (with `players`)
    // are hurt too. The owner's own collider is skipped. Returns the damage dealt to enemies.
    static float CheckForDamageFromAOE(engine::Vector2 centre, float radius, engine::Collider2D** hits, int32_t maxHits,
                                       float damagePercent, Character* owner, bool enemies, bool players,
                                       float knockback);

private:
    std::unordered_map<int32_t, OrdnanceBase*> ordnanceByCollider;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
