/*
 * Carries one pooled enemy through its lives. PoolCreationInit runs once per copy and caches what
 * the designer data decides, Init wipes the traces of the last life at each spawn, and BaseUpdate
 * opens every frame step. Both TakeDamage overloads end in InternalTakeDamage, which calls Die
 * when health runs out. Die either reports the kill to the enemy manager at once or starts the
 * pre-death animation and leaves the report to BaseUpdate. Health reaches 0 before IsDead is set,
 * so code that runs between the two has to look at CurrentHealth.
 */
#include "game/combat/EnemyBaseClass.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SceneObjController.h"
#include "game/mission/SpawnFactory.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

namespace {

// Without a game manager the mission counts as still running, so bosses stay vulnerable and
// pickups still drop.
bool MissionHasEnded() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->MissionEnded;
}

}  // namespace

// A clone starts with pointers into the object it was copied from; the map swaps them for the
// clone's own parts. A new raw pointer to a part of the enemy needs its own line here, or the
// copies would share that part.
void EnemyBaseClass::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(CrowdCollider);
    map.Remap(AutoPlaySafeAreaCollider);
    map.Remap(TheWeapon);
}

void EnemyBaseClass::QueueCollisionDisable() { SceneObjController::QueueForCollisionDisable(this); }

// ---- Pool creation and spawn ----

void EnemyBaseClass::PoolCreationInit() {
    Drops.PoolCreationInit();
    Character::PoolCreationInit();
    IsEnemy = true;
    MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
    if (TheRenderer) TheRenderer->SetPropertyBlock(MatPropBlock);

    // The flag stands for two conditions at once, a circle that exists and an enemy that takes
    // part, so later code tests the flag alone before it uses the circle. The scale version is
    // reset with it, which makes the crowd pass look the scale transform up afresh.
    bHasCrowdControlCollider = false;
    CrowdScaleVersion = NoCrowdScaleVersion;
    if (CrowdCollider) {
        if (ParticipateInCrowdControl) {
            CrowdControlRadius = CrowdCollider->radius();
            CrowdColliderTransform = CrowdCollider->transform();
            CrowdColliderInstanceID = CrowdCollider->GetInstanceID();
            bHasCrowdControlCollider = true;
        }
        // The circle starts disabled whether or not it takes part. EnableVisualsAndCollision
        // switches it on only behind bHasCrowdControlCollider, so a circle that does not take part
        // stays off.
        CrowdCollider->SetEnabled(false);
    }
    bHasWeapon = TheWeapon != nullptr;
    if (bHasWeapon) TheWeapon->PoolCreationInit(this);

    bHasDeathOrdnance = false;
    if (DeployOrdnanceOnDeath) {
        // With an empty type the flag stays false, so the death falls back to the killed effect
        // instead of spawning nothing.
        if (DeathOrdnance.empty()) {
            engine::Log::Error("Enemy {0} is flagged to deploy ordnance on death, but the ordnance type is empty.",
                               InternalIdentifier);
        } else {
            deathOrdnanceHash = Hash32::Compute(DeathOrdnance);
            bHasDeathOrdnance = true;
            // The flag above does not depend on the manager being there: an enemy marked for death
            // ordnance goes the ordnance way at its death even if the request could not be made
            // here.
            if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
                ordnance->RequestOrdnance(deathOrdnanceHash, DeathOrdnance, 1, true);
        }
    }

    if (PreDeathAnim) {
        // BaseUpdate waits on this animation's IsPlaying to finish a death, so two enemies sharing
        // one instance would end each other's deaths.
        PreDeathAnim = PreDeathAnim->Instantiate();
        PreDeathAnim->InstantiateInit();
    }
    bHasFireAnim = Fire != nullptr;
    if (bHasFireAnim) {
        Fire = Fire->Instantiate();
        // The callback keeps a raw pointer to this enemy, so the enemy must stay at its address
        // for as long as its fire animation can trigger.
        Fire->InstantiateInit([this](int trigger) { OnFireAnimTrigger(trigger); });
    }

    // The area comes from the first source present: the dedicated collider, then the crowd circle,
    // then the hit collider's radius and offset. The dedicated collider only supplies numbers, so
    // it is switched off once they are read, while the crowd circle keeps its own state.
    if (AutoPlaySafeAreaCollider) {
        AutoPlaySafeAreaRadius = AutoPlaySafeAreaCollider->radius();
        AutoPlaySafeAreaOffs = AutoPlaySafeAreaCollider->offset();
        AutoPlaySafeAreaCollider->SetEnabled(false);
    } else if (CrowdCollider) {
        AutoPlaySafeAreaRadius = CrowdCollider->radius();
        AutoPlaySafeAreaOffs = CrowdCollider->offset();
    } else {
        AutoPlaySafeAreaRadius = ColliderRadius;
        AutoPlaySafeAreaOffs = Collider ? Collider->offset() : engine::Vector2::zero;
    }

    bHasDeathSFX = !OnDeathSFX.empty();
    if (bHasDeathSFX) deathSFXHash = Hash32::Compute(OnDeathSFX);

    // The only place an enemy's attack and defence totals are set.
    if (bHasPassiveAbilitiesMgr) PassiveAbilitiesManager->Initialize(*this);
}

