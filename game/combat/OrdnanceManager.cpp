/*
 * Sizes, fills and steps the pools that every projectile and area effect comes from. Before play,
 * requests add up in `ordnanceTemplates`; CreatePools then makes the copies and files them in
 * `freePools` by name hash. Spawn moves an object from its free stack to `inUsePool`, FrameUpdate
 * and LateFrameUpdate step the live ones, and returns bring them back, mostly through a queue
 * emptied at the end of FrameUpdate. Each live object knows its slot in the live list, so a return
 * only blanks that slot, and CloseGaps must run before the list is walked. The static area damage
 * sweeps at the end use none of this pool state.
 */
#include "game/combat/OrdnanceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/meta/HostClientManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"

namespace {

// Just under one frame at 60 frames per second: no weapon fires faster than once a frame.
constexpr float MinFiringStep = 0.01666666f;

// Gives zero instead of a direction when the two points practically coincide, since a vector of
// almost no length can't be normalized meaningfully. An enemy standing on the blast centre is
// therefore hit without a push direction.
engine::Vector2 HitDirection(engine::Vector2 centre, engine::Vector2 target) {
    const engine::Vector2 delta = target - centre;
    return delta.magnitude() <= 1e-5f ? engine::Vector2::zero : delta.normalized();
}

// An enemy an area blast may hurt.
EnemyBaseClass* BlastableEnemy(const engine::Collider2D& hit) {
    // The collider only counts when the enemy manager knows it, so a missing manager means no
    // enemy is hurt. Dead enemies, those with collision off and those above the height limit are
    // passed over.
    EnemyManager* enemies = EnemyManager::Instance.Get();
    EnemyBaseClass* enemy = enemies ? enemies->GetEnemyFromColliderID(hit.GetInstanceID()) : nullptr;
    if (!enemy || !enemy->CollisionEnabled || enemy->IsDead || enemy->Height > EnemyManager::MaxHeightForCollision) return nullptr;
    return enemy;
}

// Looks only in the local squad, so a collider belonging to another squad's member gives null and
// the sweeps that use this leave that member alone.
PlayableChar* LocalMember(const engine::Collider2D& hit) {
    SquadsManager* squads = SquadsManager::Instance.Get();
    SquadController* local = squads ? squads->LocalSquad : nullptr;
    return local ? local->GetCharFromColliderId(hit.GetInstanceID()) : nullptr;
}

}  // namespace

// Must run after `AllOrdnance` is filled and again when it changes, because the lookup compares
// only these stored hashes. A null template still gets an entry, which keeps both vectors index
// for index.
void OrdnanceList::BuildHashNameList() {
    allHashNames.clear();
    allHashNames.reserve(AllOrdnance.size());
    for (const OrdnanceBase* templ : AllOrdnance)
        allHashNames.push_back(Hash32::Compute(templ ? templ->InternalIdentifier : std::string()));
}

OrdnanceBase* OrdnanceList::FindOrdnanceByHash(const Hash32& type, const std::string& name) const {
    // The scan stops at the shorter of the two vectors, so templates added after the hashes were
    // built aren't found. With equal hashes the first entry wins, and that entry may itself be
    // null, which is why callers test the result.
    for (size_t i = 0; i < allHashNames.size() && i < AllOrdnance.size(); ++i)
        if (allHashNames[i].GetHashAsUint() == type.GetHashAsUint()) return AllOrdnance[i];
    engine::Log::Error("Couldn't find ordnance with internalID {0} in master ordnance list.", name);
    return nullptr;
}

void OrdnanceManager::Init() {
    // The first manager to register keeps the place. Awake may already have stored this same
    // object, so only a different one is refused.
    if (Instance && Instance.Get() != this) {
        engine::Log::Warning("OrdnanceManager has already been initialized!");
        return;
    }
    Instance = this;
}

