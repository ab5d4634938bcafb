/*
 * Owns the pools of enemies and runs them each frame. Init builds the pools; a spawn takes a copy
 * from its type's free list and a slot in inUsePool, and ReturnToPool gives both back. FrameUpdate
 * steps the enemies in sorted order and gathers their distance keys. LateFrameUpdate then handles
 * contacts, projectiles and crowding, and finally schedules the sort that gives the next frame its
 * order. That job works on the order and key buffers in place, so both are off limits until
 * SortedOrder has waited for it.
 */
#include "game/combat/EnemyManager.h"
#include "game/combat/ObjPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/GenericEnemy.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/TurretGun.h"
#include "game/combat/WeaponBase.h"
#include "game/meta/HostClientManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/BossHUDData.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"

namespace {

// These two capacities are only reserved up front to avoid allocations during play; the lists can
// grow past them.
constexpr size_t kReturnQueueCapacity = 256;
constexpr size_t kBossCapacity = 8;
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
// Share of the half view width within which GetRandomVisibleEnemy accepts an enemy: with a half
// width of 10, up to 9 units either side of the camera.
constexpr float kVisibleEdgeShare = 0.9f;
constexpr int32_t kRandomVisibleDepth = 9;
// Both layers in one mask let a single query per enemy find its crowd neighbours and the rounds
// that touch it.
constexpr int32_t kProjectileAndCrowdMask = Consts::CrowdControlMask | Consts::PlayerProjectileLayerMask;

engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }

// An offset under a visuals container of that scale.
engine::Vector2 Scaled(engine::Vector2 offset, const engine::Vector3& scale) {
    return {offset.x * scale.x, offset.y * scale.y};
}

// The collider's layer is the projectiles' one. The crowd pass asks it of every circle it meets,
// all of them taking part, so the answer comes from the query world's copy of the layer rather
// than from the circle's object, one cache line fewer per circle.
bool OnProjectileLayer(const engine::Collider2D& collider) {
    return collider.layer() == Consts::PlayerProjectileLayer;
}

float RadiusOf(const engine::Collider2D& collider) {
    if (collider.shape() == engine::Collider2D::Shape::Circle)
        return static_cast<const engine::CircleCollider2D&>(collider).radius();
    // Any other shape is treated as a circle round its larger half extent: 0.2 by 0.5 gives 0.5,
    // which is generous along the short side.
    const engine::Vector3 extents = collider.bounds().extents;
    return std::max(extents.x, extents.y);
}

// A neighbour's crowd circle sits under its visuals container, two levels below the enemy: its
// offset takes the scale of the transform two above the circle's, when there is one.
const engine::Transform* CrowdScaleOf(const engine::Transform& circle) {
    const engine::Transform* parent = circle.parent();
    return parent ? parent->parent() : nullptr;
}

engine::Vector2 CrowdCentreOf(const engine::Transform& circle, engine::Vector2 offset,
                              const engine::Transform* scaleFrom) {
    // No transform to scale from means a scale of one. A circle at (4, 2) with offset (0, 0.5)
    // under a scale of 2 has its centre at (4, 3).
    const engine::Vector3 scale = scaleFrom ? scaleFrom->localScale : engine::Vector3::one;
    return XY(circle.position()) + Scaled(offset, scale);
}

const GameplayCam* MissionCam() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->GameCam.Get() : nullptr;
}

engine::Vector2 CamPosition() {
    const GameplayCam* cam = MissionCam();
    return cam && cam->CamTransform ? XY(cam->CamTransform->position()) : engine::Vector2::zero;
}

const MapBase* CurrentMap() {
    const MapManager* maps = MapManager::Instance.Get();
    return maps ? maps->CurMap.Get() : nullptr;
}

void QueuePosition(const EnemyBaseClass& enemy) {
    // The move is queued and the transform is not written here, which lets the crowd pass push
    // enemies while its read-only pass over the transforms stays open.
    if (enemy.TheTransform) TransUpdate::AddJob(enemy.Pos, enemy.Height, enemy.TheTransform);
}

}  // namespace

// A bubble sort of slot numbers by key, cut off after MaxPasses. The order carries over from frame
// to frame, so it is usually nearly right already, and what one run leaves unsorted the next ones
// continue. Readers must therefore accept an order that is only nearly by distance.
void EnemyManager::SortEnemiesJob::Execute() const {
    // A pass carries the largest key met so far to the right and reads each key once. Pairs
    // before the one left of a pass's first swap are in order already, and everything from its
    // last swap on is sorted and no smaller than what comes before, so the next pass compares
    // only the pairs between: it swaps exactly what a pass over the whole order would.
    int32_t begin = 0;
    int32_t end = MaxInUsePoolSize - 1;
    for (int32_t pass = 0; pass < MaxPasses && begin < end; ++pass) {
        int32_t firstSwap = -1;
        int32_t lastSwap = -1;
        int32_t carried = iSortedIndices[begin];
        float carriedKey = DistFromTarget[carried];
        for (int32_t i = begin; i < end; ++i) {
            const int32_t next = iSortedIndices[i + 1];
            const float nextKey = DistFromTarget[next];
            // Equal keys are not swapped, so enemies at the same distance keep their order and do
            // not flicker from frame to frame.
            if (carriedKey > nextKey) {
                iSortedIndices[i] = next;
                iSortedIndices[i + 1] = carried;
                if (firstSwap < 0) firstSwap = i;
                lastSwap = i;
            } else {
                carried = next;
                carriedKey = nextKey;
            }
        }
        if (lastSwap < 0) return;
        // Take keys 5, 9, 1 for slots 0, 1, 2. The first pass swaps at position 1 and gives 0, 2,
        // 1; the next range is only position 0, where 5 and 1 swap to give 2, 0, 1. The range is
        // then empty and the loop ends.
        begin = std::max(firstSwap - 1, 0);
        end = lastSwap;
    }
}

EnemyManager::EnemyManager() : bossHUD(std::make_shared<BossHUDData>()) {}

// The job writes through raw pointers into this object's arrays, so it has to finish before they
// are destroyed.
EnemyManager::~EnemyManager() { sortEnemiesJobHandle.Complete(); }

void EnemyManager::Awake() {
    if (!Instance) Instance = this;
}

void EnemyManager::OnDestroy() {
    sortEnemiesJobHandle.Complete();
    // The order pointer aims into the buffer disposed on the next line. Null makes the frame
    // passes return early if they are still called afterwards.
    iReadOnlySortedIndices = nullptr;
    iWritableSortedIndices.Dispose();
    jobDistFromTarget.Dispose();
}