// The enemy manager calls this after it has taken the copy from its pool and shown it. Whatever a
// life may change must be set again here, because the same object is reused for the next spawn.
void EnemyBaseClass::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    Character::BaseInit(position, uniqueId);
    startPos = position;
    const MissionManager* mission = MissionManager::Instance.Get();
    // With a BaseHealth of 200 and a multiplier of 1.5 the enemy starts at 300, and that value is
    // also the ceiling for GiveHealth. Without a mission manager the multiplier is 1.
    fMaxHealth = CurrentHealth = BaseHealth * (mission ? mission->GetGlobalEnemyHealthMultiplier() : 1.0f);
    Target = target;
    CanBeTargeted = true;
    DistFromTargetSqr = UnmeasuredDistSqr;
    if (TheWeapon) TheWeapon->Init();
    bInKnockback = false;
    bPlayingPreDeathAnim = false;
    bHasBeenInView = false;
    // A pooled enemy would otherwise bring its last life's out-of-view time and be recycled at once.
    fTimeOutOfView = 0.0f;
    IsDead = false;
    MovementAnimsPaused = false;
    // A killer left from the last life would otherwise be credited if this life's death were
    // reported late.
    theKiller = nullptr;
    MatPropBlock.SetFloat(ShaderProps::Alpha, 1.0f);
    MatPropBlock.SetColor(ShaderProps::Color, engine::Color::white);
    if (TheRenderer) {
        TheRenderer->SetPropertyBlock(MatPropBlock);
        TheRenderer->transform()->localScale = baseScale;
    }
    spawnerParent = nullptr;
    bHasSpawnerParent = false;
    StoppedByCrowd = false;
    HasHadForcedPositionChange = false;
    // Pass numbers skip 0, so this makes the crowd pass read the circle's centre again at the new
    // position.
    CrowdCentrePass = 0;
}

// ---- Frame ----

bool EnemyBaseClass::BaseUpdate(float inDt) {
    // Taken before anything in this frame moves the enemy, so it is where the last frame left it.
    PosLastFrame = Pos;
    if (CurrentHealth <= 0.0f) IsDead = true;
    if (bPlayingPreDeathAnim) {
        // While the animation plays, the forced-position flag keeps the contact and crowd passes
        // from pushing the body, and a base speed of 0 is written again on each frame.
        HasHadForcedPositionChange = true;
        BaseSpeed = 0.0f;
        // A missing animation counts as finished, so an enemy flagged for one without having it
        // completes its death on the first step after the fatal hit.
        if (PreDeathAnim && PreDeathAnim->IsPlaying) return false;
        PlayDeathSound();
        // This gives the enemy back to its pool, but the object lives on there, so the lines below
        // may still use its fields. The true returned at the end tells the manager's pass to queue
        // no more transforms for it.
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->EnemyKilled(this, theKiller);
        theKiller = nullptr;
        SpawnDeathOrdnanceOrEffect(false);
        return true;
    }
    // A push made by the last late frame holds until this point; from here the enemy's own
    // movement counts again.
    HasHadForcedPositionChange = false;
    Character::BaseUpdate(inDt);
    UpdateOffScreen();
    if (!IsDead) ProcessWeapons();
    return false;
}