// Estimates how many rounds of this weapon can be alive at once, namely those fired during one
// round's lifetime at the fastest rate, and records that as a pool request.
void OrdnanceManager::RequestOrdnance(Hash32 type, const std::string& name, int32_t roundsPerShot,
                                      float timeBetweenShots, int32_t shotsBeforeCooldown, float cooldownTime,
                                      WeaponBase* weapon) {
    const OrdnanceList* list = GameManager::Instance ? GameManager::Instance->MasterOrdnanceList : nullptr;
    OrdnanceBase* templ = list ? list->FindOrdnanceByHash(type, name) : nullptr;
    if (!templ) {
        // The lookup logs its own miss, so only a missing list is logged here and each failure
        // gives one message.
        if (!list) engine::Log::Error("Couldn't find ordnance with internalID {0} in master ordnance list.", name);
        return;
    }
    const Character* owner = weapon ? weapon->Parent : nullptr;
    const bool ownerIsEnemy = owner && owner->IsEnemy;
    const double p = roundsPerShot;
    double interval = timeBetweenShots;
    const int32_t n = shotsBeforeCooldown;
    double cooldown = cooldownTime;
    double life = templ->LifespanInSec;
    // Pools are made before play, so a squad weapon is sized with the best bonuses its passives
    // could ever reach rather than those it has now. Enemy weapons and weapons without an owner
    // use their plain timings.
    if (owner && !ownerIsEnemy && owner->PassiveAbilitiesManager) {
        const PassiveAbilitiesManager& passives = *owner->PassiveAbilitiesManager;
        // A cooldown of -1 means there is none. Scaling it would turn the marker into an ordinary
        // number, so it is left as it is.
        if (cooldown != -1.0)
            cooldown = std::max<double>(cooldown * passives.GetMaxPotentialAttackCooldownBonus(), MinFiringStep);
        if (interval > 0.0)
            interval = std::max<double>(interval * passives.GetMaxPotentialAttackIntervalBonus(), MinFiringStep);
        life *= passives.GetMaxPotentialProjectileDurationBonus();
    }
    // Half a second of slack on top of the scaled lifetime, so that rounds which come back a
    // little late are still covered.
    life += 0.5;
    // A divisor of 0 (or below) would mean firing without pause: count it as once a frame.
    double count;
    // Without a cooldown, or when rounds expire before the cooldown ends, shots are simply spaced
    // by one step. With 1 round per shot, 0.25 s between shots and a life of 2 + 0.5 s, that gives
    // ceil(2.5 / 0.25) = 10 rounds, and 11 objects after the spare below.
    if (n == -1 || life < cooldown) {
        const double step = (n == 1 || interval == 0.0) ? cooldown : interval;
        count = p * std::ceil(life / std::max<double>(step, MinFiringStep));
    } else {
        // A full cycle is the burst plus its cooldown. With 2 rounds per shot, 3 shots 0.5 s
        // apart, a 2 s cooldown and a life of 4 s including the slack, the cycle is 3.5 s; 4 / 3.5
        // * 3 * 2 is about 6.86, rounded up to 7, plus one shot of 2 makes 9, and 10 with the
        // spare.
        const double cycle = cooldown + (n == 1 ? 0.0 : interval) * n;
        count = std::ceil(life / std::max<double>(cycle, MinFiringStep) * n * p) + p;
    }
    const int32_t required = static_cast<int32_t>(count) + 1;
    AddOrdRequestToTemplates(type, templ, required, ownerIsEnemy);

    // Each round may leave one impact object behind, so that type is asked for in the same number.
    // This goes to the overload that takes a ready size, which doesn't work out any firing rate.
    const auto* projectile = dynamic_cast<const ProjectileBase*>(templ);
    if (projectile && projectile->DeployOrdnanceOnImpact && !projectile->ImpactOrdnance.empty())
        RequestOrdnance(Hash32::Compute(projectile->ImpactOrdnance), projectile->ImpactOrdnance, required,
                        ownerIsEnemy);
}