void EnemyManager::Init() {
    // Awake may already have made this object the instance, which is fine; a different instance or
    // a second call is refused, as it would build the pools again over enemies in use.
    if ((Instance && Instance.Get() != this) || bPoolsBuilt) {
        engine::Log::Warning("EnemyManager has already been initialized");
        return;
    }
    Instance = this;
    bPoolsBuilt = true;
    DefenseEnemy::MapRefValid = false;
    jobDistFromTarget = engine::NativeArray<float>(MaxInUsePoolSize);
    // In the two excluded modes the shared fire timing is off: no controls are set up at spawn,
    // and the frame pass does not fire for the enemies.
    bUseFireCounts = GameManager::Mode != GameManager::GameMode::Runner && GameManager::Mode != GameManager::GameMode::Defense;

    const GameMissionBase* mission = MissionManager::CurMission;
    if (mission) {
        for (const EnemyTemplateInfo& info : mission->EnemyTemplates) {
            if (!info.Template || info.PoolSize <= 0) continue;
            std::vector<EnemyBaseClass*> copies = MakePoolCopies(*info.Template, info.PoolSize, transform());
            // Every copy is registered for good, in use or not, so a collider found by a physics
            // query leads to its enemy with one look-up.
            for (EnemyBaseClass* copy : copies) registry[copy->ColliderInstanceID] = copy;
            if (copies.empty()) continue;
            EnemyBaseClass* last = copies.back();
            TypeInfo& type = types[last->NameHash.GetHashAsUint()];
            // The sample stays valid while every copy is out, unlike the free list's head.
            type.sample = copies.front();
            // The crowd circle's radius stands for the type where there is one, since that circle
            // decides how close enemies get to each other; otherwise the hit collider's does.
            type.radius = type.sample->bHasCrowdControlCollider ? type.sample->CrowdControlRadius
                                                                : type.sample->ColliderRadius;
            type.freeList = std::move(copies);
        }
    }
    IndexCrowdCircles();

    iWritableSortedIndices = engine::NativeArray<int32_t>(MaxInUsePoolSize);
    for (int32_t i = 0; i < MaxInUsePoolSize; ++i) {
        iWritableSortedIndices[i] = i;
        // The free slots form a stack with its top at iNextFreeIdx. They are filled in descending
        // order so that low slots go out first: four slots are stored as 3, 2, 1, 0 and the first
        // spawn takes 0.
        freeInUseIndices[size_t(i)] = MaxInUsePoolSize - 1 - i;
        inUsePool[size_t(i)] = Data{};
    }
    iNextFreeIdx = MaxInUsePoolSize - 1;
    // Both names refer to one buffer. There is no second copy to read while the sort runs, which
    // is why readers go through SortedOrder.
    iReadOnlySortedIndices = iWritableSortedIndices.data();
    activeBosses.reserve(kBossCapacity);
    returnToFreePool.reserve(kReturnQueueCapacity);
    closestEnemiesList.reserve(MaxClosestEnemies);
}

// Builds a table from a circle's registration order to its enemy, so the crowd pass finds a
// neighbour by subtraction instead of a hash look-up. Orders 120, 121 and 125 give a base of 120
// and six entries, with 2 to 4 left null. It must run after all pools are built and before the
// first spawn.
void EnemyManager::IndexCrowdCircles() {
    // At set-up every copy is in its type's free list.
    uint64_t first = std::numeric_limits<uint64_t>::max(), last = 0;
    for (const auto& [hash, type] : types)
        for (const EnemyBaseClass* enemy : type.freeList) {
            if (!enemy->bHasCrowdControlCollider) continue;
            first = std::min(first, enemy->CrowdCollider->registrationOrder());
            last = std::max(last, enemy->CrowdCollider->registrationOrder());
        }
    // With no crowd circle at all, first keeps its maximum and last stays 0, and the table remains
    // empty.
    if (first > last) return;
    crowdOrderBase = first;
    crowdByOrder.assign(size_t(last - first + 1), nullptr);
    for (const auto& [hash, type] : types)
        for (EnemyBaseClass* enemy : type.freeList)
            if (enemy->bHasCrowdControlCollider)
                crowdByOrder[size_t(enemy->CrowdCollider->registrationOrder() - first)] = enemy;
}

void EnemyManager::ResetObj() { RemoveAllEnemies(true); }

EnemyManager::TypeInfo* EnemyManager::FindType(Hash32 type) {
    const auto it = types.find(type.GetHashAsUint());
    return it == types.end() ? nullptr : &it->second;
}

const EnemyManager::TypeInfo* EnemyManager::FindType(Hash32 type) const {
    const auto it = types.find(type.GetHashAsUint());
    return it == types.end() ? nullptr : &it->second;
}

// ---- Pools and spawning ----

EnemyBaseClass* EnemyManager::GetFromPool(Hash32 type) {
    // Two limits apply: the slots shared by all types, whose exhaustion is logged, and the copies
    // of one type, where an empty list quietly gives null. Both are checked before anything is
    // taken, so a failure changes nothing.
    if (iNextFreeIdx < 0) {
        engine::Log::Error("Max enemies allive at once exceeded - reduce enemy count.");
        return nullptr;
    }
    TypeInfo* info = FindType(type);
    if (!info || info->freeList.empty()) return nullptr;
    EnemyBaseClass* enemy = info->freeList.back();
    info->freeList.pop_back();
    const int32_t slot = freeInUseIndices[size_t(iNextFreeIdx--)];
    enemy->IndexInUsedPool = slot;
    inUsePool[size_t(slot)] = Data{true, enemy};
    // Tells SortEnemies that keys gathered before this point do not fit the slots any more.
    ++iSlotChanges;
    return enemy;
}

// Reverses GetFromPool for an enemy that was taken but not yet started. The type's alive count is
// left alone, because only FinishSpawn raises it, and so is the enemy's own state, because Init
// has not run.
void EnemyManager::UndoTake(EnemyBaseClass& enemy) {
    const int32_t slot = enemy.IndexInUsedPool;
    inUsePool[size_t(slot)].bActive = false;
    ++iSlotChanges;
    freeInUseIndices[size_t(++iNextFreeIdx)] = slot;
    enemy.IndexInUsedPool = -1;
    if (TypeInfo* info = FindType(enemy.NameHash)) info->freeList.push_back(&enemy);
}

bool EnemyManager::SpawnEnemy(Hash32 type, ::UniqueID id) {
    EnemyBaseClass* enemy = GetFromPool(type);
    if (!enemy) return false;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    PlayableChar* member = squads ? squads->LocalPlayer.Get() : nullptr;
    engine::Vector2 position;
    // The search needs the enemy's own spawn settings, so the copy is taken first and given back
    // if no place is found.
    if (!GetGeneralSpawnLocation(member, *enemy, position)) {
        engine::Log::Warning("No spawn point for enemy {0} after {1} attempts; the spawn is dropped",
                             enemy->InternalIdentifier, MaxSpawnAttempts);
        UndoTake(*enemy);
        return false;
    }
    FinishSpawn(*enemy, position, member, id);
    return true;
}