// Inlined into the frame start, which every enemy runs.
[[gnu::always_inline]] inline void EnemyBaseClass::UpdateOffScreen() {
    const bool visible = TheRenderer && TheRenderer->isVisible();
    if (!IsRecyclable) {
        // Parked on the disabled layer, an unseen enemy costs the physics queries nothing.
        if (GameManager::Mode != GameManager::GameMode::Game || !Collider) return;
        // The layer itself tells whether the enemy is parked, so SetLayer runs only when
        // visibility has changed and not on every frame.
        const bool parked = Collider->layer() == Consts::DisabledCollisionLayer;
        if (!visible && !parked) {
            Collider->SetLayer(Consts::DisabledCollisionLayer);
            if (bHasCrowdControlCollider) CrowdCollider->SetLayer(Consts::DisabledCollisionLayer);
        } else if (visible && parked) {
            Collider->SetLayer(colliderLayer);
            if (bHasCrowdControlCollider) CrowdCollider->SetLayer(Consts::CrowdControlLayer);
        }
        return;
    }
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    // While a boss is out the timers stand still: nothing is recycled, and the time counted so far
    // is kept for afterwards.
    if (enemies && enemies->AreBossesActive()) return;
    // An enemy not yet seen in this life has its own limit. With 3 seconds and steps of 0.5, six
    // unseen frames make exactly 3.0 and do nothing, and the seventh makes 3.5 and asks for a
    // respawn.
    if (!bHasBeenInView) {
        if (visible) {
            bHasBeenInView = true;
            fTimeOutOfView = 0.0f;
            return;
        }
        fTimeOutOfView += dt;
        // The timer is not cleared here, so the request comes again on each further unseen frame
        // until Relocate resets it or the enemy is seen. A respawn that finds no place is thus
        // tried again.
        if (fTimeOutOfView > RespawnIfNeverInViewForSecs) EligibleForRespawn();
        return;
    }
    // Only exactly -1 switches recycling off. Another negative limit would be passed on the first
    // unseen frame, as any time counted is greater.
    if (RespawnIfOutOfViewForSecs == -1.0f) return;
    if (visible) {
        // One visible frame starts the count again, so the limit is for unbroken time out of view.
        fTimeOutOfView = 0.0f;
        return;
    }
    fTimeOutOfView += dt;
    if (fTimeOutOfView > RespawnIfOutOfViewForSecs) EligibleForRespawn();
}

void EnemyBaseClass::ProcessWeapons() {
    if (bHasWeapon) TheWeapon->FrameUpdate(dt);
}

// A kind that is recyclable overrides this with a move, as the manager's RespawnEnemy does. Here
// the enemy stays where it is, and the warning repeats while it remains unseen past its limit.
void EnemyBaseClass::EligibleForRespawn() {
    engine::Log::Warning("Enemy {0} wants to recycle, but there's no overridden function", InternalIdentifier);
}

// ---- Damage ----

float EnemyBaseClass::TakeDamage(float pct, float attackValue, engine::Vector2 direction) {
    // The null attacker leads past the critical roll and the passives, and leaves the drop without
    // a collecting member.
    return InternalTakeDamage(nullptr, pct * attackValue, direction, false);
}

float EnemyBaseClass::TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) {
    // A hit needs someone to take the attack from.
    if (!attacker) return 0.0f;
    // The cast relies on IsPlayable being true for nothing but a PlayableChar; an attacker of
    // another kind skips the dropping-in test.
    const auto* member = attacker->IsPlayable() ? static_cast<const PlayableChar*>(attacker) : nullptr;
    if (member && member->ControlType == PlayableChar::ControlTypes::DroppingIn) return 0.0f;
    // After the mission's end a boss takes nothing from attackers, while other enemies can still
    // be hurt and killed.
    if (IsBoss && MissionHasEnded()) return 0.0f;
    // An attack total of 50 with a pct of 0.2 gives 10, to which the attacker's health-conditional
    // bonus is applied before any critical hit or defence.
    const float base = attacker->ApplyHealthConditionalDamage(attacker->TotalAttack * pct);
    return InternalTakeDamage(attacker, base, direction, mayCrit);
}

