#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"

namespace engine {
class Collider2D;
}
class Character;
class OrdnanceBase;
class PlayableChar;
class WeaponBase;

// The master list of ordnance kinds, indexed by the hash of their names.
class OrdnanceList {
public:
    virtual ~OrdnanceList() = default;
    // Designer data: the templates (not owned).
    std::vector<OrdnanceBase*> AllOrdnance;
    // The hash of each template's name, parallel to `AllOrdnance`.
    std::vector<Hash32> allHashNames;

    virtual void BuildHashNameList();
    // The first template with that name hash; none is logged with `name`.
    OrdnanceBase* FindOrdnanceByHash(const Hash32& type, const std::string& name) const;
};

// Pools and steps the mission's ordnance. Every object a mission can need is made at scene start,
// sized from what the weapons and enemies say they will fire; play only moves objects between a
// type's free stack and the live list. Main thread only.
class OrdnanceManager : public engine::Cloneable<OrdnanceManager> {
public:
    static inline engine::ObjRef<OrdnanceManager> Instance;

    struct OrdnanceTemplateInfo {
        OrdnanceBase* Template = nullptr;
        int32_t PoolSize = 1;
    };
    struct OrdnanceBaseSpeedAndLifetime {
        float BaseSpeed = 0.0f;
        float BaseLifetime = 0.0f;
    };

    // Designer fields with no behaviour here.
    bool ShowPoolInfo = false;
    engine::Transform* PoolObjectsContainer = nullptr;

    virtual void Init();
    // Fills the pools from the recorded requests; once per scene.
    virtual void CreatePools();
    // Takes every live object back at a scene reset; pools and requests stay.
    virtual void ResetObj();
    virtual void FrameUpdate(float dt);
    virtual void LateFrameUpdate();

    // A weapon's request: sized so that the weapon firing at its fastest still finds a free object.
    // P rounds per shot, I seconds between shots, N shots before a cooldown (-1: never), C seconds
    // of cooldown (-1: none); the owner is the weapon's `Parent`.
    void RequestOrdnance(Hash32 type, const std::string& name, int32_t roundsPerShot, float timeBetweenShots,
                         int32_t shotsBeforeCooldown, float cooldownTime, WeaponBase* weapon);
    // Asks for `size` objects of the type, for an enemy owner when `ownerIsEnemy`.
    virtual void RequestOrdnance(Hash32 type, const std::string& name, int32_t size, bool ownerIsEnemy);
    void AddOrdRequestToTemplates(const Hash32& type, OrdnanceBase* templ, int32_t requiredSize, bool ownerIsEnemy);

    // Puts one pooled object of the type into play; nothing when its pool is empty.
    virtual void Spawn(engine::Vector2 position, engine::Vector2 direction, Hash32 type, uint32_t id, Character* owner,
                       WeaponBase* weapon);
    OrdnanceBase* GetFromPool(const Hash32& type);
    // The return happens at the end of the next frame pass.
    void QueueForReturnToPool(OrdnanceBase* ordnance);
    void ReturnToPool(OrdnanceBase* ordnance);

    // Makes a pooled object findable by its collider.
    void RegisterOrdnance(OrdnanceBase* ordnance);
    // The object whose collider has that instance id; none is logged.
    OrdnanceBase* GetOrdnanceFromColliderID(int32_t colliderId) const;
    // The reach of one round of the type fired by `owner`; 0 for a type never requested.
    float GetRange(const Hash32& type, const Character* owner) const;

    // Returns at once every live object an enemy owns, after the queued returns.
    void RemoveAllEnemyProjectiles();
    // The player-controlled member died: the squads' objects in flight go back to their pools.
    virtual void RemoveAllPlayerProjectiles();
    // Every live object whose owner is `owner` (matched by collider); objects without an owner stay.
    void RemoveProjectilesOwnedBy(const Character& owner);
    // A boss fight starts: the objects flagged for it leave.
    void CheckForOrdnanceRemoval();

    // Area damage over the colliders overlapping the circle, at most `buffer.size()` of them.
    // Without an owner: enemies take `pct` of `baseAttack`, local members too when players count.
    static void CheckForDamageFromAOE(engine::Vector2 centre, float radius, std::span<engine::Collider2D*> buffer,
                                      float pct, float baseAttack, bool affectsEnemies, bool affectsPlayers);
    // On behalf of `owner` (whose own collider is skipped): the damage dealt to enemies.
    static float CheckForDamageFromAOE(engine::Vector2 centre, float radius, std::span<engine::Collider2D*> buffer,
                                       float pct, Character* owner, bool affectsEnemies, bool affectsPlayers,
                                       float knockbackAmount);
    // An enemy's lingering area outlives its owner: the area drops the owner and this returns the
    // owner's attack for the owner-less sweeps (0 for a squad owner, who stays).
    static float DetachEnemyOwner(OrdnanceBase& area);
    // One frame of a lingering area while it burns: `pct` per second of damage over `dt` (without an
    // owner the owner-less sweep with `baseAttack`, else the owner's sweep, credited to its weapon
    // and the local squad), then its life counts down; true once the life has run out.
    static bool LingeringAreaStep(OrdnanceBase& area, engine::Vector2 centre, std::span<engine::Collider2D*> buffer,
                                  float pct, float baseAttack, float dt, float& timeLeft);
    // Arena: hurts the members of every other squad than the owner's; always 0.
    static float CheckForDamageFromAOE(engine::Vector2 centre, float radius, std::span<engine::Collider2D*> buffer,
                                       float pct, PlayableChar* owner);

    int32_t PoolSize(const Hash32& type) const;
    int32_t FreeCount(const Hash32& type) const;
    const std::vector<OrdnanceBase*>& InUse() const {
        CloseGaps();
        return inUsePool;
    }
    float Dt() const { return dt; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }

private:
    void ReturnQueued();
    // A return leaves a gap in the live list; the gaps close, keeping the order of the rest, before
    // anything next reads the list, so many returns in a row shift the list once rather than each.
    void CloseGaps() const {
        if (firstGap < inUsePool.size()) CloseGapsFrom();
    }
    void CloseGapsFrom() const;
    void QueueTransforms(OrdnanceBase& ordnance, bool pos, bool visual, bool shadow, float height);
    std::string NameOf(const Hash32& type) const;

    float dt = 0.0f;
    std::unordered_map<uint32_t, OrdnanceTemplateInfo> ordnanceTemplates;
    std::vector<uint32_t> templateOrder;  // creation order of the pools
    mutable std::vector<OrdnanceBase*> inUsePool;
    // The first gap in `inUsePool`; its size or more when there is none.
    mutable size_t firstGap = SIZE_MAX;
    std::unordered_map<uint32_t, std::vector<OrdnanceBase*>> freePools;
    std::unordered_map<int32_t, OrdnanceBase*> registry;
    std::unordered_map<uint32_t, OrdnanceBaseSpeedAndLifetime> ordSpeedAndLife;
    std::unordered_map<uint32_t, std::string> hashToNameTable;
    std::vector<OrdnanceBase*> returnToPoolList;
    bool poolsCreated = false;
};
