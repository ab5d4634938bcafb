#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/PassiveAbility.h"
#include "game/mission/AbilityData.h"
#include "game/mission/CurrentPassiveData.h"
#include "game/mission/Hash32.h"

class Character;
class EnemyBaseClass;
class PlayableChar;

// The passive abilities of one fighting character and the bonuses they give it. The squad
// leader's manager is the squad's hub: it holds every passive of the squad, offers them to the
// draft, applies the taken ones and writes each member's multipliers and conditional records into
// that member's own manager. A follower's manager keeps its own passives and runs its timers; an
// enemy's applies the enemy's always-on passives to it.
class PassiveAbilitiesManager : public engine::Cloneable<PassiveAbilitiesManager> {
public:
    static constexpr float regenerateHealthFrequency = 5.0f;  // seconds between heals

    // The conditional passives the character's damage rules read.
    CurrentPassiveData IncreasedDamageWhenHealthGreaterThanData;
    CurrentPassiveData IncreasedDamageWhenHealthLessThanData;
    CurrentPassiveData IncreasedCriticalHitChanceWhenHealthGreaterThanData;
    CurrentPassiveData IncreasedCriticalHitChanceWhenHealthLessThanData;
    CurrentPassiveData ChanceToIncreaseDamageAfterKillData;
    // While unlocked, each frame's enemy projectiles miss the character with the chance `Value`.
    CurrentPassiveData ChanceToDodgeProjectilesData;
    // While active, the character takes no damage.
    CurrentPassiveData ChanceOfInvincibilityWhenDamagedData;
    // Leader only: squad-wide factors on gold, experience and the weight of health drops.
    float IncreasedGoldMultiplierGlobal = 1.0f;
    float IncreasedXPMultiplierGlobal = 1.0f;
    float IncreasedHealthDropGlobal = 1.0f;
    // Per member: factors on health from pickups, the pickup radius, piercing damage, the speed
    // and life of rounds and the reach of shields, disks and melee.
    float IncreasedHealthGainedFromPickupMultiplier = 1.0f;
    float IncreasedPickupRadiusMultiplier = 1.0f;
    float IncreasedDamageOnProjectilesWithArmorPierceMultiplier = 1.0f;
    float IncreasedProjectileDurationMultiplier = 1.0f;
    float IncreasedProjectileSpeedMultiplier = 1.0f;
    float IncreasedNonProjectileRangeMultiplier = 1.0f;
    // Per member: factors (1 − sum) on cooldowns, enemy projectile damage and time between shots.
    float ReducedAttackCooldownPercentage = 1.0f;
    float ReducedDamageOnProjectilesPercentage = 1.0f;
    float ReducedAttackIntervalPercentage = 1.0f;
    // Fraction of the member's maximum health healed by each critical hit it lands.
    float HealOnCriticalHitPercentage = 0.0f;
    // Regeneration: on, the health given each time, and the time to the next heal.
    bool RegenerateHealthActive = false;
    float regenerativeHealthValue = 0.0f;
    float fTimeTillNextRegen = 0.0f;
    // The maximum-health increase already added to the member.
    float increasedMaxHealthValue = 0.0f;
    float dt = 0.0f;  // the last frame step

    // The name hash of the health pickup type.
    static Hash32 HealthPickupHash() {
        static const Hash32 hash = Hash32::Compute("Health");
        return hash;
    }

    // The character's own passives, in designer order; a member's are its own copies.
    std::vector<std::shared_ptr<PassiveAbility>> Passives;
    // Leader: the passives taken in this mission, in the order taken. Enemy: emptied at its reset.
    std::vector<PassiveAbility*> unlockedPassives;
    // Leader only: every passive of the squad, the followers' first, then the leader's own.
    std::vector<PassiveAbility*> allPlayerPassives;
    // Leader only: the passives that may be offered before the second pick.
    std::vector<PassiveAbility*> availablePassives;
    // Leader: the always-on passives of the leader and of each member that joined. Enemy: its own.
    std::vector<PassiveAbility*> AlwaysOnPassives;

    // The member and its squad's leader; the enemy for an enemy's manager.
    PlayableChar* Owner = nullptr;
    PlayableChar* MainChar = nullptr;
    EnemyBaseClass* Enemy = nullptr;
    bool bIsMainChar = false;
    bool bIsEnemy = false;