float EnemyBaseClass::InternalTakeDamage(Character* attacker, float baseDamage, engine::Vector2 direction,
                                         bool mayCrit) {
    // Several hits can reach an enemy before its next step sets IsDead. This line keeps a second
    // one from running Die again, which would drop pickups and report the kill twice.
    if (CurrentHealth <= 0.0f) return 0.0f;
    // The hit's flash and a death rescale the visuals, which may carry the crowd circle.
    CrowdCentrePass = 0;
    float damage = baseDamage;
    bool critical = false;
    if (attacker) {
        ::PassiveAbilitiesManager* passives = attacker->PassiveAbilitiesManager;
        // The roll is not below 0, so -1 rules out a critical hit even after the bonuses below, as
        // long as they add up to less than 1: a bonus of 0.3 leaves -0.7.
        float chance = mayCrit ? attacker->CritHitChance : -1.0f;
        if (passives) {
            const CurrentPassiveData& above = passives->IncreasedCriticalHitChanceWhenHealthGreaterThanData;
            if (above.IsActive && attacker->CurrentHealth > attacker->IncreasedCriticalHitChanceWhenHealthGreaterThanValue)
                chance += above.Value;
            const CurrentPassiveData& below = passives->IncreasedCriticalHitChanceWhenHealthLessThanData;
            if (below.IsActive && attacker->CurrentHealth < attacker->IncreasedCriticalHitChanceWhenHealthLessThanValue)
                chance += below.Value;
        }
        if (engine::Random::value() <= chance) {
            critical = true;
            damage *= attacker->CritHitMultiplier;
            auto* member = attacker->IsPlayable() ? static_cast<PlayableChar*>(attacker) : nullptr;
            if (member && passives && passives->HealOnCriticalHitPercentage > 0.001f)
                member->GiveHealthToSingleCharacterAsPercent(passives->HealOnCriticalHitPercentage);
        }
    }
    // A base of 40 doubled by a critical hit is 80, and a defence of 0.25 leaves 60. The full 60
    // is returned and credited even when the enemy had only 10 health left.
    damage *= 1.0f - TotalDefense;
    CurrentHealth -= damage;
    fCumulativeDamageForNextPopup += damage;
    if (IsBoss) UpdateBossBar();
    if (CurrentHealth <= 0.0f) {
        Die(attacker, critical, direction);
    } else if (const InGameInfoManager* info = InGameInfoManager::Instance.Get()) {
        // Small or rapid hits add up until both the interval has passed and the sum is above 1.
        // Hits of 0.4 show nothing at 0.4 and 0.8, and the third shows 1.2, marked critical only
        // if that last hit was.
        if (engine::Time::time > fTimeOfLastDamagePopup + info->MinTimeBetweenPopupsForAnEnemy &&
            fCumulativeDamageForNextPopup > 1.0f)
            ShowPopup(fCumulativeDamageForNextPopup, critical);
    }
    PlayHitEffect();
    if (bHasSpawnerParent) spawnerParent->GuardHit();
    return damage;
}

void EnemyBaseClass::ShowPopup(float amount, bool critical) {
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get())
        info->ShowDamagePopup(Pos, amount, FloatingTextOffsX, FloatingTextOffsY, critical);
    // The interval and the sum restart even when there is no info manager to show the number.
    fTimeOfLastDamagePopup = engine::Time::time;
    fCumulativeDamageForNextPopup = 0.0f;
}

void EnemyBaseClass::Die(Character* attacker, bool critical, engine::Vector2 direction) {
    if (ShadowRenderer) ShadowRenderer->SetEnabled(false);
    if (!IsCrate) {
        // The last number ignores the interval and the minimum, so damage still waiting for a
        // popup is shown before the enemy goes. Crates show none.
        ShowPopup(fCumulativeDamageForNextPopup, critical);
        MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
        MatPropBlockUpdated = true;
        if (TheRenderer) TheRenderer->transform()->localScale = baseScale;
    }
    auto* member = attacker && attacker->IsPlayable() ? static_cast<PlayableChar*>(attacker) : nullptr;
    if (!MissionHasEnded()) Drops.DropPickup(Pos.x, Pos.y, direction.x, direction.y, member);
    if (PlayAnimBeforeDeath) {
        bPlayingPreDeathAnim = true;
        PlayAnim(PreDeathAnim.get(), true, {});
        // Kept for BaseUpdate, which reports the kill to the manager when the animation has ended.
        theKiller = attacker;
        if (PlayKilledVFXAtDeathStart && KilledVFX.Valid && TheRenderer && TheRenderer->isVisible())
            if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(Pos.x, Pos.y, KilledVFX);
    } else {
        PlayDeathSound();
        // The visibility test inside reads the renderer, so it runs while the enemy is still out;
        // EnemyKilled then returns it to the pool.
        SpawnDeathOrdnanceOrEffect(true);
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->EnemyKilled(this, attacker);
    }
    if (attacker && attacker->PassiveAbilitiesManager) {
        ::PassiveAbilitiesManager& passives = *attacker->PassiveAbilitiesManager;
        // The roll belongs to the fatal hit and does not wait for the pre-death animation. A bonus
        // already running is not rolled again; with a chance of 0.25 a roll of 0.1 starts it and
        // one of 0.4 does not.
        const CurrentPassiveData& afterKill = passives.ChanceToIncreaseDamageAfterKillData;
        if (afterKill.IsUnlocked && !afterKill.IsActive && engine::Random::value() < afterKill.Chance)
            passives.EnableIncreasedDamageAfterKill(*attacker);
    }
    if (bHasSpawnerParent) spawnerParent->RemoveFromGuardList(this);
}

