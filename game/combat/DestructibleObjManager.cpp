/*
 * Pools a runner mission's obstacles by type, steps those in play and resolves their contact with
 * the squad, rounds and blasts. An object in play holds a slot in a fixed array; GetFromPool takes
 * the slot's number from the freeInUseIndices stack and ReturnToPool puts it back. Init has to run
 * before the first spawn, since it fills both the pools and that stack. FrameUpdate must come
 * before LateFrameUpdate, whose collision checks use the dt it stored.
 */
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/ObjPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/DestructibleObjTemplateInfo.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/SFXManager.h"

namespace {

engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }

// The obstacle's collider box: centred on its position plus the collider offset.
engine::Vector2 BoxCentre(const DestructibleObj& obj) {
    return obj.Pos + (obj.Collider ? obj.Collider->offset() : engine::Vector2::zero);
}

// Squared distance from `point` to the nearest point of the box.
float SqrDistanceToBox(engine::Vector2 point, engine::Vector2 centre, engine::Vector2 half) {
    // Inside the box's span an axis counts as 0. For a box at the origin with half sizes of 1, the
    // point (4, 0.5) gives 3 and 0, so 9. Callers compare with a squared radius and need no root.
    const float dx = std::max(std::abs(point.x - centre.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(point.y - centre.y) - half.y, 0.0f);
    return dx * dx + dy * dy;
}

}  // namespace

void DestructibleObjManager::RemapReferences(const engine::CloneMap& map) { map.Remap(DestructibleObjsContainer); }

void DestructibleObjManager::ResetSlots() {
    for (int32_t i = 0; i < MaxInUsePoolSize; ++i) {
        // Filled in reverse so that slot 0 is handed out first: three slots would be stored as 2,
        // 1, 0 with the top at index 2. iNextFreeIdx is the index of the top entry, and -1 means
        // that no slot is free.
        freeInUseIndices[size_t(i)] = MaxInUsePoolSize - 1 - i;
        inUsePool[size_t(i)] = Data{};
    }
    iNextFreeIdx = MaxInUsePoolSize - 1;
}

void DestructibleObjManager::Init() {
    if ((Instance && Instance.Get() != this) || bInitialized) {
        engine::Log::Warning("DestructibleObjManager has already been initialized!");
        return;
    }
    Instance = this;
    bInitialized = true;
    returnToPoolList.reserve(MaxInUsePoolSize);

    const GameMissionBase* mission = MissionManager::CurMission;
    const auto* runner = dynamic_cast<const RunnerMission*>(mission);
    if (!runner) {
        // Nothing to pool: every spawn then finds its type's pool empty.
        engine::Log::Error("Mission {0} is not a runner mission!", mission ? mission->Name : std::string());
    } else {
        for (const DestructibleObjTemplateInfo& info : runner->DestructibleObjTemplates) {
            if (!info.Template) continue;
            std::vector<DestructibleObj*> copies = MakePoolCopies(*info.Template, info.PoolSize, transform());
            // The registry keeps pooled copies as well as those in play, so finding an object by
            // its collider does not mean it is in play.
            for (DestructibleObj* copy : copies) registry[copy->ColliderInstanceID] = copy;
            if (copies.empty()) continue;
            // The first copy speaks for its whole template. Templates with the same name hash
            // share one pool, and the later one's half width and name replace the earlier one's.
            const uint32_t type = copies.front()->NameHash.GetHashAsUint();
            halfWidths[type] = copies.front()->HalfColliderSize.x;
            hashToNameTable[type] = copies.front()->InternalIdentifier;
            std::vector<DestructibleObj*>& free = freePools[type];
            free.insert(free.end(), copies.begin(), copies.end());
        }
    }
    // Also runs when the mission is of another kind, so the slot stack is valid and a spawn fails
    // on the empty pool instead.
    ResetSlots();
}

std::string DestructibleObjManager::NameOf(Hash32 typeHash) const {
    const auto it = hashToNameTable.find(typeHash.GetHashAsUint());
    return it == hashToNameTable.end() ? std::to_string(typeHash.GetHashAsUint()) : it->second;
}

// ---- Pools and spawning ----

DestructibleObj* DestructibleObjManager::GetFromPool(bool activate, Hash32 typeHash) {
    // Both limits are checked before anything is taken, so a failed request leaves pools and slots
    // as they were.
    if (iNextFreeIdx < 0) {
        engine::Log::Error("Max destructible objects alive at once exceeded - reduce count.");
        return nullptr;
    }
    const auto it = freePools.find(typeHash.GetHashAsUint());
    if (it == freePools.end() || it->second.empty()) {
        engine::Log::Error("No destructible objects in free pool for type {0} - increase its pool size",
                           NameOf(typeHash));
        return nullptr;
    }
    DestructibleObj* obj = it->second.back();
    it->second.pop_back();
    const int32_t slot = freeInUseIndices[size_t(iNextFreeIdx--)];
    obj->IndexInUsedPool = slot;
    inUsePool[size_t(slot)] = Data{true, obj};
    if (activate) obj->EnableVisualsAndCollision(true, false, false);
    return obj;
}

