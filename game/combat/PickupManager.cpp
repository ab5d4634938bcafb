/*
 * Keeps the mission's pickups in free pools by type and steps those in play. Init clones each
 * template up front; after that Spawn only moves a pickup from its free pool to the in-use list,
 * and ReturnToPool moves it back. Pickups that finish during the frame pass are queued and
 * returned once the pass is over, because the pass walks the in-use list by index. Init has to run
 * before Spawn, which otherwise finds no pool and does nothing.
 */
#include "game/combat/PickupManager.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/GearPickup.h"
#include "game/combat/MagnetPickup.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ShardPickup.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/XPPickup.h"
#include "game/meta/HostClientManager.h"
#include "game/mission/TransUpdate.h"
#include "game/mission/UniqueID.h"
#include "protocol/MessageFamily.h"

void PickupManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(PoolObjectsContainer);
    for (PickupTemplateInfo& info : PickupTemplates) map.Remap(info.Template);
}

void PickupManager::Init() {
    // A second manager backs out before it builds pools, so Instance stays with the first.
    if (Instance && Instance.Get() != this) {
        engine::Log::Warning("PickupManager has already been initialized!");
        return;
    }
    Instance = this;
    for (const PickupTemplateInfo& info : PickupTemplates) {
        if (!info.Template) continue;
        const Hash32 type = Hash32::Compute(info.Template->InternalIdentifier);
        std::vector<PickupBase*> pool;
        // A negative PoolSize counts as 0; cast directly to size_t it would ask for an enormous
        // reserve.
        pool.reserve(static_cast<size_t>(std::max(info.PoolSize, 0)));
        for (int32_t i = 0; i < info.PoolSize; ++i) {
            PickupBase* copy = engine::Instantiate(*info.Template);
            if (!copy) break;
            copy->PoolCreationInit();
            copy->EnableVisualsAndCollision(false, true, false);
            pool.push_back(copy);
            RegisterPickup(copy);
        }
        // ReturnToPool files a pickup under its NameHash, which therefore has to equal this key
        // for the pickup to be found again.
        freePools[type.GetHashAsUint()] = std::move(pool);
        hashToNameTable[type.GetHashAsUint()] = info.Template->InternalIdentifier;
    }
    inUsePool.reserve(InUseCapacity);
    returnToPoolList.reserve(InUseCapacity);
    returnToPool.reserve(InUseCapacity);
}

void PickupManager::Spawn(float x, float y, const Hash32& type, bool useSpawnInertia, float hitDirX, float hitDirY,
                          protos::ProtoCharacterId charType, GameMaterial::MatType matType, float overrideSpeed,
                          PlayableChar* character) {
    // Pools do not grow: once every pickup of a type is in use, further spawns of it are dropped
    // silently.
    PickupBase* pickup = GetFromPool(true, type);
    if (!pickup) return;
    auto* gear = dynamic_cast<GearPickup*>(pickup);
    auto* shard = dynamic_cast<ShardPickup*>(pickup);
    // The content is chosen before Init, since Init can record the reward entry and, in the
    // defense mode, start the collection. A refused content puts the pickup straight back.
    if (matType != GameMaterial::MatType::None && gear) {
        if (!gear->SetEquipment(matType)) {
            engine::Log::Error("Couldn't find gear type {0}, not spawning pickup", GameMaterial::MatTypeName(matType));
            ReturnToPool(pickup);
            return;
        }
    } else if (charType != protos::Char_Id_None && shard) {
        if (!shard->SetCharacter(charType)) {
            engine::Log::Error("Couldn't find Character {0}, not spawning pickup", protos::EnumConstantName(charType));
            ReturnToPool(pickup);
            return;
        }
    }
    const engine::Vector2 position(x, y);
    uint32_t id = 0;
    if (useSpawnInertia) {
        // Exactly -1 asks for a random speed. Any other value is used as given, so 0 throws the
        // pickup straight up.
        const float speed =
            overrideSpeed != -1.0f ? overrideSpeed : engine::Random::Range(SpawnSpeedRange.x, SpawnSpeedRange.y);
        id = UniqueID::GetNextValue();
        const float upward = engine::Random::Range(SpawnInertiaRangeY.x, SpawnInertiaRangeY.y);
        pickup->Init(position, id, upward, engine::Vector2(hitDirX, hitDirY), speed, character);
    } else {
        id = UniqueID::GetNextValue();
        pickup->Init(position, id, 0.0f, engine::Vector2::zero, 0.0f, character);
    }
    // Places the transform once at spawn. A base pickup lying still reports no position change in
    // its frame step, so nothing there would move it to this spot.
    if (pickup->TheTransform) TransUpdate::AddJob(pickup->Pos, 0.0f, pickup->TheTransform);
    if (pickup->VisualsContainerTransform)
        TransUpdate::AddVisualJob(pickup->Scale, pickup->Rot, pickup->VisualsContainerTransform);
    // Refused spawns have returned by now, so only pickups that really entered play are announced.
    if (HostClientManager* host = HostClientManager::Instance.Get())
        host->BroadcastSpawnPickup(static_cast<int32_t>(id), type, engine::Vector3(x, y, 0.0f));
}

PickupBase* PickupManager::GetFromPool(bool activate, const Hash32& type) {
    const auto it = freePools.find(type.GetHashAsUint());
    if (it == freePools.end() || it->second.empty()) return nullptr;
    PickupBase* pickup = it->second.back();
    it->second.pop_back();
    inUsePool.push_back(pickup);
    if (activate) pickup->EnableVisualsAndCollision(true, false, false);
    return pickup;
}

