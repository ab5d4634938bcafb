#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/curves/AnimationCurve.h"
#include "game/combat/PickupBase.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/Hash32.h"
#include "protobuf/character_id.pb.h"

class PlayableChar;

// Pools and steps the mission's pickups: one pool per pickup type, filled at the mission's set-up;
// play only moves pickups between a type's free list and the in-use list. Its tuning drives how
// pickups are thrown and how they fly to the member that collects them. Main thread only.
class PickupManager : public engine::Cloneable<PickupManager> {
public:
    static constexpr size_t InUseCapacity = 2048;

    struct PickupTemplateInfo {
        PickupBase* Template = nullptr;
        int32_t PoolSize = 200;
    };

    static inline engine::ObjRef<PickupManager> Instance;

    // Designer tuning. Ranges are (min, max).
    float Gravity = 8.0f;  // pull on a thrown pickup's height, units per second squared
    engine::Vector2 SpawnInertiaRangeY{1.8f, 2.2f};
    engine::Vector2 SpawnSpeedRange{0.1f, 0.2f};
    engine::AnimationCurve KickCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float KickCurveTime = 0.5f;
    engine::AnimationCurve TrackCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float TrackCurveTime = 0.5f;  // only sets the length of the sideways wobble
    float MaxVelocityPerSec = 3.0f;  // the flight lasts distance / this
    engine::Vector2 KickDistanceRange{0.65f, 0.75f};
    engine::AnimationCurve LateralMovementCurve;
    engine::Vector2 LateralMovementRange{0.0f, 0.25f};
    engine::Transform* PoolObjectsContainer = nullptr;  // not used by the pools
    std::vector<PickupTemplateInfo> PickupTemplates;

    // The instant collection has run for the open upgrade modal, which clears it when it closes.
    bool InstaPickupCompletedForFrame = false;

    // Fills the pools; a second live manager only warns.
    virtual void Init();
    // Takes every pickup in use back to its pool.
    virtual void ResetObj();
    virtual void FrameUpdate(float dt);
    virtual void LateFrameUpdate();

    // One pickup of `type` at (x, y), thrown along the hit direction with spawn inertia. An
    // override speed of -1 means none; `character` is the member that caused the drop, or none.
    virtual void Spawn(float x, float y, const Hash32& type, bool useSpawnInertia, float hitDirX, float hitDirY,
                       protos::ProtoCharacterId charType, GameMaterial::MatType matType, float overrideSpeed,
                       PlayableChar* character);
    // The last free pickup of the type, now in use (shown when `activate`); none when the pool
    // is empty.
    PickupBase* GetFromPool(bool activate, const Hash32& type);
    // Back to its free list at once; during the frame pass the return waits for the pass's end.
    void ReturnToPool(PickupBase* pickup);
    void QueueForReturnToPool(PickupBase* pickup);

    // Every resting pickup a magnet pulls flies to `character`; an inert bomb starts its countdown.
    void MagnetActivated(PlayableChar* character);
    // Awards the pickups flying to the squad at once, once until the modal that asked clears the flag.
    virtual void InstaCollectPickupsInFlight();
    // The local player collects every resting pickup other than experience and magnets.
    virtual void AutoVacuumGear();

    virtual int32_t NumPickupsActive() const { return static_cast<int32_t>(inUsePool.size()); }
    // Makes a pooled pickup findable by its collider.
    void RegisterPickup(PickupBase* pickup) {
        if (pickup) registry[pickup->ColliderInstanceID] = pickup;
    }
    // The pickup registered for that collider instance id, or none.
    PickupBase* GetPickupFromColliderID(int32_t colliderId) const {
        const auto it = registry.find(colliderId);
        return it == registry.end() ? nullptr : it->second;
    }
    // The pickup in use nearest to (x, y), the first of equals; the health flag is not used.
    PickupBase* GetNearestPickup(float x, float y, bool prioritizeHealth) const;

    const std::vector<PickupBase*>& InUse() const { return inUsePool; }
    int32_t FreeCount(const Hash32& type) const;
    float Dt() const { return dt; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void QueueTransforms(PickupBase& pickup, bool pos, bool visual, bool shadow) const;

    float dt = 0.0f;
    bool bStepping = false;  // inside the frame pass's walk of the in-use list
    std::vector<PickupBase*> inUsePool;
    std::unordered_map<uint32_t, std::vector<PickupBase*>> freePools;
    std::vector<PickupBase*> returnToPoolList;
    std::unordered_map<int32_t, PickupBase*> registry;
    std::unordered_map<uint32_t, std::string> hashToNameTable;
    std::vector<PickupBase*> returnToPool;  // the instant collection's list
};