DestructibleObj* DestructibleObjManager::SpawnAt(Hash32 typeHash, float x, float y, float healthMultiplier,
                                                 uint32_t uniqueId) {
    // A zero would put an object with no health in play that still blocks the way until its first
    // hit.
    if (healthMultiplier == 0.0f) {
        engine::Log::Error("Health Multiplier for destructible object cannot be zero.");
        return nullptr;
    }
    DestructibleObj* obj = GetFromPool(true, typeHash);
    if (!obj) return nullptr;
    obj->Init(x, y, uniqueId, healthMultiplier);
    // The transform is placed here because the object's own FrameUpdate does not report a changed
    // position, so the frame pass would not do it.
    if (obj->TheTransform) TransUpdate::AddJob(obj->Pos, 0.0f, obj->TheTransform);
    if (obj->VisualsContainerTransform) TransUpdate::AddVisualJob(obj->Scale, obj->Rot, obj->VisualsContainerTransform);
    return obj;
}

void DestructibleObjManager::QueueForReturnToPool(DestructibleObj* obj) {
    if (obj) returnToPoolList.push_back(obj);
}

void DestructibleObjManager::ReturnToPool(DestructibleObj* obj, bool /*wasKilled*/) {
    if (!obj || !obj->isActiveAndEnabled()) return;
    // The slot has to be read before IndexInUsedPool is cleared below.
    const int32_t slot = obj->IndexInUsedPool;
    // A second return of one object would hand its slot out twice.
    if (slot < 0 || slot >= MaxInUsePoolSize || !inUsePool[size_t(slot)].bActive || inUsePool[size_t(slot)].obj != obj)
        return;
    obj->ReturnToPoolInit();
    inUsePool[size_t(slot)].bActive = false;
    obj->IndexInUsedPool = -1;
    // The index moves up first, so the freed slot becomes the new top and is the next one handed
    // out.
    freeInUseIndices[size_t(++iNextFreeIdx)] = slot;
    freePools[obj->NameHash.GetHashAsUint()].push_back(obj);
}

void DestructibleObjManager::RemoveAllObjs() {
    // Returning an object only clears its slot's flag; the array keeps its size, so the loop can
    // go on over it.
    for (const Data& slot : inUsePool)
        if (slot.bActive) ReturnToPool(slot.obj, false);
}

// ---- Queries ----

DestructibleObj* DestructibleObjManager::GetFromColliderID(int32_t colliderId) const {
    const auto it = registry.find(colliderId);
    return it == registry.end() ? nullptr : it->second;
}

// Gives half the collider's width, as stored by Init, and 0 for an unknown type.
float DestructibleObjManager::GetWidthFromHash(Hash32 typeHash) const {
    const auto it = halfWidths.find(typeHash.GetHashAsUint());
    return it == halfWidths.end() ? 0.0f : it->second;
}

int32_t DestructibleObjManager::FreeCount(Hash32 typeHash) const {
    const auto it = freePools.find(typeHash.GetHashAsUint());
    return it == freePools.end() ? 0 : static_cast<int32_t>(it->second.size());
}

// ---- Frame passes ----

void DestructibleObjManager::FrameUpdate(float inDt) {
    // Cleared at the start, so just the objects queued during the loop below are returned at its
    // end.
    returnToPoolList.clear();
    dt = inDt;
    for (const Data& slot : inUsePool) {
        if (!slot.bActive) continue;
        DestructibleObj& obj = *slot.obj;
        bool posUpdated = false, visualUpdated = false, shadowUpdated = false;
        // True means the object has queued itself for return, so its transforms need no more
        // updates.
        if (obj.FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated)) continue;
        if (posUpdated && obj.TheTransform) TransUpdate::AddJob(obj.Pos, obj.Height, obj.TheTransform);
        if (shadowUpdated && obj.ShadowRenderer) TransUpdate::AddJob(obj.Pos, 0.0f, obj.ShadowRenderer->transform());
        if (visualUpdated && obj.VisualsContainerTransform)
            TransUpdate::AddVisualJob(obj.Scale, obj.Rot, obj.VisualsContainerTransform);
    }
    // Returned only after the loop, so that no slot is freed while the array is being walked.
    for (DestructibleObj* obj : returnToPoolList) ReturnToPool(obj, true);
}

void DestructibleObjManager::LateFrameUpdate() {
    // While paused, the dt of the last frame must not go on dealing contact damage.
    if (GameManager::Paused()) return;
    for (const Data& slot : inUsePool)
        if (slot.bActive) slot.obj->LateFrameUpdate();
    CheckCollisionsOnPlayers();
    ProcessProjectileCollision(dt);
}