void OrdnanceManager::RequestOrdnance(Hash32 type, const std::string& name, int32_t size, bool ownerIsEnemy) {
    const OrdnanceList* list = GameManager::Instance ? GameManager::Instance->MasterOrdnanceList : nullptr;
    OrdnanceBase* templ = list ? list->FindOrdnanceByHash(type, name) : nullptr;
    if (!templ) {
        if (!list) engine::Log::Error("Couldn't find ordnance with internalID {0} in master ordnance list.", name);
        return;
    }
    AddOrdRequestToTemplates(type, templ, size, ownerIsEnemy);
}

// The first request for a type creates its entry along with the speed, lifetime and name used by
// later lookups; further requests only enlarge the pool. Requests have to come before CreatePools,
// which reads the sizes once.
void OrdnanceManager::AddOrdRequestToTemplates(const Hash32& type, OrdnanceBase* templ, int32_t requiredSize,
                                               bool ownerIsEnemy) {
    if (!templ) return;
    const uint32_t key = type.GetHashAsUint();
    auto it = ordnanceTemplates.find(key);
    if (it == ordnanceTemplates.end()) {
        int32_t size = requiredSize;
        // A fixed size overrides whatever is asked, for squad and enemy owners alike, and later
        // requests leave it untouched. The enemy cap applies only when no fixed size is set.
        if (templ->FixedPoolSize != -1) size = templ->FixedPoolSize;
        else if (ownerIsEnemy) size = std::min(size, templ->MaxPoolSizeForEnemies);
        ordnanceTemplates[key] = OrdnanceTemplateInfo{templ, size};
        templateOrder.push_back(key);
        ordSpeedAndLife[key] = OrdnanceBaseSpeedAndLifetime{templ->GetBaseSpeed(), templ->GetBaseLifetime()};
        hashToNameTable[key] = templ->InternalIdentifier;
        return;
    }
    OrdnanceTemplateInfo& info = it->second;
    if (templ->FixedPoolSize != -1) return;
    if (!ownerIsEnemy) {
        // Squad requests add up without a cap, while enemy requests fill only up to the template's
        // limit. With a limit of 30, two enemy requests for 20 give 20 and then 30; if squad
        // weapons have already brought the pool to 40, an enemy request adds nothing.
        info.PoolSize += requiredSize;
    } else if (info.PoolSize < templ->MaxPoolSizeForEnemies) {
        info.PoolSize = std::min(info.PoolSize + requiredSize, templ->MaxPoolSizeForEnemies);
    }
}

void OrdnanceManager::CreatePools() {
    if (poolsCreated) return;
    poolsCreated = true;
    size_t total = 0;
    // Walks the recorded order because the map's own iteration order is unspecified, so pools are
    // made in the order their types were first requested.
    for (const uint32_t key : templateOrder) {
        const OrdnanceTemplateInfo& info = ordnanceTemplates[key];
        std::vector<OrdnanceBase*> pool;
        pool.reserve(size_t(std::max(info.PoolSize, 0)));
        // ReturnToPool files an object under its own `NameHash`, so the free stack has to sit
        // under that same key. The requested key serves only when no copy could be made.
        uint32_t poolKey = key;
        for (int32_t i = 0; i < info.PoolSize; ++i) {
            auto* copy = static_cast<OrdnanceBase*>(engine::Instantiate(*info.Template, PoolObjectsContainer));
            if (!copy) break;
            copy->PoolCreationInit();
            copy->EnableVisualsAndCollision(false, true, false);
            pool.push_back(copy);
            RegisterOrdnance(copy);
            poolKey = copy->NameHash.GetHashAsUint();
        }
        total += pool.size();
        hashToNameTable[poolKey] = info.Template->InternalIdentifier;
        freePools[poolKey] = std::move(pool);
    }
    // Room for every pooled object at once, so putting objects into play doesn't have to
    // reallocate the live list.
    inUsePool.reserve(total);
    returnToPoolList.reserve(total);
}