EnemyBaseClass* EnemyManager::SpawnEnemyAt(Hash32 type, engine::Vector2 position, PlayableChar* target,
                                           ::UniqueID id) {
    // The position is used as given, without a check against the map. Null means that the type or
    // the slots had run out.
    EnemyBaseClass* enemy = GetFromPool(type);
    if (enemy) FinishSpawn(*enemy, position, target, id);
    return enemy;
}

void EnemyManager::FinishSpawn(EnemyBaseClass& enemy, engine::Vector2 position, PlayableChar* target, ::UniqueID id) {
    enemy.EnableVisualsAndCollision(true, false, false);
    enemy.Init(position, target, id.Value());
    if (enemy.IsBoss) {
        // This follows Init, so the health sent to the HUD as value and maximum is already scaled
        // by the mission's multiplier.
        activeBosses.push_back(&enemy);
        bossHUD->Name = enemy.DisplayName;
        bossHUD->CurrentHealth = bossHUD->MaxHealth = enemy.CurrentHealth;
        bossHUD->UniqueID = enemy.UniqueID;
        if (GameHUD* hud = GameHUD::Instance.Get()) hud->StartBossHUD(bossHUD);
    }
    if (TypeInfo* info = FindType(enemy.NameHash)) ++info->alive;
    SetupFireCount(enemy);
    HostClientManager* host = HostClientManager::Instance.Get();
    if (host && host->Connection == HostClientManager::ConnectionType::Host)
        host->BroadcastSpawnEnemy(static_cast<int32_t>(id.Value()), enemy.NameHash,
                                                         engine::Vector3(position.x, position.y, 0.0f),
                                                         engine::Vector3(enemy.DirVec.x, enemy.DirVec.y, 0.0f));
}

// The enemies of one type share a single timing control, set up by the first of them to spawn, so
// the type shoots in volleys. Bosses are left out and time their own shots.
void EnemyManager::SetupFireCount(EnemyBaseClass& enemy) {
    if (!bUseFireCounts || enemy.IsBoss || !enemy.TheWeapon) return;
    TypeInfo* info = FindType(enemy.NameHash);
    if (!info || info->fireControlIdx >= 0) return;
    const auto* gun = dynamic_cast<const TurretGun*>(enemy.TheWeapon);
    // The timing values exist only on a TurretGun. For another weapon the type gets no control, so
    // each spawn of it comes here and logs again.
    if (!gun) {
        engine::Log::Error("Weapon type {0} not currently supported for enemy type {1}", enemy.TheWeapon->name(),
                           enemy.InternalIdentifier);
        return;
    }
    // A type that finds the table full has no control, and the frame pass then fires nothing for
    // it.
    if (iNumEnemyHashTypesInFireCountdownDict >= MaxArmedTypes) return;
    FireControl& control = enemyFireControl[size_t(iNumEnemyHashTypesInFireCountdownDict)];
    control = FireControl{};
    // Each pair holds the designer value and the running counter that starts from it;
    // StepFireControls uses up the counter and refills it from the value.
    control.EnterCooldownAfterNumShots = control.iNumShotsBeforeCooldown = gun->EnterCoolDownAfterNumShots;
    control.WeaponCooldown = control.fWeaponCooldown = gun->CooldownTime;
    control.TimeBetweenShots = control.fTimeBetweenShots = gun->TimeBetweenShots;
    enemyHashTypesInFireCountdownDict[size_t(iNumEnemyHashTypesInFireCountdownDict)] = enemy.NameHash;
    info->fireControlIdx = iNumEnemyHashTypesInFireCountdownDict++;
}

const EnemyManager::FireControl* EnemyManager::FireControlFor(Hash32 type) const {
    const TypeInfo* info = FindType(type);
    return info && info->fireControlIdx >= 0 ? &enemyFireControl[size_t(info->fireControlIdx)] : nullptr;
}

// The enemy keeps its slot and its health and is only moved. If no place is found it stays where
// it is, and an enemy whose out-of-view timer is still over its limit asks again on its next step.
void EnemyManager::RespawnEnemy(EnemyBaseClass& enemy) {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const PlayableChar* member = squads ? squads->LocalPlayer.Get() : nullptr;
    engine::Vector2 position;
    if (GetGeneralSpawnLocation(member, enemy, position)) enemy.Relocate(position);
}

bool EnemyManager::GetGeneralSpawnLocation(const PlayableChar* member, const EnemyBaseClass& enemy,
                                           engine::Vector2& out) {
    // A spawn inside the view always yields a point; only the off-screen search can fail, so
    // callers must check the result.
    if (enemy.ShouldSpawnInsideFrustum) {
        out = SpawnInsideFrustum(member, enemy);
        return true;
    }
    return SpawnOffScreen(out);
}

engine::Vector2 EnemyManager::SpawnInsideFrustum(const PlayableChar* member, const EnemyBaseClass& enemy) const {
    // The vertical range is wider than the horizontal one, so more points fall above and below the
    // member than beside it. Draws of 0.3 and 0.4 give the direction (0.6, 0.8), and with a radius
    // of 1 round a member at (10, 5) the point is (10.6, 5.8).
    const float a = engine::Random::Range(-0.5f, 0.5f);
    const float b = engine::Random::Range(-0.75f, 0.75f);
    const engine::Vector2 dir = engine::Vector2(a, b).normalized();
    const float r = engine::Random::Range(enemy.MinRadiusAroundPlayer, enemy.MaxRadiusAroundPlayer);
    const engine::Vector2 origin = member ? member->Pos : engine::Vector2::zero;
    const engine::Vector2 point = origin + dir * r;
    const MapBase* map = CurrentMap();
    if (!map || !map->BoundariesActive) return point;
    engine::Vector3 inside;
    // The enemy's radius goes into the test, so the corrected point takes its size into account
    // and not just its centre.
    StaticUtils::CheckInsideAABox(engine::Vector3(point.x, point.y, 0.0f), enemy.ColliderRadius, map->TopLeftBoundary,
                                  map->BottomRightBoundary, inside);
    return XY(inside);
}

bool EnemyManager::SpawnOffScreen(engine::Vector2& out) {
    const GameplayCam* cam = MissionCam();
    const float halfWidth = cam ? cam->LocalFrustumRight : 0.0f;
    const float halfHeight = cam ? cam->LocalFrustumTop : 0.0f;
    const MapBase* map = CurrentMap();
    // A map that refuses every angle would otherwise freeze the game here.
    for (int32_t attempt = 0; attempt < MaxSpawnAttempts; ++attempt) {
        // The angle carries on from the last spawn instead of being drawn afresh, which spreads
        // successive enemies round the view. A refused attempt moves it on too, so the next one
        // tries another spot.
        fLastAngleSpawn += engine::Random::Range(SpawnAngleChangeRange.x, SpawnAngleChangeRange.y);
        if (fLastAngleSpawn > kTwoPi) fLastAngleSpawn -= kTwoPi;
        if (map) fLastAngleSpawn = map->ValidateSpawnAngle(fLastAngleSpawn);
        // Sine gives x and cosine gives y, so angle 0 is the top of the view and the angle grows
        // clockwise. At angle 0 with a half height of 5 and a factor of 1.2 the offset is (0, 6).
        const float x = std::sin(fLastAngleSpawn) * halfWidth *
                        engine::Random::Range(HorizFrustumEdgeVariance.x, HorizFrustumEdgeVariance.y);
        const float y = std::cos(fLastAngleSpawn) * halfHeight *
                        engine::Random::Range(VertFrustumEdgeVariance.x, VertFrustumEdgeVariance.y);
        engine::Vector2 offset(x, y);
        if (map && map->BoundariesActive) {
            engine::Vector2 adjusted;
            bool valid = false;
            // The map judges the offset relative to the camera; the camera's position is added
            // only after the check.
            map->CheckSpawnLocation(offset, adjusted, valid);
            if (!valid) continue;
            offset = adjusted;
        }
        out = CamPosition() + offset;
        return true;
    }
    return false;
}

