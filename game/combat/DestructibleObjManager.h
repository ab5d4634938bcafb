#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/Hash32.h"

namespace engine {
class Collider2D;
}
class Character;
class DestructibleObj;

// Pools and steps the runner's destructible obstacles. The pools are filled from the running
// runner mission's types at set-up; at most 128 obstacles are in play at once, in fixed slots
// handed out from a stack. At the end of the frame it resolves contact with the squad and the
// player's projectiles. Nothing is allocated once the pools are built. Main thread only.
class DestructibleObjManager : public engine::Cloneable<DestructibleObjManager> {
public:
    static constexpr int32_t MaxInUsePoolSize = 128;
    static constexpr int32_t MaxHits = 32;
    // Obstacles higher above the ground take no hits.
    static constexpr float MaxHeightForCollision = 0.1f;

    static inline engine::ObjRef<DestructibleObjManager> Instance;

    // One in-use slot.
    struct Data {
        bool bActive = false;
        DestructibleObj* obj = nullptr;
    };

    // Designer transform; not used.
    engine::Transform* DestructibleObjsContainer = nullptr;

    DestructibleObjManager() { ResetSlots(); }

    // Builds the pools from the current runner mission's types, once per runner scene.
    virtual void Init();
    // A scene reset: every obstacle in play goes back to its pool.
    virtual void ResetObj() { RemoveAllObjs(); }
    virtual void FrameUpdate(float dt);
    virtual void LateFrameUpdate();
    // Area damage of `damagePercent` of `owner`'s attack to the obstacles inside the circle at
    // (x, y); the damage dealt. With no obstacle in play there is nothing to hit.
    virtual float CheckAOECollision(float x, float y, float radius, float damagePercent, Character* owner);
    // Damage of `damagePercent` of `owner`'s attack to the obstacle whose collider has this id,
    // when it is in play, alive and has collision on; the damage dealt.
    virtual float DamageObjFromColliderID(int32_t colliderId, float damagePercent, Character* owner);

    // One obstacle of the type at (x, y) on the ground; none when the multiplier is 0 or no
    // slot or object of the type is free.
    DestructibleObj* SpawnAt(Hash32 typeHash, float x, float y, float healthMultiplier, uint32_t uniqueId);
    // Takes an object of the type and a slot, shown when `activate`; none (logged) when either
    // has run out.
    DestructibleObj* GetFromPool(bool activate, Hash32 typeHash);
    // An object's own frame step asks to go back to its pool after the pass.
    void QueueForReturnToPool(DestructibleObj* obj);
    void ReturnToPool(DestructibleObj* obj, bool wasKilled);
    void RemoveAllObjs();

    // The pooled object whose collider has that instance id, or none.
    DestructibleObj* GetFromColliderID(int32_t colliderId) const;
    // Half the collider width of the type, 0 for a type without a pool; known whether or not an
    // object of the type is free.
    float GetWidthFromHash(Hash32 typeHash) const;

    void CheckCollisionsOnPlayers();
    void ProcessProjectileCollision(float inDt);

    const Data& Slot(int32_t index) const { return inUsePool[size_t(index)]; }
    int32_t FreeCount(Hash32 typeHash) const;
    float Dt() const { return dt; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Whether the obstacle takes hits from projectiles and areas now.
    static bool CanBeHit(const DestructibleObj& obj);
    // Every slot free, slot 0 handed out first.
    void ResetSlots();
    std::string NameOf(Hash32 typeHash) const;

    std::unordered_map<uint32_t, std::vector<DestructibleObj*>> freePools;
    std::unordered_map<int32_t, DestructibleObj*> registry;
    std::unordered_map<uint32_t, std::string> hashToNameTable;
    // Each type's half width, kept at set-up: the free list may be empty when it is asked.
    std::unordered_map<uint32_t, float> halfWidths;
    std::array<engine::Collider2D*, MaxHits> hits{};
    std::array<Data, MaxInUsePoolSize> inUsePool{};
    std::array<int32_t, MaxInUsePoolSize> freeInUseIndices{};
    int32_t iNextFreeIdx = -1;
    std::vector<DestructibleObj*> returnToPoolList;
    float dt = 0.0f;
    bool bInitialized = false;
};