void OrdnanceManager::Spawn(engine::Vector2 position, engine::Vector2 direction, Hash32 type, uint32_t id,
                            Character* owner, WeaponBase* weapon) {
    // With an empty pool the shot is dropped entirely: nothing is placed and nothing is broadcast
    // to the other players.
    OrdnanceBase* ordnance = GetFromPool(type);
    if (!ordnance) return;
    ordnance->Init(position, direction, id, owner, weapon);
    // Has to follow Init, because the queued jobs take the position, scale and rotation from the
    // object, which was last used by some earlier shot.
    QueueTransforms(*ordnance, true, true, false, 0.0f);
    if (HostClientManager* host = HostClientManager::Instance.Get())
        host->BroadcastSpawnOrdnance(static_cast<int32_t>(ordnance->UniqueID.Value()), type,
                                     engine::Vector3(position.x, position.y, 0.0f),
                                     engine::Vector3(direction.x, direction.y, 0.0f));
}

// Takes the most recently returned object of the type. Its slot is the end of the live list even
// while gaps are open further down, since CloseGapsFrom renumbers whatever it moves.
OrdnanceBase* OrdnanceManager::GetFromPool(const Hash32& type) {
    auto it = freePools.find(type.GetHashAsUint());
    if (it == freePools.end() || it->second.empty()) {
        engine::Log::Error("No ordnance in free pool for type {0} - increase its pool size", NameOf(type));
        return nullptr;
    }
    OrdnanceBase* ordnance = it->second.back();
    it->second.pop_back();
    ordnance->inUseSlot = static_cast<int32_t>(inUsePool.size());
    inUsePool.push_back(ordnance);
    return ordnance;
}

void OrdnanceManager::QueueForReturnToPool(OrdnanceBase* ordnance) {
    if (ordnance) returnToPoolList.push_back(ordnance);
}

void OrdnanceManager::ReturnToPool(OrdnanceBase* ordnance) {
    if (!ordnance) return;
    // Only a live object goes back: a second return in one frame must not put it twice on the stack.
    const auto slot = static_cast<size_t>(ordnance->inUseSlot);
    if (ordnance->inUseSlot < 0 || slot >= inUsePool.size() || inUsePool[slot] != ordnance) return;
    ordnance->ReturnToPoolInit();
    // The slot is blanked rather than erased, so loops walking the live list keep valid iterators
    // and the slots of the other objects stay correct until the gaps are closed.
    inUsePool[slot] = nullptr;
    ordnance->inUseSlot = -1;
    firstGap = std::min(firstGap, slot);
    freePools[ordnance->NameHash.GetHashAsUint()].push_back(ordnance);
}

// Packs the live objects forward in order and updates each one's slot as it moves. For A, gap, C,
// gap, E with `firstGap` 1, C goes to slot 1 and E to slot 2, and the list shrinks to three.
// Entries before the first gap are already in place.
void OrdnanceManager::CloseGapsFrom() const {
    size_t kept = firstGap;
    for (size_t i = firstGap; i < inUsePool.size(); ++i) {
        OrdnanceBase* ordnance = inUsePool[i];
        if (!ordnance) continue;
        ordnance->inUseSlot = static_cast<int32_t>(kept);
        inUsePool[kept++] = ordnance;
    }
    inUsePool.resize(kept);
    firstGap = SIZE_MAX;
}

// CreatePools registers each copy once and nothing here removes it, so a lookup by collider also
// finds objects resting in a free stack.
void OrdnanceManager::RegisterOrdnance(OrdnanceBase* ordnance) {
    if (ordnance) registry[ordnance->ColliderInstanceID] = ordnance;
}