// Meant for calls from within an enemy's frame step, where slots should not change under the
// running pass. FrameUpdate empties the list just before its pass and returns the queued enemies
// as killed right after it, so an entry added at another time would be lost.
void EnemyManager::QueueForReturnToPool(EnemyBaseClass* enemy) {
    if (enemy) returnToFreePool.push_back(enemy);
}

void EnemyManager::ReturnToPool(EnemyBaseClass* enemy, bool wasKilled) {
    if (!enemy || !enemy->isActiveAndEnabled()) return;
    const int32_t slot = enemy->IndexInUsedPool;
    // A second return of one enemy would hand its slot out twice.
    if (slot < 0 || slot >= MaxInUsePoolSize || !inUsePool[size_t(slot)].bActive ||
        inUsePool[size_t(slot)].enemy != enemy)
        return;
    // The enemy resets itself while it still holds its slot; the bookkeeping that makes it
    // available again comes after.
    enemy->ReturnToPoolInit();
    if (enemy->IsBoss) {
        std::erase(activeBosses, enemy);
        ++iBossesDefeatedInLevel;
    }
    if (wasKilled) ++iMonstersDefeatedInLevel;
    inUsePool[size_t(slot)].bActive = false;
    ++iSlotChanges;
    // With -1 a second return fails the slot test above. The slot goes on top of the stack, so the
    // next spawn takes it first.
    enemy->IndexInUsedPool = -1;
    freeInUseIndices[size_t(++iNextFreeIdx)] = slot;
    if (TypeInfo* info = FindType(enemy->NameHash)) {
        info->alive = std::max(0, info->alive - 1);
        info->freeList.push_back(enemy);
    }
}

void EnemyManager::EnemyKilled(EnemyBaseClass* enemy, Character* killer) {
    if (!enemy) return;
    // Both are read before the return to the pool resets the enemy, since the kill credit and the
    // broadcast below still need them.
    const int32_t id = static_cast<int32_t>(enemy->UniqueID.Value());
    const Hash32 type = enemy->NameHash;
    ReturnToPool(enemy, true);
    if (killer && !killer->IsEnemy)
        if (auto* member = dynamic_cast<PlayableChar*>(killer)) member->EnemyKilled(type, enemy);
    HostClientManager* host = HostClientManager::Instance.Get();
    if (host && host->Connection == HostClientManager::ConnectionType::Host) host->BroadcastEnemyKilled(id);
}

// ---- Frame passes ----

const int32_t* EnemyManager::SortedOrder() {
    // Waits for a sort still running. Afterwards the order can be read and the key buffer written
    // until SortEnemies schedules the next job.
    sortEnemiesJobHandle.Complete();
    return iReadOnlySortedIndices;
}

void EnemyManager::FrameUpdate(float inDt) {
    dt = inDt;
    // The list of nearest enemies is good for one frame; the first request after this builds it
    // again.
    bClosestEnemyCacheValid = false;
    closestEnemiesList.clear();
    const int32_t* order = SortedOrder();
    returnToFreePool.clear();
    if (!order) return;
    // The sort has finished, so its key buffer takes each slot's key as the pass leaves it.
    float* keys = jobDistFromTarget.data();
    // Remembered from before the pass, so a spawn or return made by an enemy's step also counts as
    // a change, and SortEnemies then reads the keys again.
    const uint32_t slotChangesBefore = iSlotChanges;
    for (int32_t p = 0; p < MaxInUsePoolSize; ++p) {
        const int32_t index = order[p];
        const Data& slot = inUsePool[size_t(index)];
        if (!slot.bActive) {
            // The sort reads the key of every slot, used or not, so an empty one must not keep its
            // last enemy's distance.
            keys[index] = SortEnemiesJob::Inactive;
            continue;
        }
        // Taken out of the slot first, as the step can end the enemy's life and release the slot.
        EnemyBaseClass* enemy = slot.enemy;
        bool posUpdated = false, visualUpdated = false, shadowUpdated = false;
        const bool finished = enemy->FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
        keys[index] = enemy->DistFromTargetSqr;
        if (finished) continue;
        if (posUpdated) QueuePosition(*enemy);
        if (shadowUpdated && enemy->ShadowRenderer)
            TransUpdate::AddJob(enemy->Pos, 0.0f, enemy->ShadowRenderer->transform());
        if (visualUpdated && enemy->VisualsContainerTransform)
            TransUpdate::AddVisualJob(enemy->Scale, enemy->Rot, enemy->VisualsContainerTransform);
        if (!bUseFireCounts || !enemy->TheWeapon) continue;
        const FireControl* control = FireControlFor(enemy->NameHash);
        // With a fire animation this starts it and returns false, and the weapon fires through the
        // callback when it ends. Without one it returns true and the weapon fires on the next
        // line. Either way the weapon's own ready check has the last word.
        if (control && control->bShouldFire && enemy->CanFireImmediately([enemy] { enemy->FireWeapon(); }))
            enemy->TheWeapon->FireIfReady();
    }
    bKeysGathered = true;
    iSlotChangesAtGather = slotChangesBefore;
    // Returned after the pass, so no step sees the slots change because of the queue.
    for (EnemyBaseClass* enemy : returnToFreePool) ReturnToPool(enemy, true);
    // Stepped after the enemies, so a volley decided here is read by every enemy of the type in
    // the next pass and withdrawn at the following step.
    if (bUseFireCounts) StepFireControls();
}

