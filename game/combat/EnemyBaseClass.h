#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "game/combat/Character.h"
#include "game/combat/DropData.h"
#include "game/presentation/BossHUDData.h"

namespace engine { class CircleCollider2D; }
class OrdnanceBase;
class PlayableChar;
class SpawnFactory;
class WeaponBase;

// Base of every enemy kind: the designer tuning the enemy manager and the kinds read, and what
// all enemies share: spawn with the mission's health multiplier, the damage pipeline (attacker
// bonuses, critical hits, defence, boss bar, paced damage numbers), death (pre-death animation,
// death ordnance or effect, drops, kill report, the killer's after-kill roll), contact damage
// both ways, knockback, off-screen recycling and the fire animation gate.
class EnemyBaseClass : public engine::Cloneable<EnemyBaseClass, Character> {
public:
    // The sort key of an enemy whose kind never measures its distance.
    static constexpr float UnmeasuredDistSqr = 100000.0f;
    static constexpr int32_t MaxHits = 32;
    // `CrowdScaleVersion` before the first look-up; the hierarchy never counts that far.
    static constexpr uint64_t NoCrowdScaleVersion = UINT64_MAX;

    // What the frame passes over every enemy read each frame (the frame start, the manager's
    // steps, the collision and crowd pass, the sort keys), kept together from the start of a
    // cache line so that a pass brings in one line of them per enemy.
    alignas(64) PlayableChar* Target = nullptr;
    WeaponBase* TheWeapon = nullptr;  // optional
    // The crowd circle on the crowd layer, optional.
    engine::CircleCollider2D* CrowdCollider = nullptr;
    engine::Vector2 PosLastFrame;
    // The sort key: written only by the enemy's own frame step and at its spawn, as the enemy
    // manager's frame pass reads it for the sort at the end of the frame.
    float DistFromTargetSqr = UnmeasuredDistSqr;
    float CrowdControlRadius = 0.0f;
    float RespawnIfOutOfViewForSecs = 1.0f;  // -1: never recycled once seen, designer data
    float RespawnIfNeverInViewForSecs = 3.0f;  // designer data
    // Set at the frame step after health reached 0.
    bool IsDead = false;
    // The position was forced this frame (a push); the other passes leave the enemy alone.
    bool HasHadForcedPositionChange = false;
    // Blocked by two or more crowd neighbours ahead.
    bool StoppedByCrowd = false;
    bool ParticipateInCrowdControl = true;  // designer data
    bool bHasCrowdControlCollider = false;
    bool IsRecyclable = true;  // designer data
    bool bHasWeapon = false;

protected:
    float fTimeOutOfView = 0.0f;
    bool bHasBeenInView = false;
    bool bPlayingPreDeathAnim = false;

public:
    // Designer data.
    bool IsBoss = false;
    bool IsCrate = false;
    float Speed = 0.5f;
    float DamagePercentPerSecToPlayerOnContact = 0.05f;
    float MaxDistSqrFromTarget = 900.0f;
    bool IgnoreKnockback = false;
    bool ShouldSpawnInsideFrustum = false;
    float MinRadiusAroundPlayer = 0.25f;
    float MaxRadiusAroundPlayer = 1.0f;
    bool TriggeredByProximity = false;
    float ProximityDistanceSqr = 1.0f;
    bool ReturnToStartPosIfPlayerOutOfRange = true;
    bool PlayAnimBeforeDeath = false;
    std::shared_ptr<AnimBase> PreDeathAnim;  // replaced by the enemy's own copy
    bool DeployOrdnanceOnDeath = false;
    std::string DeathOrdnance;
    engine::Vector2 OrdnanceOffset;
    std::string OnDeathSFX;
    DropData Drops;
    std::shared_ptr<AnimBase> Fire;  // optional; its trigger frame fires the weapon

    // The crowd pass reads a neighbour's fields from here to `CrowdScaleVersion`: 40 bytes, which
    // the fields above place inside one cache line.
    engine::Transform* CrowdColliderTransform = nullptr;
    int32_t CrowdColliderInstanceID = 0;
    // The crowd circle's world centre as the enemy manager's crowd pass `CrowdCentrePass` read it
    // (0: not read); anything that may move the circle within a pass clears the pass.
    engine::Vector2 CrowdCentre;
    uint32_t CrowdCentrePass = 0;
    // The transform whose scale the crowd circle's offset takes (null: none), as the crowd pass
    // found it at hierarchy version `CrowdScaleVersion`; looked up again after any reparenting.
    const engine::Transform* CrowdScaleTransform = nullptr;
    uint64_t CrowdScaleVersion = NoCrowdScaleVersion;
    // Bosses only: the area the autoplay keeps out of (designer data).
    engine::CircleCollider2D* AutoPlaySafeAreaCollider = nullptr;
    bool CanBeTargeted = false;
    int32_t IndexInUsedPool = -1;
    float AutoPlaySafeAreaRadius = 1.0f;
    engine::Vector2 AutoPlaySafeAreaOffs;
    engine::Vector2 PatrolDistFromStartPos;
    // Scratch for the kinds' own physics queries.
    std::array<engine::Collider2D*, MaxHits> Hits{};
    std::shared_ptr<BossHUDData> bossHUDData = std::make_shared<BossHUDData>();
    bool bInKnockback = false;
    engine::Vector2 knockbackDir;
    float fKnockbackSpeed = 0.0f;