    // A member's own passives: copies of its character definition's passives (or of the ones this
    // manager was designed with, where the definition lists none), owned by `owner`.
    void Initialize(PlayableChar* owner, PlayableChar* leader);
    // The leader's set-up as the squad's hub, after its followers'.
    void Initialize(PlayableChar* leader, const std::vector<PassiveAbility*>& followersPassives);
    // An enemy's set-up: only its always-on passives act on it.
    void Initialize(EnemyBaseClass& enemy);

    // Leader only: a passive was taken or raised.
    void UpgradePassive(PassiveAbility* passive);
    // A member has joined the squad: its always-on passives now act.
    void UnlockNewSquadCharacter(PlayableChar* member);
    // Leader only: a member's object is being destroyed; its own passives, destroyed with it, are no
    // longer held, offered or summed. Its always-on passives are designer data and stay.
    void RemoveSquadCharacter(const PlayableChar& member);
    // The damage roll succeeded: the invincibility runs for its duration.
    void EnableInvincibilityAfterTakingDamage() {
        ChanceOfInvincibilityWhenDamagedData.IsActive = true;
        ChanceOfInvincibilityWhenDamagedData.TimeRemaining = ChanceOfInvincibilityWhenDamagedData.Duration;
    }
    // A kill has won the after-kill roll: the bonus runs for its duration and the owner's attack
    // total takes it in.
    void EnableIncreasedDamageAfterKill(Character& owner);

    // Once, when the owner's pool creates it.
    virtual void PoolCreationInit() {}
    // From the owner's frame step: regeneration and the after-kill and invincibility timers,
    // standing still while the game is paused.
    virtual void FrameUpdate(float inDt);

    std::vector<PassiveAbility*> GetUnlockedPassives() const { return unlockedPassives; }
    // Leader: the passives the draft and the jackpot may offer now.
    std::vector<PassiveAbility*> GetAvailablePassives() const;
    // One record per taken passive: the name and sprite of its current level, its level and the
    // passive itself.
    std::vector<AbilityData> GetUnlockedPassiveAbilityData() const;

    // The bonus fractions of `owner`'s totals, summed over this manager's passives.
    virtual float GetIncreasedDamagePercent(const Character& owner) const;
    virtual float GetReducedDamagePercent(const Character& owner) const;
    virtual float GetIncreasedCriticalHitChancePercent(const Character& owner) const;
    virtual float GetIncreasedCriticalHitMultiplier(const Character& owner) const;
    // The best factors the squad's passives can reach for `c` in the mission, for sizing the
    // ordnance pools; without a character they are asked for this manager's member.
    float GetMaxPotentialAttackCooldownBonus(const Character* c) const;
    float GetMaxPotentialAttackIntervalBonus(const Character* c) const;
    float GetMaxPotentialProjectileDurationBonus(const Character* c) const;
    float GetMaxPotentialAttackCooldownBonus() const;
    float GetMaxPotentialAttackIntervalBonus() const;
    float GetMaxPotentialProjectileDurationBonus() const;

    // The maximum-health increase this manager's passives give `c`.
    float GetInitialIncreasedMaxHealthValue(const Character& c) const;
    // Adds to the member's health the part of the increase not yet added.
    void UpdateMaxHealthValue(PlayableChar& member);
    // Sums this manager's passives into `c`'s own manager (the leader's or an enemy's manager).
    void UpdatePassivePercentages(Character& c);
    // Leader only: every squad member's bonuses (locked ones included) / those taking part now.
    void InitAllBonuses();
    void UpdateAllBonuses();
    void ResetObj();

private:
    // The maximum-health, percentage and total updates of one member.
    void UpdateMemberBonuses(PlayableChar& member);
    // The manager of the squad's leader, or this one when it has no other.
    const PassiveAbilitiesManager& Hub() const;
    // Steps of the bonus update that only members take.
    void UpdateMemberPercentages(Character& c);
    template <class Question>
    float Sum(Question question) const;
    template <class Question>
    float SumWithThreshold(CurrentPassiveData& record, Question question) const;
    template <class MaxLevel, class AlwaysOn>
    float SumMaxPotential(MaxLevel maxLevel, AlwaysOn alwaysOn) const;
};