void EnemyBaseClass::SpawnDeathOrdnanceOrEffect(bool immediate) {
    // Ordnance replaces the killed effect altogether, and the effect stays away even when no
    // ordnance manager is there to spawn it.
    if (bHasDeathOrdnance) {
        if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
            ordnance->Spawn(Pos + OrdnanceOffset, engine::Vector2::zero, deathOrdnanceHash, UniqueID::GetNextValue(),
                            this, nullptr);
        return;
    }
    if (!KilledVFX.Valid) return;
    // At once the effect needs the enemy in view; after the animation it plays unless it already
    // played when the animation started.
    const bool play = immediate ? TheRenderer && TheRenderer->isVisible() : !PlayKilledVFXAtDeathStart;
    if (!play) return;
    if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(Pos.x, Pos.y, KilledVFX);
}

void EnemyBaseClass::UpdateBossBar() {
    // Only the id and the health change here. The name and the maximum reach the HUD at spawn,
    // through the record the enemy manager fills.
    bossHUDData->UniqueID = UniqueID;
    bossHUDData->CurrentHealth = CurrentHealth;
    if (GameHUD* hud = GameHUD::Instance.Get()) hud->UpdateBossHUD(*bossHUDData);
}

void EnemyBaseClass::PlayDeathSound() const {
    if (!bHasDeathSFX) return;
    if (SFXManager* sounds = SFXManager::Instance.Get()) sounds->Play(deathSFXHash);
}

void EnemyBaseClass::GiveHealth(float amount) {
    if (!(CurrentHealth < fMaxHealth)) return;
    // With a maximum of 100, a health of 95 and an amount of 20 the health stops at 100, and the
    // popup shows the 20 asked for. An enemy already full returns above without a popup.
    CurrentHealth = std::min(fMaxHealth, CurrentHealth + amount);
    if (IsBoss) UpdateBossBar();
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get())
        info->ShowHealthPopup(Pos, amount, FloatingTextOffsX, FloatingTextOffsY);
}

// ---- Contact, target, knockback ----

void EnemyBaseClass::HitPlayer(PlayableChar& member) {
    // Both rates are per second, so contact costs the same at any frame rate: 0.05 at a step of
    // 0.02 is 0.001 of the attack per frame. The member is hurt even if this first hit killed the
    // enemy.
    TakeDamage(member.DamagePercentPerSecToEnemyOnImpact * dt, &member, engine::Vector2::zero, false);
    member.TakeDamage(DamagePercentPerSecToPlayerOnContact * dt, this);
}

PlayableChar* EnemyBaseClass::UpdateTarget(bool force) {
    // The limit is a squared distance, so 900 means 30 units. The result can be null when there is
    // no squad manager or no member to be found, and callers have to expect that.
    if (Target && !Target->IsDead() && !force && (Target->Pos - Pos).sqrMagnitude() <= MaxDistSqrFromTarget)
        return Target;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    Target = squads ? squads->GetNearestChar(Pos, nullptr) : nullptr;
    return Target;
}

void EnemyBaseClass::Knockback(const OrdnanceBase& ordnance) {
    if (bInKnockback || IgnoreKnockback || IsDead) return;
    bInKnockback = true;
    // The push leads away from the round's position, not along its flight. A round without a
    // direction gives a zero vector: the enemy stays in place but is still held until the speed
    // has run out.
    knockbackDir = ordnance.DirVec == engine::Vector2::zero ? engine::Vector2::zero : (Pos - ordnance.Pos).normalized();
    fKnockbackSpeed = ordnance.KnockbackAmount;
    MovementAnimsPaused = true;
}

void EnemyBaseClass::Knockback(engine::Vector2 direction, float amount) {
    if (bInKnockback || IsDead) return;
    // The direction is used as given, so its length scales the distance of the slide; a unit
    // vector makes the amount the speed.
    knockbackDir = direction;
    fKnockbackSpeed = amount;
    bInKnockback = true;
    MovementAnimsPaused = true;
}