    void PoolCreationInit() override;
    // The frame start every kind runs first; true once the enemy has finished dying.
    bool BaseUpdate(float inDt) override;
    // Shows or hides the enemy; its crowd circle follows its hit collider. Collisions always
    // follow, whatever `ignoreCollision` says.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;
    void ProcessWeapons() override;

    // Spawn at `position`, going for `target`, with health scaled by the mission's multiplier.
    virtual void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId);
    // Area damage without an attacker: `pct` of `attackValue`, no critical hit and no kill credit.
    virtual float TakeDamage(float pct, float attackValue, engine::Vector2 direction);
    // A hit of `pct` of the attacker's attack with its bonuses; the damage dealt after defence.
    virtual float TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit);
    // Keeps the target while it lives, is near enough and no change is forced; else the nearest
    // member.
    virtual PlayableChar* UpdateTarget(bool force);
    // One frame of contact with a squad member: each side hurts the other.
    virtual void HitPlayer(PlayableChar& member);
    // Moves the enemy to `position` for a fresh start there; its collisions wait for its next step.
    virtual void Relocate(engine::Vector2 position);
    // Out of view too long; the kinds that recycle move the enemy.
    virtual void EligibleForRespawn();
    virtual void FireProjectile(engine::Vector2 position, engine::Vector2 direction, Hash32 type) {
        (void)position, (void)direction, (void)type;
    }
    // True when the enemy has dealt its own impact to the member this frame.
    virtual bool CheckForBossImpactDamage(PlayableChar& member) {
        (void)member;
        return false;
    }
    // Whether the shared firing may shoot now. With a fire animation the shot waits for its
    // trigger frame, and `onComplete` runs when it ends.
    virtual bool CanFireImmediately(const std::function<void()>& onComplete);
    virtual void LaunchFromSpawner(engine::Vector2 speedRange, engine::Vector2 upwardSpeedRange) {
        (void)speedRange, (void)upwardSpeedRange;
    }
    virtual void LaunchFromAirStrike(engine::Vector2 direction, float speed) { (void)direction, (void)speed; }
    // A wave asks the enemy to try other spots within `radius` of `center` when it cannot stand
    // where it landed; only the defense walker does.
    virtual void SetSpawnRetryParams(engine::Vector2 center, float radius) { (void)center, (void)radius; }
    virtual void SetParentSpawner(SpawnFactory* spawner);
    // The nest this enemy guards was attacked.
    virtual void SpawnerAttacked() {}
    virtual void OnFireAnimTrigger(int trigger) { (void)trigger; }

    // The damage core: critical hit, defence, health, boss bar, numbers, death and the alarm.
    float InternalTakeDamage(Character* attacker, float baseDamage, engine::Vector2 direction, bool mayCrit);
    // The enemy's own regeneration, never above its health at spawn.
    void GiveHealth(float amount);
    void SetTarget(PlayableChar* member) { Target = member; }
    // Pushed away from a round with knockback, unless immune, dead or already pushed.
    void Knockback(const OrdnanceBase& ordnance);
    // Pushed along `direction` at `amount`, immune or not, unless dead or already pushed.
    void Knockback(engine::Vector2 direction, float amount);
    // Fires the weapon through its ready check.
    void FireWeapon();

    bool PlayingPreDeathAnim() const { return bPlayingPreDeathAnim; }
    float MaxHealthAtSpawn() const { return fMaxHealth; }
    SpawnFactory* ParentSpawner() const { return bHasSpawnerParent ? spawnerParent : nullptr; }
    float PendingPopupDamage() const { return fCumulativeDamageForNextPopup; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void QueueCollisionDisable() override;

    // The unit vector to the target, or zero without one or on top of it.
    engine::Vector2 DirToTarget() const;
    // One frame of a knockback slide: the push slows by the frame time and moves the enemy while
    // it lasts (true); once spent the knockback ends and the movement animations resume (false).
    bool StepKnockbackSlide();
    // Walk plays while the enemy moves and pauses while it stands, unless the movement animations
    // are paused.
    void WalkWhileMoving();
    // The health bar is set to the spawn health and hidden until the first hit.
    void HideHealthBarUntilHit();
    // After a hit: a dead enemy hides its bar; one below `startingHealth` shows it at its health.
    void ShowHealthBarAfterHit(float startingHealth);
    // The death ordnance, or else the killed effect when the enemy is seen.
    void SpawnDeathOrdnanceOrEffect(bool effectOnlyWhenVisible);
    void PlayDeathSound() const;

    Hash32 deathOrdnanceHash;
    Character* theKiller = nullptr;
    float fTimeOfLastDamagePopup = 0.0f;
    float fCumulativeDamageForNextPopup = 0.0f;
    bool bPosUpdated = false;
    bool bHasFireAnim = false;
    bool bHasDeathSFX = false;
    bool bHasDeathOrdnance = false;
    Hash32 deathSFXHash;
    engine::Vector2 startPos;
    SpawnFactory* spawnerParent = nullptr;
    bool bHasSpawnerParent = false;
    float fMaxHealth = 0.0f;

private:
    void Die(Character* attacker, bool critical, engine::Vector2 direction);
    void ShowPopup(float amount, bool critical);
    void UpdateBossBar();
    // Off-screen handling of one frame: the parking layer or the recycling timers.
    void UpdateOffScreen();
    bool onDisabledLayer = false;
};