void EnemyManager::StepFireControls() {
    bool anyFired = false;
    for (int32_t i = 0; i < iNumEnemyHashTypesInFireCountdownDict; ++i) {
        FireControl& control = enemyFireControl[size_t(i)];
        control.bShouldFire = false;
        // During a cooldown the time between shots stands still. It was used up by the shot that
        // began the cooldown, so the next volley comes on the first step after it.
        if (control.fWeaponCooldown > 0.0f) {
            control.fWeaponCooldown -= dt;
            continue;
        }
        control.fTimeBetweenShots -= dt;
        if (control.fTimeBetweenShots > 0.0f) continue;
        control.bShouldFire = true;
        anyFired = true;
        // A negative shot count never cools down.
        if (control.EnterCooldownAfterNumShots < 0 || --control.iNumShotsBeforeCooldown > 0) {
            control.fTimeBetweenShots = control.TimeBetweenShots;
        } else {
            control.fWeaponCooldown = control.WeaponCooldown;
            control.iNumShotsBeforeCooldown = control.EnterCooldownAfterNumShots;
        }
    }
    // Autoplay steers the leader away once a volley is on its way.
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (anyFired && squads && squads->AutoPlayMode)
        if (PlayableChar* leader = squads->LocalPlayer.Get()) leader->EnemyProjectilesFired();
}

void EnemyManager::LateFrameUpdate() {
    // A paused frame also schedules no sort, so the order and the gathered keys simply wait.
    if (GameManager::Paused()) return;
    const int32_t* order = SortedOrder();
    if (!order) return;
    // A queued hit on all visible enemies takes the place of the contact and projectile passes for
    // this one frame.
    if (bHitAllVisibleQueued) {
        ApplyHitAllVisible();
    } else {
        // Contacts come first: they mark the enemies they push, and the crowd pass then leaves
        // those where they were put.
        CheckCollisionsOnPlayers();
        ProcessProjCollisionAndCrowdControl(dt);
    }
    for (int32_t p = 0; p < MaxInUsePoolSize; ++p) {
        const Data& slot = inUsePool[size_t(order[p])];
        if (slot.bActive) slot.enemy->LateFrameUpdate();
    }
    // Last on purpose. Once the job is scheduled, the next reader of the order has to wait for it,
    // so it gets the time until the next frame to run.
    SortEnemies();
}

void EnemyManager::ApplyHitAllVisible() {
    bHitAllVisibleQueued = false;
    for (const Data& slot : inUsePool) {
        if (!slot.bActive) continue;
        EnemyBaseClass& enemy = *slot.enemy;
        if (enemy.IsDead || enemy.IsCrate || !enemy.TheRenderer || !enemy.TheRenderer->isVisible()) continue;
        // The hit goes the normal way with the owner as attacker, so its bonuses, critical hits
        // and kill credit apply. Without an owner TakeDamage returns 0 and nothing happens.
        enemy.TakeDamage(fHitAllVisibleDamagePct, hitAllVisibleOwner, engine::Vector2::zero, true);
    }
}

void EnemyManager::CheckCollisionsOnPlayers() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* squad = squads ? squads->LocalSquad : nullptr;
    if (!squad) return;
    bool anyHit = false;
    for (PlayableChar* member : squad->unlockedChars) {
        // Members who are down or still dropping in neither take nor deal contact damage.
        if (!member || !member->CollisionEnabled || member->CurrentHealth <= 0.0f ||
            member->ControlType == PlayableChar::ControlTypes::DroppingIn)
            continue;
        const engine::Vector2 offset = member->Collider ? member->Collider->offset() : engine::Vector2::zero;
        const engine::Vector2 centre = member->Pos + Scaled(offset, member->Scale);
        const int count =
            engine::Physics2D::OverlapCircle(centre, member->ColliderRadius, hits, Consts::EnemyCollisionLayerMask);
        for (int i = 0; i < count; ++i) {
            EnemyBaseClass* enemy = GetEnemyFromColliderID(hits[size_t(i)]->GetInstanceID());
            // The query can return colliders that belong to no registered enemy, and enemies that
            // died or were already pushed this frame. One without an attack neither hurts nor
            // pushes, and one too high above the ground passes over the member.
            if (!enemy || !enemy->CollisionEnabled || enemy->HasHadForcedPositionChange || enemy->IsDead ||
                !(enemy->BaseAttack > 0.0f) || enemy->Height > MaxHeightForCollision)
                continue;
            // A boss that reports its own impact skips the ordinary contact damage and its sound,
            // but goes on to the push below.
            if (!(enemy->IsBoss && enemy->CheckForBossImpactDamage(*member))) {
                enemy->HitPlayer(*member);
                anyHit = true;
            }
            // A contact that killed it has already sent it back to its pool; only the crowd is pushed,
            // so an enemy that left it (a boss in its drop attack) keeps its place.
            if (enemy->IsDead || enemy->CurrentHealth <= 0.0f || !enemy->bHasCrowdControlCollider ||
                !enemy->ParticipateInCrowdControl)
                continue;
            const engine::Vector2 enemyOffset = Scaled(enemy->Collider->offset(), enemy->Scale);
            const engine::Vector2 d = XY(hits[size_t(i)]->transform()->position()) + enemyOffset - centre;
            const float distance = d.magnitude();
            const float touching = member->ColliderRadius + enemy->ColliderRadius;
            // Two centres in the same place give no direction to push in, and the division below
            // would be by zero.
            if (d == engine::Vector2::zero || !(distance < touching)) continue;
            // Moves the enemy out along the line between the centres until the circles just touch.
            // At a distance of 0.5 with radii adding up to 1, the factor is 2 and it ends 1 unit
            // away. The collider's offset is taken off because Pos is the enemy's origin, not its
            // circle's centre.
            enemy->Pos = centre + d * (touching / distance) - enemyOffset;
            QueuePosition(*enemy);
            enemy->HasHadForcedPositionChange = true;
            enemy->BaseSpeed = 0.0f;
        }
    }
    // Played once for the frame, however many members and enemies were in contact.
    if (anyHit && SFXManager::Instance) SFXManager::Instance->Play(squads->PlayerHitHash);
}

namespace {

// Whether the collision pass steps the enemy at all, as it stands.
bool TakesCollisionStep(const EnemyBaseClass& enemy) {
    // The main pass and the choice of circles for the sweep both use this test, so a new condition
    // added here reaches both.
    return enemy.CollisionEnabled && !enemy.IsDead && !(enemy.Height > EnemyManager::MaxHeightForCollision) &&
           enemy.Collider && enemy.Collider->enabled();
}

}  // namespace

// Enemies in use from which the crowd pass finds its overlaps in one sweep.
constexpr int32_t kSweepCrowdFrom = EnemyManager::MaxInUsePoolSize * 3 / 4;

// How many enemies ahead the collision pass asks for an enemy's fields.
constexpr int32_t kCrowdLookAhead = 4;