OrdnanceBase* OrdnanceManager::GetOrdnanceFromColliderID(int32_t colliderId) const {
    const auto it = registry.find(colliderId);
    if (it != registry.end()) return it->second;
    engine::Log::Error("Couldn't find ordnance associated with the given collider ID.");
    return nullptr;
}

float OrdnanceManager::GetRange(const Hash32& type, const Character* owner) const {
    const auto it = ordSpeedAndLife.find(type.GetHashAsUint());
    if (it == ordSpeedAndLife.end()) {
        engine::Log::Warning("GetRange(): Ordnance {0} not found in list.", NameOf(type));
        return 0.0f;
    }
    float speed = 1.0f, duration = 1.0f;
    if (owner && owner->PassiveAbilitiesManager) {
        speed = owner->PassiveAbilitiesManager->IncreasedProjectileSpeedMultiplier;
        duration = owner->PassiveAbilitiesManager->IncreasedProjectileDurationMultiplier;
    }
    // Distance is speed times lifetime, each with the owner's current bonus, unlike the pool
    // sizing, which uses the best possible ones. Speed 10 with a factor of 1.2 and lifetime 2 with
    // a factor of 1.5 reach 12 * 3 = 36.
    return it->second.BaseSpeed * speed * it->second.BaseLifetime * duration;
}

void OrdnanceManager::FrameUpdate(float inDt) {
    dt = inDt;
    CloseGaps();
    // The count is fixed before the loop and objects are read by index, because a step may spawn
    // others: those are appended to the list and get their first step next frame. Queued returns
    // wait for ReturnQueued below, so they open no gap under the loop.
    const size_t count = inUsePool.size();
    for (size_t i = 0; i < count; ++i) {
        OrdnanceBase* ordnance = inUsePool[i];
        bool pos = false, visual = false, shadow = false;
        if (ordnance->FrameUpdate(dt, pos, visual, shadow)) continue;
        QueueTransforms(*ordnance, pos, visual, shadow, ordnance->Height);
    }
    ReturnQueued();
}

void OrdnanceManager::LateFrameUpdate() {
    // A step may return objects at once; the list closes up before each step, as if each return
    // had shifted it.
    CloseGaps();
    const size_t count = inUsePool.size();
    for (size_t i = 0; i < count; ++i) {
        CloseGaps();
        // Returns made by earlier steps can leave the list shorter than the count taken at the
        // start.
        if (i >= inUsePool.size()) break;
        inUsePool[i]->LateFrameUpdate();
    }
}

void OrdnanceManager::ResetObj() {
    // Returning from the back means each gap is the last slot, so closing it only shortens the
    // list and moves nothing. The queue is cleared afterwards because whatever it held from the
    // live list has gone back by then.
    for (CloseGaps(); !inUsePool.empty(); CloseGaps()) ReturnToPool(inUsePool.back());
    returnToPoolList.clear();
}

void OrdnanceManager::RemoveAllEnemyProjectiles() {
    // Objects already waiting go back first, so the sweep that follows queues only those still in
    // play and the second call returns them at once instead of at the end of the next frame.
    ReturnQueued();
    CloseGaps();
    for (OrdnanceBase* ordnance : inUsePool)
        if (ordnance->Owner && ordnance->Owner->IsEnemy) returnToPoolList.push_back(ordnance);
    ReturnQueued();
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->ClearShooterCountdowns();
}

void OrdnanceManager::RemoveAllPlayerProjectiles() {
    CloseGaps();
    // Objects without an owner stay, including areas that DetachEnemyOwner has separated from
    // their enemy. The loop tolerates immediate returns, since ReturnToPool blanks a slot without
    // shifting the list.
    for (OrdnanceBase* ordnance : inUsePool)
        if (ordnance->Owner && !ordnance->Owner->IsEnemy) ordnance->ReturnThisToPool(true);
}

