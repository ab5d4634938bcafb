#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "game/mission/Hash32.h"
#include "game/mission/UniqueID.h"

namespace engine { class Collider2D; }
struct BossHUDData;
class Character;
class EnemyBaseClass;
class PlayableChar;

// Owns every enemy of a mission: builds the pools at the mission's set-up, hands enemies out to
// spawners, events and bosses, steps them nearest first with one shared firing countdown per
// armed type, and at the end of the frame resolves squad contact, projectile hits and crowd
// pushing. A worker job keeps the in-use slots sorted by distance to their targets, a few
// bubble passes per frame. Nothing is allocated once the pools are built. Main thread only,
// apart from the sort job.
class EnemyManager : public engine::Cloneable<EnemyManager> {
public:
    static constexpr int32_t MaxInUsePoolSize = 1024;
    static constexpr int32_t MaxHits = 32;
    static constexpr int32_t MaxClosestEnemies = 5;
    static constexpr int32_t MaxArmedTypes = 128;
    // Enemies higher above the ground take part in no collision pass.
    static constexpr float MaxHeightForCollision = 0.1f;
    // Off-screen spawn points the map may refuse before the spawn is given up.
    static constexpr int32_t MaxSpawnAttempts = 64;

    static inline engine::ObjRef<EnemyManager> Instance;

    // One in-use slot.
    struct Data {
        bool bActive = false;
        EnemyBaseClass* enemy = nullptr;
    };

    // The shared firing countdown of one armed enemy type.
    struct FireControl {
        float WeaponCooldown = 0.0f;
        float TimeBetweenShots = 0.0f;
        int32_t EnterCooldownAfterNumShots = 0;
        float fWeaponCooldown = 0.0f;
        float fTimeBetweenShots = 0.0f;
        int32_t iNumShotsBeforeCooldown = 0;
        // Set for the one frame after a volley is due.
        bool bShouldFire = false;
    };

    // Up to five bubble passes over the slot order, ascending by key; stops after a pass without
    // a swap. Equal keys keep their order, so the order converges over frames.
    struct SortEnemiesJob {
        static constexpr float Inactive = 100000.0f;  // the key of an empty slot
        static constexpr int32_t MaxPasses = 5;
        const float* DistFromTarget = nullptr;
        int32_t* iSortedIndices = nullptr;
        void Execute() const;
    };

    EnemyManager();
    ~EnemyManager() override;

    // Builds the pools from the current mission's enemy templates, once per mission scene.
    virtual void Init();
    // A scene reset: every enemy, crates too, goes back as killed.
    virtual void ResetObj();
    virtual void FrameUpdate(float inDt);
    virtual void LateFrameUpdate();

    // Spawns one enemy of the type around the local player, going for that member.
    bool SpawnEnemy(Hash32 type, ::UniqueID id);
    // Spawns one enemy of the type at `position`; null when none is free.
    EnemyBaseClass* SpawnEnemyAt(Hash32 type, engine::Vector2 position, PlayableChar* target, ::UniqueID id);
    // Moves a living enemy to a new spawn point around the local player.
    void RespawnEnemy(EnemyBaseClass& enemy);
    // An enemy's own frame step asks to go back to its pool after the pass.
    void QueueForReturnToPool(EnemyBaseClass* enemy);
    void ReturnToPool(EnemyBaseClass* enemy, bool wasKilled);
    // An enemy's death: back to its pool as killed; a squad member that killed it counts the kill.
    void EnemyKilled(EnemyBaseClass* enemy, Character* killer);