void EnemyManager::ProcessProjCollisionAndCrowdControl(float inDt) {
    // When the counter wraps it skips 0, the value that marks a centre as not read.
    if (++iCrowdPass == 0) iCrowdPass = 1;
    // Only a projectile hit writes transforms in this pass, and it closes the read-only pass while
    // it runs; between hits, a level above the circles found current once is not checked again.
    ReadPass reads(std::in_place);
    // With a small horde each query keeps to the caches and one sweep costs more than it saves.
    const bool swept = MaxInUsePoolSize - 1 - iNextFreeIdx >= kSweepCrowdFrom;
    // The slots in use follow from the free stack. With 100 slots and iNextFreeIdx at 24, the 75
    // in use are exactly three quarters, and the sweep is made.
    if (swept) SweepCrowd();
    const CrowdTable table{crowdByOrder.data(), crowdByOrder.size(), crowdOrderBase, iCrowdPass, swept};
    const int32_t* order = iReadOnlySortedIndices;
    for (int32_t p = 0; p < MaxInUsePoolSize; ++p) {
        // Enemies come in distance order, scattered in memory: a later one's frame fields are
        // asked for early, so they have arrived by its turn.
        if (p + kCrowdLookAhead < MaxInUsePoolSize) {
            // Reading the slot itself is cheap because the slots lie together; it is the enemy
            // behind the pointer that may be far away in memory.
            const Data& ahead = inUsePool[size_t(order[p + kCrowdLookAhead])];
            if (ahead.bActive) {
                __builtin_prefetch(&ahead.enemy->CollisionEnabled);
                __builtin_prefetch(&ahead.enemy->Target);
            }
        }
        const Data& slot = inUsePool[size_t(order[p])];
        if (!slot.bActive) continue;
        EnemyBaseClass& enemy = *slot.enemy;
        // Asked at each turn and not once for all, since hits handled earlier in the pass can
        // change the enemies still to come.
        if (!TakesCollisionStep(enemy)) continue;
        if (enemy.bHasCrowdControlCollider && enemy.ParticipateInCrowdControl) {
            // ProcessCrowd handles rounds as well as neighbours, so an enemy with a crowd circle
            // skips the projectile query below.
            if (!enemy.HasHadForcedPositionChange) ProcessCrowd(enemy, inDt, reads, table);
            continue;
        }
        const engine::Vector2 centre =
            enemy.ColliderTransform ? XY(enemy.ColliderTransform->position() + enemy.ColliderBounds.center) : enemy.Pos;
        const int count =
            engine::Physics2D::OverlapCircle(centre, enemy.ColliderRadius, hits, Consts::PlayerProjectileLayerMask);
        for (int i = 0; i < count && !enemy.IsDead; ++i) ProcessProjectileHit(enemy, *hits[size_t(i)], inDt, reads);
    }
    // Closes the sweep opened above, so that its answers do not outlast the pass.
    if (swept) engine::Physics2D::EndCircleSweep();
}

bool EnemyManager::TakesCrowdStep(const EnemyBaseClass& enemy) {
    // Repeats the conditions the main pass checks before ProcessCrowd. The two must stay in step,
    // or an enemy would ask for a swept answer to a circle that was not swept.
    return TakesCollisionStep(enemy) && enemy.bHasCrowdControlCollider && enemy.ParticipateInCrowdControl &&
           !enemy.HasHadForcedPositionChange;
}

void EnemyManager::SweepCrowd() {
    // Found as each enemy's turn would find them, in registration order; the pass's hits change
    // the world between turns, and each turn's answer takes in what changed since.
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 0; i < size_t(MaxInUsePoolSize); ++i) {
        const Data& slot = inUsePool[i];
        if (slot.bActive && TakesCrowdStep(*slot.enemy)) {
            const EnemyBaseClass& enemy = *slot.enemy;
            // Stored by slot and not by sorted position, because ProcessCrowd asks with
            // IndexInUsedPool. The centre is worked out as ProcessCrowd does it, so the swept
            // circle is the one it will ask about.
            crowdCentres[i] = enemy.Pos + Scaled(enemy.CrowdCollider->offset(), enemy.Scale);
            crowdRadii[i] = enemy.CrowdControlRadius;
        } else {
            // Comparisons with NaN are false, so an entry without a circle matches nothing while
            // the array keeps one entry per slot.
            crowdCentres[i] = {kNone, kNone};
            crowdRadii[i] = kNone;
        }
    }
    engine::Physics2D::SweepCircles(crowdCentres, crowdRadii, kProjectileAndCrowdMask);
}

// Inline: the pass asks about twice per enemy, and most answers are already kept.
inline engine::Vector2 EnemyManager::NeighbourCrowdCentre(const engine::Collider2D& crowd,
                                                         const CrowdTable& table) {
    // Unsigned: an order below the base wraps past the end of the table.
    const uint64_t slot = crowd.registrationOrder() - table.base;
    EnemyBaseClass* neighbour = slot < table.size ? table.byOrder[size_t(slot)] : nullptr;
    // A circle outside the table, or one in a gap of it, has no enemy to keep the result on, so
    // its centre is worked out anew at each request.
    if (!neighbour) {
        const engine::Transform& circle = *crowd.transform();
        return CrowdCentreOf(circle, crowd.offset(), CrowdScaleOf(circle));
    }
    if (neighbour->CrowdCentrePass != table.pass) {
        const engine::Transform& circle = *neighbour->CrowdColliderTransform;
        // The scale's transform is kept longer than the centre: across passes, until the hierarchy
        // changes. Only then are the parents walked again.
        if (neighbour->CrowdScaleVersion != engine::Object::HierarchyVersion()) {
            neighbour->CrowdScaleTransform = CrowdScaleOf(circle);
            neighbour->CrowdScaleVersion = engine::Object::HierarchyVersion();
        }
        // Read from the transform and not from the neighbour's Pos. A push in this pass changes
        // Pos but only queues the transform, so the kept centre holds for the rest of the pass; a
        // hit clears it.
        neighbour->CrowdCentre = CrowdCentreOf(circle, crowd.offset(), neighbour->CrowdScaleTransform);
        neighbour->CrowdCentrePass = table.pass;
    }
    return neighbour->CrowdCentre;
}