void DestructibleObjManager::CheckCollisionsOnPlayers() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* squad = squads ? squads->LocalSquad : nullptr;
    if (!squad || squad->unlockedChars.empty() || !squad->unlockedChars.front()) return;
    const PlayableChar& leader = *squad->unlockedChars.front();
    // A cheap first test: obstacles outside the leader's height band are skipped for the whole
    // squad. With the leader at y 10 and a radius of 0.5 the band is 9.5 to 10.5, so a box centred
    // at 12 with a half height of 1 ends at 11 and is passed over. A member standing outside the
    // band is therefore not tested against such a box either.
    const float bandBottom = leader.Pos.y - leader.ColliderRadius;
    const float bandTop = leader.Pos.y + leader.ColliderRadius;
    bool anyContact = false;
    for (const Data& slot : inUsePool) {
        if (!slot.bActive || slot.obj->IsDead) continue;
        DestructibleObj& obj = *slot.obj;
        const engine::Vector2 centre = BoxCentre(obj);
        if (centre.y + obj.HalfColliderSize.y < bandBottom || centre.y - obj.HalfColliderSize.y > bandTop) continue;
        for (PlayableChar* member : squad->unlockedChars) {
            // Members without health or waiting on an object take no contact damage and do not set
            // off the sound.
            if (!member || !(member->CurrentHealth > 0.0f) ||
                member->ControlType == PlayableChar::ControlTypes::WaitingOnObject)
                continue;
            const float r = member->ColliderRadius;
            if (!(SqrDistanceToBox(member->Pos, centre, obj.HalfColliderSize) < r * r)) continue;
            anyContact = true;
            // A member still dropping in counts as contact for the sound but is not hurt. The
            // others lose health by time: 10 per second over a frame of 0.02 seconds is 0.2, and
            // two obstacles touched at once both count.
            if (member->ControlType != PlayableChar::ControlTypes::DroppingIn)
                member->InternalTakeDamage(obj.DamagePerSecToPlayer * dt);
        }
    }
    // Played at most once per frame, however many members touch something. squads cannot be null
    // here, because the method would have ended without a squad.
    if (anyContact)
        if (SFXManager* sounds = SFXManager::Instance.Get()) sounds->Play(squads->PlayerHitHash);
}

bool DestructibleObjManager::CanBeHit(const DestructibleObj& obj) {
    return obj.CollisionEnabled && !obj.IsDead && obj.Height <= MaxHeightForCollision && obj.Collider &&
           obj.Collider->enabled();
}

void DestructibleObjManager::ProcessProjectileCollision(float inDt) {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (!ordnance) return;
    for (const Data& slot : inUsePool) {
        if (!slot.bActive || !CanBeHit(*slot.obj)) continue;
        DestructibleObj& obj = *slot.obj;
        // The centre comes from the collider's transform where there is one, and otherwise from
        // the object's own position.
        const engine::Vector2 centre =
            obj.ColliderTransform ? XY(obj.ColliderTransform->position() + obj.ColliderBounds.center) : obj.Pos;
        const int count =
            engine::Physics2D::OverlapBox(centre, obj.ColliderSize, 0.0f, hits, Consts::PlayerProjectileLayerMask);
        // Stops as soon as the object is destroyed, so the rounds left in the list are not used up
        // on it.
        for (int i = 0; i < count && !obj.IsDead; ++i) {
            OrdnanceBase* round = ordnance->GetOrdnanceFromColliderID(hits[size_t(i)]->GetInstanceID());
            // Colliders that belong to no known round, and rounds with collisions switched off,
            // are passed over.
            if (!round || !round->ShouldProcessCollisions || !round->CollisionEnabled) continue;
            WeaponBase* weapon = round->ParentWeapon;
            // The weapon's holder gets the credit; the round's own owner counts only when there is
            // no weapon.
            Character* attacker = weapon ? weapon->Parent : round->Owner;
            // A piercing round is not ended by the hit and strikes again in each frame it
            // overlaps, so its percentage counts per second: 0.5 over 0.02 seconds is 0.01.
            // Another round deals its full percentage once and ends through OnImpact.
            const float percent = round->ArmorPiercing ? round->DamagePercent * inDt : round->DamagePercent;
            round->CreditDamage(obj.TakeDamage(percent, attacker));
            if (!round->ArmorPiercing) round->OnImpact(false);
        }
    }
}

float DestructibleObjManager::DamageObjFromColliderID(int32_t colliderId, float damagePercent, Character* owner) {
    DestructibleObj* obj = GetFromColliderID(colliderId);
    // The registry also finds pooled objects, whose slot index is -1, so these are turned away
    // here and the caller gets 0.
    if (!obj || obj->IndexInUsedPool < 0 || !CanBeHit(*obj)) return 0.0f;
    return obj->TakeDamage(damagePercent, owner);
}

float DestructibleObjManager::CheckAOECollision(float x, float y, float radius, float damagePercent,
                                                Character* owner) {
    float total = 0.0f;
    const engine::Vector2 point(x, y);
    for (const Data& slot : inUsePool) {
        if (!slot.bActive || !CanBeHit(*slot.obj)) continue;
        DestructibleObj& obj = *slot.obj;
        // The nearest point of the box decides, so a blast that reaches just an edge counts. There
        // is no falloff with distance: two obstacles in reach that take 15 each give a total of
        // 30.
        if (SqrDistanceToBox(point, BoxCentre(obj), obj.HalfColliderSize) < radius * radius)
            total += obj.TakeDamage(damagePercent, owner);
    }
    return total;
}
