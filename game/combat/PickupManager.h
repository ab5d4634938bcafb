#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"
#include "game/combat/PickupBase.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/Hash32.h"
#include "protobuf/character_id.pb.h"

class PlayableChar;

// Pools and steps the mission's pickups.
class PickupManager : public engine::Cloneable<PickupManager> {
public:
    static inline engine::ObjRef<PickupManager> Instance;

    // Fills the pools at the mission's set-up; ResetObj takes every pickup back at a scene reset.
    virtual void Init() {}
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}

    // One pickup of `type` at (x, y). An override speed of -1 means none; `character` is the
    // member that caused the drop, or none.
    virtual void Spawn(float x, float y, const Hash32& type, bool useSpawnInertia, float hitDirX, float hitDirY,
                       protos::ProtoCharacterId charType, GameMaterial::MatType matType, float overrideSpeed,
                       PlayableChar* character) {
        (void)x, (void)y, (void)type, (void)useSpawnInertia, (void)hitDirX, (void)hitDirY, (void)charType,
            (void)matType, (void)overrideSpeed, (void)character;
    }
    // The local player collects every resting pickup other than experience and magnets.
    virtual void AutoVacuumGear() {}
    // Awards the pickups flying towards the squad at once; the flag keeps it to once until the
    // upgrade modal that asked closes.
    bool InstaPickupCompletedForFrame = false;
    virtual void InstaCollectPickupsInFlight() { InstaPickupCompletedForFrame = true; }

    // Makes a pooled pickup findable by its collider.
    void RegisterPickup(PickupBase* pickup) {
        if (pickup) pickupsByCollider[pickup->ColliderInstanceID] = pickup;
    }
    // The pickup registered for that collider instance id, or none.
    PickupBase* GetPickupFromColliderID(int32_t colliderId) const {
        const auto it = pickupsByCollider.find(colliderId);
        return it == pickupsByCollider.end() ? nullptr : it->second;
    }

    static void ResetForTests() { Instance = nullptr; }

private:
    std::unordered_map<int32_t, PickupBase*> pickupsByCollider;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