void OrdnanceManager::RemoveProjectilesOwnedBy(const Character& owner) {
    CloseGaps();
    for (OrdnanceBase* ordnance : inUsePool)
        if (ordnance->Owner && ordnance->Owner->ColliderInstanceID == owner.ColliderInstanceID)
            ordnance->ReturnThisToPool(true);
}

void OrdnanceManager::CheckForOrdnanceRemoval() {
    CloseGaps();
    for (OrdnanceBase* ordnance : inUsePool)
        if (ordnance->RemoveForBoss) ordnance->ReturnThisToPool(true);
}

void OrdnanceManager::ReturnQueued() {
    for (OrdnanceBase* ordnance : returnToPoolList) ReturnToPool(ordnance);
    returnToPoolList.clear();
}

// Inlined into the spawn and the frame step, which queue for every object in play.
[[gnu::always_inline]] inline void OrdnanceManager::QueueTransforms(OrdnanceBase& ordnance, bool pos, bool visual,
                                                                    bool shadow, float height) {
    // The body is placed at its height but the shadow at height 0, so the shadow stays on the
    // ground while the object is in the air. Missing transforms or renderers are skipped one by
    // one.
    if (pos && ordnance.TheTransform) TransUpdate::AddJob(ordnance.Pos, height, ordnance.TheTransform);
    if (shadow && ordnance.ShadowRenderer) TransUpdate::AddJob(ordnance.Pos, 0.0f, ordnance.ShadowRenderer->transform());
    if (visual && ordnance.SpriteParentTrans)
        TransUpdate::AddVisualJob(engine::Vector3(ordnance.Scale.x, ordnance.Scale.y, 1.0f), ordnance.Rot,
                                  ordnance.SpriteParentTrans);
}

std::string OrdnanceManager::NameOf(const Hash32& type) const {
    const auto it = hashToNameTable.find(type.GetHashAsUint());
    // Falls back to the hash as a decimal number, so a message about a type never requested still
    // identifies it.
    return it == hashToNameTable.end() ? std::to_string(type.GetHashAsUint()) : it->second;
}

int32_t OrdnanceManager::PoolSize(const Hash32& type) const {
    const auto it = ordnanceTemplates.find(type.GetHashAsUint());
    // The size asked for, which can be more than was made if copying stopped early; FreeCount
    // gives what is on the stack right now.
    return it == ordnanceTemplates.end() ? 0 : it->second.PoolSize;
}

int32_t OrdnanceManager::FreeCount(const Hash32& type) const {
    const auto it = freePools.find(type.GetHashAsUint());
    return it == freePools.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void OrdnanceManager::CheckForDamageFromAOE(engine::Vector2 centre, float radius,
                                            std::span<engine::Collider2D*> buffer, float pct, float baseAttack,
                                            bool affectsEnemies, bool affectsPlayers) {
    // Only the layers asked for are searched, but one circle may return both kinds, so the layer
    // is read again for each hit to choose between the enemy and the squad lookup.
    const int32_t mask = (affectsEnemies ? Consts::EnemyCollisionLayerMask : 0) | (affectsPlayers ? Consts::PlayerCollisionLayerMask : 0);
    const int found = engine::Physics2D::OverlapCircle(centre, radius, buffer, mask);
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = buffer[size_t(i)];
        if (!hit) continue;
        const int32_t layer = hit->layer();
        if (affectsEnemies && layer == Consts::EnemyCollisionLayer) {
            if (EnemyBaseClass* enemy = BlastableEnemy(*hit))
                enemy->TakeDamage(pct, baseAttack, HitDirection(centre, enemy->Pos));
        }
        if (affectsPlayers && layer == Consts::PlayerCollisionLayer) {
            if (PlayableChar* member = LocalMember(*hit)) member->TakeDamage(pct, baseAttack);
        }
    }
}