    // The nearest living enemy that can be targeted, or none.
    virtual EnemyBaseClass* GetNearestEnemy();
    // Up to five of them, nearest first; the list is the manager's and is refilled next frame.
    const std::vector<EnemyBaseClass*>& GetNearestEnemies();
    EnemyBaseClass* GetRandomVisibleEnemy();
    EnemyBaseClass* GetEnemyFromColliderID(int32_t colliderId) const;
    // A sample of the type (for its designer values), whether or not one is free; null for an
    // unknown type.
    EnemyBaseClass* GetEnemyFromHash(Hash32 type) const;
    // The type's crowd radius when it takes part in crowd control, else its collider radius; 0
    // for an unknown type.
    float GetRadiusFromHash(Hash32 type) const;
    int32_t EnemyCountForType(Hash32 type) const;
    // The live enemies of the given types, summed.
    int32_t EnemyCountForTypes(const std::vector<Hash32>& types) const;
    int32_t TotalEnemiesAlive() const;
    bool AreBossesActive() const { return !activeBosses.empty(); }
    // Also points `bosses` at the active bosses, in spawn order, when there are any.
    bool AreBossesActive(const std::vector<EnemyBaseClass*>*& bosses) const;
    EnemyBaseClass* GetClosestBoss() const { return activeBosses.empty() ? nullptr : activeBosses.front(); }
    // A random point of the walled area, kept the type's radius from the walls.
    engine::Vector2 GetRandomBossStartPos(Hash32 type) const;
    int32_t GetBossesDefeatedInLevel() const { return iBossesDefeatedInLevel; }
    int32_t GetMonstersDefeatedInLevel() const { return iMonstersDefeatedInLevel; }

    void SetNewTargetForAll(PlayableChar* member);
    void RemoveAllEnemies(bool includeCrates);
    void RemoveAllNonVisibleEnemies();
    void ClearShooterCountdowns();
    // Queues a hit of `damagePct` on every visible enemy for the next end-of-frame pass.
    void HitAllVisible(PlayableChar* owner, float damagePct);
    void ConvertTutorialZombiesToRegular();
    // Creates the shared firing countdown of the enemy's type when it needs one.
    void SetupFireCount(EnemyBaseClass& enemy);

    // The shared countdown of the type, or null.
    const FireControl* FireControlFor(Hash32 type) const;
    const Data& Slot(int32_t index) const { return inUsePool[size_t(index)]; }

    float dt = 0.0f;
    bool bUseFireCounts = true;
    // Counters for the end-of-mission task updates.
    int32_t iMonstersDefeatedInLevel = 0;
    int32_t iBossesDefeatedInLevel = 0;
    float fLastAngleSpawn = 0.0f;
    engine::Vector2 SpawnAngleChangeRange{0.25f, 1.5f};
    engine::Vector2 HorizFrustumEdgeVariance{1.1f, 1.25f};
    engine::Vector2 VertFrustumEdgeVariance{1.25f, 1.5f};
    // The record handed to the HUD when a boss spawns.
    std::shared_ptr<BossHUDData> bossHUD;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // What the manager keeps of one pooled type: its free enemies, a sample and radius taken at
    // pool creation, its live count and the index of its fire control (-1: none yet).
    struct TypeInfo {
        std::vector<EnemyBaseClass*> freeList;
        EnemyBaseClass* sample = nullptr;
        float radius = 0.0f;
        int32_t alive = 0;
        int32_t fireControlIdx = -1;
    };

    TypeInfo* FindType(Hash32 type);
    const TypeInfo* FindType(Hash32 type) const;
    EnemyBaseClass* GetFromPool(Hash32 type);
    // Puts an enemy taken from its pool back without it having played.
    void UndoTake(EnemyBaseClass& enemy);
    void FinishSpawn(EnemyBaseClass& enemy, engine::Vector2 position, PlayableChar* target, ::UniqueID id);
    // False when the map refused every off-screen point tried.
    bool GetGeneralSpawnLocation(const PlayableChar* member, const EnemyBaseClass& enemy, engine::Vector2& out);
    engine::Vector2 SpawnInsideFrustum(const PlayableChar* member, const EnemyBaseClass& enemy) const;
    bool SpawnOffScreen(engine::Vector2& out);
    // The distance order, once the sort job has finished with it.
    const int32_t* SortedOrder();
    bool AnySlotInUse() const { return iNextFreeIdx < MaxInUsePoolSize - 1; }
    bool IsTargetable(const EnemyBaseClass& enemy) const;