// ---- Relocation, visibility, firing ----

void EnemyBaseClass::Relocate(engine::Vector2 position) {
    Pos = position;
    EnableVisualsAndCollision(false, false, false);
    fTimeOutOfView = 0.0f;
    // The enemy counts as unseen again, so the longer or shorter never-in-view limit applies at
    // the new place until it is first visible.
    bHasBeenInView = false;
    CollisionEnabled = false;
    HasHadForcedPositionChange = false;
    StoppedByCrowd = false;
    CrowdCentrePass = 0;
    bPosUpdated = true;
    MovementAnimsPaused = true;
    // The hit effect scales the renderer. Ending it without putting the scale back would leave the
    // enemy enlarged or shrunk at its new place.
    if (bPlayingHitEffect && TheRenderer) TheRenderer->transform()->localScale = baseScale;
    bPlayingHitEffect = false;
    MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
    MatPropBlockUpdated = true;
}

void EnemyBaseClass::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool /*ignoreCollision*/) {
    ObjBase::EnableVisualsAndCollision(active, setRendererImmediately, false);
    if (!bHasCrowdControlCollider) return;
    // Switching off goes through the base's queue, which takes the crowd circle along.
    if (active) CrowdCollider->SetEnabled(true);
    else if (!GameManager::InitComplete) CrowdCollider->SetEnabled(false);
}

bool EnemyBaseClass::CanFireImmediately(const std::function<void()>& onComplete) {
    // Without a fire animation the caller gets true and fires by itself, and onComplete is not
    // run.
    if (!bHasFireAnim) return true;
    if (!Fire->IsPlaying) {
        // Unpaused, WalkWhileMoving would replace the fire animation with the walk on the enemy's
        // next moving step. Calls made while the animation plays only get false and do not restart
        // it.
        MovementAnimsPaused = true;
        PlayAnim(Fire.get(), true, onComplete);
    }
    return false;
}

void EnemyBaseClass::SetParentSpawner(SpawnFactory* spawner) {
    // Set this after Init, which clears the spawner of the last life and would clear this one too.
    spawnerParent = spawner;
    bHasSpawnerParent = spawner != nullptr;
}

void EnemyBaseClass::FireWeapon() {
    if (TheWeapon) TheWeapon->FireIfReady();
}

engine::Vector2 EnemyBaseClass::DirToTarget() const {
    return Target ? (Target->Pos - Pos).normalized() : engine::Vector2::zero;
}

bool EnemyBaseClass::StepKnockbackSlide() {
    // The speed falls by 1 per second, so a slide lasts about as many seconds as its starting
    // speed. From 1 with steps of 0.25 it moves 0.1875, 0.125 and 0.0625 along a unit direction,
    // then the fourth step reaches 0 and ends it.
    fKnockbackSpeed -= dt;
    if (fKnockbackSpeed > 0.0f) {
        Pos += knockbackDir * (fKnockbackSpeed * dt);
        return true;
    }
    bInKnockback = false;
    MovementAnimsPaused = false;
    return false;
}

void EnemyBaseClass::WalkWhileMoving() {
    if (MovementAnimsPaused || !Walk) return;
    if (CurSpeed <= 0.0f) {
        // The walk is paused and not stopped, so it resumes from the same frame. Another animation
        // that has taken over is left alone.
        if (CurrentAnim() == Walk.get() && Walk->IsPlaying) Walk->SetPaused(true);
        return;
    }
    if (CurrentAnim() != Walk.get() || !Walk->IsPlaying) PlayAnim(Walk.get(), true, {});
    else if (Walk->IsPaused) Walk->SetPaused(false);
}

void EnemyBaseClass::HideHealthBarUntilHit() {
    if (!HasHealthBar) return;
    // The current health serves as both value and maximum, so this belongs after Init has set the
    // spawn health.
    HealthBar->Init(CurrentHealth, CurrentHealth);
    HealthBar->ShowHide(false);
}

void EnemyBaseClass::ShowHealthBarAfterHit(float startingHealth) {
    if (!HasHealthBar) return;
    // A hit that took nothing off, with health equal to startingHealth, matches neither case and
    // leaves the bar as it was.
    if (CurrentHealth <= 0.0f) {
        HealthBar->ShowHide(false);
    } else if (CurrentHealth < startingHealth) {
        HealthBar->ShowHide(true);
        HealthBar->SetVal(CurrentHealth);
    }
}
