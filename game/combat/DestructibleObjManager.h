#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/mission/Hash32.h"

class DestructibleObj;

class Character;

// Pools and steps the runner's destructible obstacles.
class DestructibleObjManager : public engine::Cloneable<DestructibleObjManager> {
public:
    static inline engine::ObjRef<DestructibleObjManager> Instance;

    virtual void Init() {}
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}
    // Area damage of `damagePercent` of `owner`'s attack to the obstacles inside the circle at
    // (x, y); the damage dealt. With no obstacle in play there is nothing to hit.
    virtual float CheckAOECollision(float x, float y, float radius, float damagePercent, Character* owner) {
        (void)x, (void)y, (void)radius, (void)damagePercent, (void)owner;
        return 0.0f;
    }

    DestructibleObj* SpawnAt(Hash32 typeHash, float x, float y, float healthMultiplier, uint32_t uniqueId) {
        (void)typeHash, (void)x, (void)y, (void)healthMultiplier, (void)uniqueId;
        return nullptr;
    }
    float GetWidthFromHash(Hash32 typeHash) const {
        (void)typeHash;
        return 0.0f;
    }

    static void ResetForTests() { Instance = nullptr; }
};