    void StepFireControls();
    void ApplyHitAllVisible();
    void CheckCollisionsOnPlayers();
    // The pass's read-only stretch of transform reads, closed while a hit runs.
    using ReadPass = std::optional<engine::Transform::ReadOnlyPass>;
    void ProcessProjCollisionAndCrowdControl(float inDt);
    // What a crowd pass reads of `crowdByOrder` and its pass number, taken once as it begins:
    // nothing in the pass changes them, and the hits it handles would otherwise have them read
    // again for every neighbour.
    struct CrowdTable {
        EnemyBaseClass* const* byOrder;
        uint64_t size;
        uint64_t base;
        uint32_t pass;
        bool swept;  // the pass's crowd queries were swept (see SweepCrowd)
    };
    void ProcessCrowd(EnemyBaseClass& enemy, float inDt, ReadPass& reads, const CrowdTable& table);
    // Whether the pass runs the enemy's crowd step, as it stands.
    static bool TakesCrowdStep(const EnemyBaseClass& enemy);
    // Finds the crowd circles' overlaps of every enemy that takes a crowd step, by in-use slot, in
    // one sweep of the query world.
    void SweepCrowd();
    // A neighbour's crowd circle centre, read once per crowd pass for the pooled enemies: every
    // enemy it touches asks for it.
    static engine::Vector2 NeighbourCrowdCentre(const engine::Collider2D& crowd, const CrowdTable& table);
    // Fills `crowdByOrder` from the pooled enemies.
    void IndexCrowdCircles();
    void ProcessProjectileHit(EnemyBaseClass& enemy, engine::Collider2D& hit, float inDt, ReadPass& reads);
    void SortEnemies();

    std::unordered_map<uint32_t, TypeInfo> types;
    std::unordered_map<int32_t, EnemyBaseClass*> registry;
    // The pooled enemies by the registration order of their crowd circle, less
    // `crowdOrderBase`: the pools are made in one go, so their circles' orders lie close
    // together and a neighbour is found by one index.
    std::vector<EnemyBaseClass*> crowdByOrder;
    uint64_t crowdOrderBase = 0;
    uint32_t iCrowdPass = 0;
    // The crowd circles swept, by in-use slot; a slot that takes no crowd step has none (not a number).
    std::array<engine::Vector2, MaxInUsePoolSize> crowdCentres{};
    std::array<float, MaxInUsePoolSize> crowdRadii{};
    std::vector<EnemyBaseClass*> activeBosses;
    std::array<FireControl, MaxArmedTypes> enemyFireControl{};
    std::array<Hash32, MaxArmedTypes> enemyHashTypesInFireCountdownDict{};
    int32_t iNumEnemyHashTypesInFireCountdownDict = 0;
    std::array<engine::Collider2D*, MaxHits> hits{};
    std::array<Data, MaxInUsePoolSize> inUsePool{};
    std::array<int32_t, MaxInUsePoolSize> freeInUseIndices{};
    int32_t iNextFreeIdx = MaxInUsePoolSize - 1;
    // Slots taken or given back so far (wrapping).
    uint32_t iSlotChanges = 0;
    // The frame pass has put every slot's sort key in the sort job's buffer since the last sort,
    // and `iSlotChanges` stood at `iSlotChangesAtGather` when it began.
    bool bKeysGathered = false;
    uint32_t iSlotChangesAtGather = 0;
    std::vector<EnemyBaseClass*> returnToFreePool;
    // The sort job's buffers; a copy of the manager starts without them.
    template <class T>
    struct JobBuffer : engine::NativeArray<T> {
        JobBuffer() = default;
        JobBuffer(const JobBuffer&) : engine::NativeArray<T>() {}
        JobBuffer& operator=(engine::NativeArray<T>&& other) {
            engine::NativeArray<T>::operator=(std::move(other));
            return *this;
        }
    };
    JobBuffer<int32_t> iWritableSortedIndices;
    JobBuffer<float> jobDistFromTarget;
    const int32_t* iReadOnlySortedIndices = nullptr;
    engine::JobHandle sortEnemiesJobHandle;
    bool bHitAllVisibleQueued = false;
    float fHitAllVisibleDamagePct = 0.0f;
    PlayableChar* hitAllVisibleOwner = nullptr;
    bool bClosestEnemyCacheValid = false;
    std::vector<EnemyBaseClass*> closestEnemiesList;
    bool bPoolsBuilt = false;
};