// Projectiles overlapping the hit circle hit; an enemy walking into one crowd neighbour ahead
// slides round it, and one that meets two or more ahead stops until at most one remains ahead.
// Inlined into the pass, which runs it for every enemy.
[[gnu::always_inline]] inline void EnemyManager::ProcessCrowd(EnemyBaseClass& enemy, float inDt, ReadPass& reads,
                                                               const CrowdTable& table) {
    const engine::Vector2 crowdOffset = Scaled(enemy.CrowdCollider->offset(), enemy.Scale);
    const engine::Vector2 ownCentre = enemy.Pos + crowdOffset;
    const int count =
        table.swept ? engine::Physics2D::OverlapCircleSwept(size_t(enemy.IndexInUsedPool), ownCentre,
                                                            enemy.CrowdControlRadius, hits, kProjectileAndCrowdMask)
                    : engine::Physics2D::OverlapCircle(ownCentre, enemy.CrowdControlRadius, hits, kProjectileAndCrowdMask);
    // The enemy's own circle is among the results, so fewer than two means that nobody else is
    // near.
    if (count < 2) {
        enemy.StoppedByCrowd = false;
        return;
    }
    const engine::Vector2 hitCentre = enemy.Pos + Scaled(enemy.Collider->offset(), enemy.Scale);
    bool stopped = false;
    bool pushed = false;
    int32_t ahead = 0;
    engine::Vector2 savedPos;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D& other = *hits[size_t(i)];
        if (&other == enemy.CrowdCollider) continue;
        if (OnProjectileLayer(other)) {
            // The query used the crowd circle, so a round still has to reach the hit circle. With
            // radii of 0.5 and 0.1 the reach is 0.6: a squared distance of 0.25 is within 0.36 and
            // hits.
            const float reach = enemy.ColliderRadius + RadiusOf(other);
            if ((other.worldCenter() - hitCentre).sqrMagnitude() <= reach * reach)
                ProcessProjectileHit(enemy, other, inDt, reads);
            continue;
        }
        // Once stopped, the enemy takes no further interest in neighbours, but the loop runs on so
        // that rounds later in the list still hit it.
        if (stopped) continue;
        const engine::Vector2 neighbour = NeighbourCrowdCentre(other, table);
        const engine::Vector2 away = ownCentre - neighbour;
        // A negative product means that the enemy is heading towards the neighbour. Heading (1, 0)
        // with the neighbour 1 to the right, away is (-1, 0) and the product is -1; for one behind
        // it is 1. An enemy without a heading has nobody ahead.
        if (!(engine::Vector2::Dot(enemy.DirVec, away) < 0.0f)) continue;
        ++ahead;
        // An enemy stopped in an earlier frame only counts who is ahead, for the release after the
        // loop; it is not pushed.
        if (enemy.StoppedByCrowd || away == engine::Vector2::zero) continue;
        // A second neighbour ahead, after a push round the first, means that there is no way
        // through. The push is taken back and the enemy stops, instead of being shoved to and fro
        // between them.
        if (pushed) {
            enemy.Pos = savedPos;
            enemy.BaseSpeed = 0.0f;
            enemy.StoppedByCrowd = true;
            pushed = false;
            stopped = true;
            continue;
        }
        const float touching = enemy.CrowdControlRadius + RadiusOf(other);
        const float distance = away.magnitude();
        if (!(distance < touching)) continue;
        savedPos = enemy.Pos;
        // Places the own circle so that it just touches the neighbour's. With the neighbour at (1,
        // 0), the own centre at (0.5, 0) and radii adding up to 1, the factor of 2 puts the centre
        // at (0, 0); the offset then turns it back into a position.
        enemy.Pos = neighbour + away * (touching / distance) - crowdOffset;
        enemy.HasHadForcedPositionChange = true;
        pushed = true;
    }
    // A stop made in this very call has counted two ahead, so it is not lifted at once; it lasts
    // until a later frame counts one or none.
    if (ahead <= 1) enemy.StoppedByCrowd = false;
    if (pushed) QueuePosition(enemy);
}

void EnemyManager::ProcessProjectileHit(EnemyBaseClass& enemy, engine::Collider2D& hit, float inDt, ReadPass& reads) {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    OrdnanceBase* round = ordnance ? ordnance->GetOrdnanceFromColliderID(hit.GetInstanceID()) : nullptr;
    // These exits come before the read-only pass is closed, so a collider without a live round
    // costs no reopening.
    if (!round || !round->ShouldProcessCollisions || !round->CollisionEnabled) return;
    // The hit's flash, a death and the round's return write transforms.
    reads.reset();
    WeaponBase* weapon = round->ParentWeapon;
    // The weapon's bearer is the attacker where there is a weapon, otherwise the owner noted on
    // the round. If both are missing, the hit deals nothing.
    Character* owner = weapon ? weapon->Parent : round->Owner;
    float percent = round->DamagePercent;
    if (round->ArmorPiercing) {
        const PlayableChar* firing = weapon ? weapon->ParentChar : nullptr;
        const float multiplier = firing && firing->PassiveAbilitiesManager
                                     ? firing->PassiveAbilitiesManager->IncreasedDamageOnProjectilesWithArmorPierceMultiplier
                                     : 1.0f;
        // A piercing round is not used up and hits again on each frame of overlap, so its
        // percentage is per second. At 1.5 with a step of 0.02 and a multiplier of 1, each frame
        // deals 0.03 of the attack.
        percent *= inDt * multiplier;
    }
    const float damage = enemy.TakeDamage(percent, owner, round->DirVec, true);
    if (round->KnockbackAmount > 0.0f) enemy.Knockback(*round);
    // Credited with what TakeDamage returned, after critical hit and defence; a hit that was
    // refused credits 0.
    round->CreditDamage(damage);
    if (!round->ArmorPiercing) round->OnImpact(false);
    // Opened again for the enemies and neighbours still to come; the caller's reference stays
    // usable because it is the same optional.
    reads.emplace();
}

void EnemyManager::SortEnemies() {
    // A key changes only in its enemy's frame step or at a spawn, so the keys the frame pass
    // gathered stand unless no frame pass ran since the last sort or a slot was taken or given
    // back since that pass began. Otherwise they are read again: the previous sort has finished
    // (see SortedOrder), so its key buffer is free to refill.
    if (!bKeysGathered || iSlotChanges != iSlotChangesAtGather) {
        float* keys = jobDistFromTarget.data();
        for (int32_t i = 0; i < MaxInUsePoolSize; ++i) {
            const Data& slot = inUsePool[size_t(i)];
            keys[i] = slot.bActive ? slot.enemy->DistFromTargetSqr : SortEnemiesJob::Inactive;
        }
    }
    // The keys serve one sort. Another sort without a frame pass in between reads them from the
    // enemies again.
    bKeysGathered = false;
    SortEnemiesJob job;
    // The job gets raw pointers into the two arrays, so from the schedule call on nothing may
    // touch them before SortedOrder.
    job.DistFromTarget = jobDistFromTarget.data();
    job.iSortedIndices = iWritableSortedIndices.data();
    sortEnemiesJobHandle = engine::Jobs::Schedule(job);
}

// ---- Queries ----

bool EnemyManager::IsTargetable(const EnemyBaseClass& enemy) const { return enemy.CanBeTargeted && !enemy.IsDead; }

// Nearest here means the smallest distance between an enemy and its own target, as of the last
// sort, not the distance to whoever is asking.
EnemyBaseClass* EnemyManager::GetNearestEnemy() {
    // With no slot in use the answer is known without waiting for the sort.
    if (!AnySlotInUse()) return nullptr;
    const int32_t* order = SortedOrder();
    for (int32_t p = 0; p < MaxInUsePoolSize; ++p) {
        const Data& slot = inUsePool[size_t(order[p])];
        if (slot.bActive && IsTargetable(*slot.enemy)) return slot.enemy;
    }
    return nullptr;
}