float OrdnanceManager::CheckForDamageFromAOE(engine::Vector2 centre, float radius,
                                             std::span<engine::Collider2D*> buffer, float pct, Character* owner,
                                             bool affectsEnemies, bool affectsPlayers, float knockbackAmount) {
    const int32_t mask = (affectsEnemies ? Consts::EnemyCollisionLayerMask : 0) | (affectsPlayers ? Consts::PlayerCollisionLayerMask : 0);
    const int found = engine::Physics2D::OverlapCircle(centre, radius, buffer, mask);
    float dealt = 0.0f;
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = buffer[size_t(i)];
        if (!hit || (owner && hit->GetInstanceID() == owner->ColliderInstanceID)) continue;
        const int32_t layer = hit->layer();
        if (affectsEnemies && layer == Consts::EnemyCollisionLayer) {
            if (EnemyBaseClass* enemy = BlastableEnemy(*hit)) {
                // Only damage to enemies is added to the result; what squad members take is left
                // out.
                dealt += enemy->TakeDamage(pct, owner, HitDirection(centre, enemy->Pos), true);
                // Health is read after the damage, so only survivors are pushed, and an enemy
                // already being knocked back isn't pushed again.
                if (knockbackAmount > 0.0f && enemy->CurrentHealth > 0.0f && !enemy->bInKnockback)
                    enemy->Knockback(HitDirection(centre, enemy->Pos), knockbackAmount);
            }
        }
        if (affectsPlayers && layer == Consts::PlayerCollisionLayer) {
            if (PlayableChar* member = LocalMember(*hit)) member->TakeDamage(pct, owner);
        }
    }
    return dealt;
}

float OrdnanceManager::CheckForDamageFromAOE(engine::Vector2 centre, float radius,
                                             std::span<engine::Collider2D*> buffer, float pct, PlayableChar* owner) {
    const int found = engine::Physics2D::OverlapCircle(centre, radius, buffer, Consts::PlayerCollisionLayerMask);
    SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* ownSquad = owner ? owner->Squad : nullptr;
    for (int i = 0; i < found && squads; ++i) {
        const engine::Collider2D* hit = buffer[size_t(i)];
        if (!hit || (owner && hit->GetInstanceID() == owner->ColliderInstanceID)) continue;
        PlayableChar* member = squads->GetCharFromColliderID(hit->GetInstanceID());
        // Squads are compared by ID. When the owner has no squad there is nothing to compare with,
        // and every member found except the owner is hurt.
        if (!member || !member->Squad || (ownSquad && member->Squad->ID == ownSquad->ID)) continue;
        member->TakeDamage(pct, owner);
    }
    return 0.0f;
}

float OrdnanceManager::DetachEnemyOwner(OrdnanceBase& area) {
    if (!area.Owner || !area.Owner->IsEnemy) return 0.0f;
    // The attack is read before the link is dropped. The caller must keep the value for the later
    // sweeps, because a second call finds no owner and returns 0.
    const float attack = area.Owner->TotalAttack;
    area.Owner = nullptr;
    return attack;
}

bool OrdnanceManager::LingeringAreaStep(OrdnanceBase& area, engine::Vector2 centre,
                                         std::span<engine::Collider2D*> buffer, float pct, float baseAttack, float dt,
                                         float& timeLeft) {
    // Damage is scaled by the frame time: 0.5 per second at 0.02 s is 0.01 per frame, or 0.5 again
    // after 50 such frames. It is dealt before the time is counted down, so the frame in which the
    // area ends still burns for its full `dt`.
    if (!area.Owner) {
        CheckForDamageFromAOE(centre, area.ColliderRadius, buffer, pct * dt, baseAttack, area.AffectsEnemies,
                              area.AffectsPlayers);
    } else {
        area.CreditDamage(CheckForDamageFromAOE(centre, area.ColliderRadius, buffer, pct * dt, area.Owner,
                                                area.AffectsEnemies, area.AffectsPlayers, 0.0f));
    }
    timeLeft -= dt;
    return timeLeft <= 0.0f;
}