void PickupManager::ReturnToPool(PickupBase* pickup) {
    if (!pickup) return;
    // The in-use list keeps still while the frame pass walks it.
    if (bStepping) {
        QueueForReturnToPool(pickup);
        return;
    }
    // A pickup that is not in use is ignored, so returning it twice cannot put it in the free pool
    // twice.
    const auto it = std::find(inUsePool.begin(), inUsePool.end(), pickup);
    if (it == inUsePool.end()) return;
    pickup->ReturnToPoolInit();
    // A pooled pickup no longer lies on the field, so teardown does not award it.
    pickup->Dropped = false;
    inUsePool.erase(it);
    freePools[pickup->NameHash.GetHashAsUint()].push_back(pickup);
}

void PickupManager::QueueForReturnToPool(PickupBase* pickup) {
    if (!pickup) return;
    returnToPoolList.push_back(pickup);
    pickup->QueuedForReturnToPool = true;
}

void PickupManager::FrameUpdate(float inDt) {
    dt = inDt;
    returnToPoolList.clear();
    // The count is fixed first, so a pickup spawned during the pass waits for the next frame.
    // Access by index stays valid even if that spawn makes the list reallocate.
    const size_t count = inUsePool.size();
    bStepping = true;
    for (size_t i = 0; i < count; ++i) {
        PickupBase& pickup = *inUsePool[i];
        bool pos = false, visual = false, shadow = false;
        if (pickup.FrameUpdate(dt, pos, visual, shadow)) continue;
        QueueTransforms(pickup, pos, visual, shadow);
    }
    // Has to be cleared before the loop below; otherwise ReturnToPool would queue again and append
    // to the list being walked.
    bStepping = false;
    for (PickupBase* pickup : returnToPoolList) ReturnToPool(pickup);
    returnToPoolList.clear();
}

void PickupManager::LateFrameUpdate() {
    const size_t count = inUsePool.size();
    // Returns take effect at once here, so the list may shrink during the walk; the second test
    // guards the index.
    for (size_t i = 0; i < count && i < inUsePool.size(); ++i) inUsePool[i]->LateFrameUpdate();
}

void PickupManager::QueueTransforms(PickupBase& pickup, bool pos, bool visual, bool shadow) const {
    if (pos && pickup.TheTransform) TransUpdate::AddJob(pickup.Pos, pickup.Height, pickup.TheTransform);
    // Height 0 keeps the shadow on the ground while the pickup itself rises and falls.
    if (shadow && pickup.ShadowRenderer) TransUpdate::AddJob(pickup.Pos, 0.0f, pickup.ShadowRenderer->transform());
    if (visual && pickup.VisualsContainerTransform)
        TransUpdate::AddVisualJob(pickup.Scale, pickup.Rot, pickup.VisualsContainerTransform);
}

void PickupManager::MagnetActivated(PlayableChar* character) {
    const size_t count = inUsePool.size();
    for (size_t i = 0; i < count && i < inUsePool.size(); ++i) {
        PickupBase* pickup = inUsePool[i];
        if (pickup->AffectedByMagnet && !pickup->InFlight) pickup->CollectedByPlayer(character);
    }
}

void PickupManager::InstaCollectPickupsInFlight() {
    if (InstaPickupCompletedForFrame) return;
    returnToPool.clear();
    // The size is read anew on each turn, so pickups that an award adds already in flight are
    // collected too, as a defense mode spawn with a character can be.
    for (size_t i = 0; i < inUsePool.size(); ++i) {
        PickupBase* pickup = inUsePool[i];
        // A queued pickup has already been awarded or has left play, so it must not give its
        // effect now.
        if (!pickup->InFlight || pickup->QueuedForReturnToPool) continue;
        pickup->QueuedForReturnToPool = true;
        pickup->AwardPickupToPlayer();
        returnToPool.push_back(pickup);
    }
    // Returned only after the walk: erasing entry 1 would move entry 2 into its place and the
    // index would pass over it.
    for (PickupBase* pickup : returnToPool) ReturnToPool(pickup);
    InstaPickupCompletedForFrame = true;
}

// Sends everything except XP and magnet pickups to the local player, whatever their
// AffectedByMagnet says. With no local player the base CollectedByPlayer ignores the call and the
// pickups stay where they are.
void PickupManager::AutoVacuumGear() {
    PlayableChar* local = SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
    const size_t count = inUsePool.size();
    for (size_t i = 0; i < count && i < inUsePool.size(); ++i) {
        PickupBase* pickup = inUsePool[i];
        if (pickup->InFlight || dynamic_cast<XPPickup*>(pickup) || dynamic_cast<MagnetPickup*>(pickup)) continue;
        pickup->CollectedByPlayer(local);
    }
}

// The loop relies on ReturnToPool shrinking the list each time, which it does only outside the
// frame pass. Returned pickups are not awarded.
void PickupManager::ResetObj() {
    returnToPoolList.clear();
    while (!inUsePool.empty()) ReturnToPool(inUsePool.back());
}

PickupBase* PickupManager::GetNearestPickup(float x, float y, bool prioritizeHealth) const {
    (void)prioritizeHealth;
    const engine::Vector2 point(x, y);
    // Distances are compared squared, which saves the root: an offset of (3, 4) counts as 25. The
    // start value therefore limits the search to about 31,600 units. Pickups in flight count as
    // well, a tie keeps the earlier one, and an empty field gives null.
    float best = 1e9f;
    PickupBase* nearest = nullptr;
    for (PickupBase* pickup : inUsePool) {
        const float distance = (pickup->Pos - point).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = pickup;
        }
    }
    return nearest;
}

// An unknown type and a used-up pool both answer 0.
int32_t PickupManager::FreeCount(const Hash32& type) const {
    const auto it = freePools.find(type.GetHashAsUint());
    return it == freePools.end() ? 0 : static_cast<int32_t>(it->second.size());
}