const std::vector<EnemyBaseClass*>& EnemyManager::GetNearestEnemies() {
    // The list is kept until the next FrameUpdate, so callers can meet an enemy that has died
    // since it was built and should check its state. The reference is to the manager's own list,
    // which later calls refill.
    if (bClosestEnemyCacheValid || !AnySlotInUse()) return closestEnemiesList;
    closestEnemiesList.clear();
    const int32_t* order = SortedOrder();
    for (int32_t p = 0; p < MaxInUsePoolSize && closestEnemiesList.size() < size_t(MaxClosestEnemies); ++p) {
        const Data& slot = inUsePool[size_t(order[p])];
        if (slot.bActive && IsTargetable(*slot.enemy)) closestEnemiesList.push_back(slot.enemy);
    }
    bClosestEnemyCacheValid = true;
    return closestEnemiesList;
}

EnemyBaseClass* EnemyManager::GetRandomVisibleEnemy() {
    if (!AnySlotInUse()) return nullptr;
    const int32_t* order = SortedOrder();
    const GameplayCam* cam = MissionCam();
    const float camX = CamPosition().x;
    const float edge = kVisibleEdgeShare * (cam ? cam->LocalFrustumRight : 0.0f);
    // Starts at a random place near the front of the order and walks towards the nearest enemy
    // until one fits. It looks no further back than the start, so null can come back although a
    // more distant enemy is in view.
    for (int32_t p = engine::Random::Range(0, kRandomVisibleDepth); p >= 0; --p) {
        const Data& slot = inUsePool[size_t(order[p])];
        if (!slot.bActive) continue;
        EnemyBaseClass& enemy = *slot.enemy;
        if (!IsTargetable(enemy) || enemy.IsCrate || !enemy.TheRenderer || !enemy.TheRenderer->isVisible()) continue;
        // Only the horizontal position is tested against the edge. With the camera at 20 and an
        // edge of 9, an enemy passes between 11 and 29.
        if (enemy.Pos.x > camX - edge && enemy.Pos.x < camX + edge) return &enemy;
    }
    return nullptr;
}

EnemyBaseClass* EnemyManager::GetEnemyFromColliderID(int32_t colliderId) const {
    // Copies waiting in a pool are found as well, so the caller has to check that the enemy is in
    // play.
    const auto it = registry.find(colliderId);
    return it == registry.end() ? nullptr : it->second;
}

EnemyBaseClass* EnemyManager::GetEnemyFromHash(Hash32 type) const {
    // The result is the type's first copy and may be lying unused in the pool; it is for reading
    // the type's settings, not for acting on.
    const TypeInfo* info = FindType(type);
    return info ? info->sample : nullptr;
}

float EnemyManager::GetRadiusFromHash(Hash32 type) const {
    const TypeInfo* info = FindType(type);
    return info ? info->radius : 0.0f;
}

int32_t EnemyManager::EnemyCountForType(Hash32 type) const {
    const TypeInfo* info = FindType(type);
    return info ? info->alive : 0;
}

int32_t EnemyManager::EnemyCountForTypes(const std::vector<Hash32>& typeHashes) const {
    int32_t count = 0;
    // A type listed twice is counted twice.
    for (const Hash32& type : typeHashes) count += EnemyCountForType(type);
    return count;
}

int32_t EnemyManager::TotalEnemiesAlive() const {
    int32_t count = 0;
    for (const auto& entry : types) count += entry.second.alive;
    return count;
}

bool EnemyManager::AreBossesActive(const std::vector<EnemyBaseClass*>*& bosses) const {
    // On false the caller's pointer is left as it was. On true it points to the live list, which
    // ReturnToPool erases from, so a caller must not kill bosses while iterating over it.
    if (activeBosses.empty()) return false;
    bosses = &activeBosses;
    return true;
}

engine::Vector2 EnemyManager::GetRandomBossStartPos(Hash32 type) const {
    const engine::Vector2 tl = BarrierManager::MapTL;
    const engine::Vector2 br = BarrierManager::MapBR;
    const EnemyBaseClass* sample = GetEnemyFromHash(type);
    // An unknown type has no radius to keep clear of the edge, so the middle of the map is used.
    if (!sample) return {(tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f};
    const float r = sample->ColliderRadius;
    // The radius is taken off on each side so that the whole body fits. With corners (-10, 10) and
    // (10, -10) and a radius of 1, both coordinates lie between -9 and 9; the top has the larger
    // y.
    const float x = engine::Random::Range(tl.x + r, br.x - r);
    const float y = engine::Random::Range(br.y + r, tl.y - r);
    return {x, y};
}

// ---- Group operations ----

void EnemyManager::SetNewTargetForAll(PlayableChar* member) {
    // Only the target changes. The distance key stays the old one until the enemy's next step
    // measures it.
    for (const Data& slot : inUsePool)
        if (slot.bActive) slot.enemy->Target = member;
}

void EnemyManager::RemoveAllEnemies(bool includeCrates) {
    // Enemies go straight back to the pool and count as defeated, but Die does not run, so there
    // are no drops, no death effects and no credit to a member. The slots keep their places while
    // the loop empties them.
    for (const Data& slot : inUsePool)
        if (slot.bActive && (includeCrates || !slot.enemy->IsCrate)) ReturnToPool(slot.enemy, true);
    ClearShooterCountdowns();
}

void EnemyManager::RemoveAllNonVisibleEnemies() {
    for (const Data& slot : inUsePool) {
        if (!slot.bActive) continue;
        const engine::SpriteRenderer* renderer = slot.enemy->TheRenderer;
        // An enemy without a renderer counts as not visible, and crates go too.
        if (!renderer || !renderer->isVisible()) ReturnToPool(slot.enemy, true);
    }
    ClearShooterCountdowns();
}

void EnemyManager::ClearShooterCountdowns() {
    // The types must forget their index before the table is emptied, or they would point at
    // controls later given to other types. Each type gets a new control at its next spawn, through
    // SetupFireCount.
    for (int32_t i = 0; i < iNumEnemyHashTypesInFireCountdownDict; ++i)
        if (TypeInfo* info = FindType(enemyHashTypesInFireCountdownDict[size_t(i)])) info->fireControlIdx = -1;
    iNumEnemyHashTypesInFireCountdownDict = 0;
}

void EnemyManager::HitAllVisible(PlayableChar* owner, float damagePct) {
    // Only noted here and carried out by the next LateFrameUpdate that is not paused. A second
    // call before then replaces the first, and the owner must still exist when the hit is applied.
    bHitAllVisibleQueued = true;
    hitAllVisibleOwner = owner;
    fHitAllVisibleDamagePct = damagePct;
}

void EnemyManager::ConvertTutorialZombiesToRegular() {
    for (const Data& slot : inUsePool) {
        if (!slot.bActive) continue;
        // Other kinds give null from the cast and are passed over, as are generic enemies without
        // the tutorial flag.
        auto* generic = dynamic_cast<GenericEnemy*>(slot.enemy);
        if (generic && generic->IsStaticTutorialEnemy) generic->ConvertToNonTutorial();
    }
}
