#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/Ability.h"
#include "game/mission/AbilityData.h"
#include "game/mission/CurrentPassiveData.h"
#include "game/mission/Hash32.h"

class Character;
class PlayableChar;

// The passive abilities of one fighting character and the bonuses they give it.
class PassiveAbilitiesManager : public engine::Cloneable<PassiveAbilitiesManager> {
public:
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
    // Factor on the member's pickup radius.
    float IncreasedPickupRadiusMultiplier = 1.0f;
    // Factor on the per-second damage of the member's piercing rounds.
    float IncreasedDamageOnProjectilesWithArmorPierceMultiplier = 1.0f;
    // Factors on the squad's experience gain (read on the leader) and on the health of pickups.
    float IncreasedXPMultiplierGlobal = 1.0f;
    float IncreasedHealthGainedFromPickupMultiplier = 1.0f;
    // Leader only: factor on the weight of health pickups in the drop tables.
    float IncreasedHealthDropGlobal = 1.0f;
    // Factors on the speed and the life of the member's rounds.
    float IncreasedProjectileSpeedMultiplier = 1.0f;
    float IncreasedProjectileDurationMultiplier = 1.0f;
    // Fraction of the member's maximum health healed by each critical hit it lands.
    float HealOnCriticalHitPercentage = 0.0f;
    // The name hash of the health pickup type.
    static Hash32 HealthPickupHash() {
        static const Hash32 hash = Hash32::Compute("Health");
        return hash;
    }
    // The passives taken so far, in the order taken (not owned).
    std::vector<PassiveAbility*> unlockedPassives;
    // The passives the character can own in this run, in designer order.
    std::vector<std::shared_ptr<PassiveAbility>> Passives;
    // The passives a draft may offer: locked ones and those below their last level.
    std::vector<PassiveAbility*> GetAvailablePassives() const {
        std::vector<PassiveAbility*> out;
        for (const auto& passive : Passives) {
            if (passive && (passive->IsLocked || static_cast<size_t>(passive->Level) + 1 < passive->Data.size())) {
                out.push_back(passive.get());
            }
        }
        return out;
    }

    // The member and its squad's leader.
    PlayableChar* Owner = nullptr;
    PlayableChar* MainChar = nullptr;
    bool bIsMainChar = false;
    // Leader only: every passive of the squad, the followers' first, then the leader's own.
    std::vector<PassiveAbility*> allPlayerPassives;
    // Leader only: the always-on passives of the leader and of each member that joined.
    std::vector<PassiveAbility*> AlwaysOnPassives;

    // A member's own passives, owned by `owner`, in the squad led by `leader`.
    void Initialize(PlayableChar* owner, PlayableChar* leader);
    // The leader's set-up as the squad's hub, after its followers'.
    void Initialize(PlayableChar* leader, const std::vector<PassiveAbility*>& followersPassives);
    // A member has joined the squad: its always-on passives now act.
    void UnlockNewSquadCharacter(PlayableChar* member);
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
    // From the owner's frame step.
    virtual void FrameUpdate(float dt) { (void)dt; }

    // One record per taken passive: the name and sprite of its current level, its level and the
    // passive itself.
    std::vector<AbilityData> GetUnlockedPassiveAbilityData() const;

    // The bonus fractions of `owner`'s totals.
    virtual float GetIncreasedDamagePercent(const Character& owner) const { return (void)owner, 0.0f; }
    virtual float GetReducedDamagePercent(const Character& owner) const { return (void)owner, 0.0f; }
    virtual float GetIncreasedCriticalHitChancePercent(const Character& owner) const { return (void)owner, 0.0f; }
    virtual float GetIncreasedCriticalHitMultiplier(const Character& owner) const { return (void)owner, 0.0f; }
    // The best factors the passives can reach in the mission, for sizing the ordnance pools.
    virtual float GetMaxPotentialAttackCooldownBonus() const { return 1.0f; }
    virtual float GetMaxPotentialAttackIntervalBonus() const { return 1.0f; }
    virtual float GetMaxPotentialProjectileDurationBonus() const { return 1.0f; }
};
