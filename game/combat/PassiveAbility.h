#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/combat/Ability.h"
#include "game/mission/CurrentPassiveData.h"

class Character;
class PassiveAbilitiesManager;
class PlayableChar;

// The kind of a passive: which question of the passive managers it answers.
enum class PassiveAbilityType : int32_t {
    ReducedDamageTaken = 0,
    HealthRegeneration = 1,
    IncreasedGoldGained = 2,
    IncreasedHealthDropPercentage = 3,
    ReducedAttackCooldownTime = 4,
    IncreasedHealthGainedFromPickup = 5,
    ReducedDamageOnProjectiles = 6,
    IncreasedDamage = 7,
    IncreasedMaxHealth = 8,
    IncreasedXpGained = 9,
    ChanceToDodgeProjectiles = 10,
    ChanceToIncreaseDamageAfterKill = 11,
    IncreasedCriticalHitChance = 12,
    IncreasedCriticalHitMultiplier = 13,
    HealOnCriticalHit = 14,
    IncreasedCritHitChanceWhenHealthGreaterThan = 15,
    IncreasedCritHitChanceWhenHealthLessThan = 16,
    IncreasedDamageWhenHealthGreaterThan = 17,
    IncreasedDamageWhenHealthLessThan = 18,
    IncreasedPickupRadius = 19,
    ChanceOfInvincibilityWhenDamaged = 20,
    IncreasedDamageOnProjectilesWithArmorPierce = 21,
    ReducedAttackInterval = 22,
    IncreasedNonProjectileRange = 23,
    IncreasedProjectileSpeed = 24,
    IncreasedProjectileDuration = 25,
};

// One level of a passive ability. Values are fractions: 0.05 means 5 %.
struct PassiveAbilityData {
    std::string DisplayName;  // text key
    std::string Description;  // text key
    engine::SpritePtr Sprite;
    float Value = 0.0f;
    // Only the after-kill and invincibility kinds read the chance and the duration (seconds).
    float Chance = 0.0f;
    float Duration = 0.0f;
    // Only the health-conditional kinds read it: a fraction of the character's health.
    float HealthPercent = 0.0f;
};

// A levelled bonus a squad member (or an enemy, always on) brings into a mission. Each kind answers
// one question for a character; every other question answers 0. The passive managers sum the
// answers into the multipliers and records the combat rules read.
class PassiveAbility : public Ability {
public:
    // Who benefits, and whether the value scales with the number of matching members.
    enum class PassiveTypeEnum : int32_t {
        Global = 0,
        GlobalCumulative = 1,
        Trait = 2,
        TraitCumulative = 3,
        Individual = 4,
        IndividualCumulative = 5,
    };
    using PassiveAbilityData = ::PassiveAbilityData;

    PassiveAbility() = default;

    // A copy of the same kind, for a member's own set of its definition's passives.
    virtual std::shared_ptr<PassiveAbility> Clone() const { return std::make_shared<PassiveAbility>(*this); }

    // The sprite and name of level 0 (the cards, the information sheet and the jackpot wheel).
    std::string GetBaseName() const override { return Data.empty() ? std::string() : Data.front().DisplayName; }
    engine::SpritePtr GetBaseSprite() const override { return Data.empty() ? nullptr : Data.front().Sprite; }
    // The first pick unlocks at level 0, each later one raises a level; the squad leader's
    // manager then takes it in.
    void Upgrade() override;
    bool CanUpgrade() const override;
    // Locked at level 0, as every mission starts.
    virtual void ResetObj();
    // Restores a saved or drawn state; an unlocked passive is handed to the leader's manager.
    void SetToState(bool locked, int32_t level);
    // The fixed level of an always-on passive, capped at the last level.
    void SetAlwaysOnLevel(int32_t level);

    // The questions. A null character is a question asked without one.
    virtual float GetIncreasedGoldValue() { return 0.0f; }
    virtual float GetIncreaseHealthDropPercentage() { return 0.0f; }
    virtual float GetIncreasedXpValue() { return 0.0f; }
    virtual float GetIncreasedDamagePercent(const Character* c) { return (void)c, 0.0f; }
    virtual float GetChanceToIncreaseDamageAfterKillAbilityPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedMaxHealthValueForAllLevels(const Character* c) { return (void)c, 0.0f; }
    virtual float GetDamageReductionPercent(const Character* c) { return (void)c, 0.0f; }
    virtual float GetRegeneratedHealthValue(const Character* c, float health) { return (void)c, (void)health, 0.0f; }
    virtual float GetIncreasedHealthGainedFromPickupPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetReducedAttackCooldownTimePercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetReducedDamageOnProjectilesPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetChanceToDodgeProjectilesPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreaseCriticalHitChancePercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedCriticalHitMultiplier(const Character* c) { return (void)c, 0.0f; }
    virtual float GetHealOnCriticalHitValue(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedDamageWhenHealthGreaterThanPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedDamageWhenHealthLessThanPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedCriticalHitChanceWhenHealthGreaterThanPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedCriticalHitChanceWhenHealthLessThanPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedPickupRadiusMultiplier(const Character* c) { return (void)c, 0.0f; }
    virtual float GetChanceOfInvincibilityWhenDamagedPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedDamageOnProjectilesWithArmorPiercePercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetReducedAttackIntervalPercentage(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedProjectileDurationMultiplier(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedProjectileSpeedMultiplier(const Character* c) { return (void)c, 0.0f; }
    virtual float GetIncreasedNonProjectileRangeMultiplier(const Character* c) { return (void)c, 0.0f; }
    virtual float GetMaxPotentialAttackCooldownBonus(const Character* c) { return (void)c, 0.0f; }
    virtual float GetMaxPotentialAttackIntervalBonus(const Character* c) { return (void)c, 0.0f; }
    virtual float GetMaxPotentialProjectileDurationBonus(const Character* c) { return (void)c, 0.0f; }

    // The value rules the kinds answer with.
    float GetValueForCurrentLevel(const Character* c) const;
    // As above; also records the value with the current level's chance, duration and threshold.
    float GetValueForCurrentLevelWithData(const Character* c);
    // base × Π(1 + value of each level up to the current one) − base.
    float GetMultiplicativeValueForAllLevels(const Character* c, float base) const;
    float GetValueAtMaxLevel(const Character* c) const;

    bool DoesCharacterHaveRequiredTraits(const Character* c) const;
    // Members of the owner's squad taking part now (the unlocked list) that have the traits.
    int32_t HowManyCharactersHaveRequiredTraits() const;
    // Every member of the owner's squad that has the traits, locked ones included.
    int32_t GetMaxCharactersThatHaveRequiredTraits() const;
    // The owner's squad members, in squad order and locked ones included, that have the traits.
    std::vector<PlayableChar*> GetCharactersThatHaveRequiredTraits() const;

    PassiveTypeEnum PassiveType = PassiveTypeEnum::Global;
    // Required traits (CharTraits::TypeOne, TypeTwo, TypeThree flags); 0 requires nothing.
    int32_t TraitOne = 0;
    int32_t TraitTwo = 0;
    int32_t TraitThree = 0;
    std::vector<PassiveAbilityData> Data;  // level 0 first
    PassiveAbilityType Type = PassiveAbilityType::ReducedDamageTaken;
    // The member whose passive this is; always-on passives have none.
    PlayableChar* Owner = nullptr;
    // Chance, duration and threshold of the current level, as the conditional kinds last answered.
    ::CurrentPassiveData CurrentPassiveData;

protected:
    explicit PassiveAbility(PassiveAbilityType type) : Type(type) {}

private:
    enum class Rule { CurrentLevel, MaxLevel };
    float ValueByType(const Character* c, float value, Rule rule) const;
    const PassiveAbilityData* LevelData(int32_t level) const;
    void LogNotSetUp() const;
    // The manager of the owner's squad leader, which holds the squad's taken passives.
    PassiveAbilitiesManager* LeaderManager() const;
    // Taking a passive while the leader lists another of the same character is a second passive.
    void NoteSecondPassive() const;
};

// Fixes a kind's type and copies it as its own class.
template <class Derived, PassiveAbilityType Kind>
class PassiveAbilityKind : public PassiveAbility {
public:
    PassiveAbilityKind() : PassiveAbility(Kind) {}
    std::shared_ptr<PassiveAbility> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

class ReducedDamageAbility : public PassiveAbilityKind<ReducedDamageAbility, PassiveAbilityType::ReducedDamageTaken> {
public:
    float GetDamageReductionPercent(const Character* c) override { return GetValueForCurrentLevel(c); }
};

// Heals a share of the health it is given (a member's maximum, an enemy's base) every 5 s.
class RegenerateHealthAbility : public PassiveAbilityKind<RegenerateHealthAbility, PassiveAbilityType::HealthRegeneration> {
public:
    float GetRegeneratedHealthValue(const Character* c, float health) override { return GetValueForCurrentLevel(c) * health; }
};

class IncreasedGoldAbility : public PassiveAbilityKind<IncreasedGoldAbility, PassiveAbilityType::IncreasedGoldGained> {
public:
    float GetIncreasedGoldValue() override { return GetValueForCurrentLevel(nullptr); }
};

class IncreasedHealthDropPercentageAbility
    : public PassiveAbilityKind<IncreasedHealthDropPercentageAbility, PassiveAbilityType::IncreasedHealthDropPercentage> {
public:
    float GetIncreaseHealthDropPercentage() override { return GetValueForCurrentLevel(nullptr); }
};

class ReducedAttackCooldownTimeAbility
    : public PassiveAbilityKind<ReducedAttackCooldownTimeAbility, PassiveAbilityType::ReducedAttackCooldownTime> {
public:
    float GetReducedAttackCooldownTimePercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
    float GetMaxPotentialAttackCooldownBonus(const Character* c) override { return GetValueAtMaxLevel(c); }
};

class IncreasedHealthGainedFromPickupAbility
    : public PassiveAbilityKind<IncreasedHealthGainedFromPickupAbility, PassiveAbilityType::IncreasedHealthGainedFromPickup> {
public:
    float GetIncreasedHealthGainedFromPickupPercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class ReducedDamageOnProjectilesAbility
    : public PassiveAbilityKind<ReducedDamageOnProjectilesAbility, PassiveAbilityType::ReducedDamageOnProjectiles> {
public:
    float GetReducedDamageOnProjectilesPercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class IncreasedDamageAbility : public PassiveAbilityKind<IncreasedDamageAbility, PassiveAbilityType::IncreasedDamage> {
public:
    float GetIncreasedDamagePercent(const Character* c) override { return GetValueForCurrentLevel(c); }
};

// Compounded over every level taken, on the character's base health.
class IncreasedMaxHealthAbility : public PassiveAbilityKind<IncreasedMaxHealthAbility, PassiveAbilityType::IncreasedMaxHealth> {
public:
    float GetIncreasedMaxHealthValueForAllLevels(const Character* c) override;
};

class IncreasedXpAbility : public PassiveAbilityKind<IncreasedXpAbility, PassiveAbilityType::IncreasedXpGained> {
public:
    float GetIncreasedXpValue() override { return GetValueForCurrentLevel(nullptr); }
};

class ChanceToDodgeProjectilesAbility
    : public PassiveAbilityKind<ChanceToDodgeProjectilesAbility, PassiveAbilityType::ChanceToDodgeProjectiles> {
public:
    float GetChanceToDodgeProjectilesPercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class ChanceToIncreaseDamageAfterKillAbility
    : public PassiveAbilityKind<ChanceToIncreaseDamageAfterKillAbility, PassiveAbilityType::ChanceToIncreaseDamageAfterKill> {
public:
    float GetChanceToIncreaseDamageAfterKillAbilityPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedCriticalHitChanceAbility
    : public PassiveAbilityKind<IncreasedCriticalHitChanceAbility, PassiveAbilityType::IncreasedCriticalHitChance> {
public:
    float GetIncreaseCriticalHitChancePercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class IncreasedCriticalHitMultiplierAbility
    : public PassiveAbilityKind<IncreasedCriticalHitMultiplierAbility, PassiveAbilityType::IncreasedCriticalHitMultiplier> {
public:
    float GetIncreasedCriticalHitMultiplier(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class HealOnCriticalHitAbility : public PassiveAbilityKind<HealOnCriticalHitAbility, PassiveAbilityType::HealOnCriticalHit> {
public:
    float GetHealOnCriticalHitValue(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class IncreasedCriticalHitChanceWhenHealthGreaterThanAbility
    : public PassiveAbilityKind<IncreasedCriticalHitChanceWhenHealthGreaterThanAbility,
                                PassiveAbilityType::IncreasedCritHitChanceWhenHealthGreaterThan> {
public:
    float GetIncreasedCriticalHitChanceWhenHealthGreaterThanPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedCriticalHitChanceWhenHealthLessThanAbility
    : public PassiveAbilityKind<IncreasedCriticalHitChanceWhenHealthLessThanAbility,
                                PassiveAbilityType::IncreasedCritHitChanceWhenHealthLessThan> {
public:
    float GetIncreasedCriticalHitChanceWhenHealthLessThanPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedDamageWhenHealthGreaterThanAbility
    : public PassiveAbilityKind<IncreasedDamageWhenHealthGreaterThanAbility, PassiveAbilityType::IncreasedDamageWhenHealthGreaterThan> {
public:
    float GetIncreasedDamageWhenHealthGreaterThanPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedDamageWhenHealthLessThanAbility
    : public PassiveAbilityKind<IncreasedDamageWhenHealthLessThanAbility, PassiveAbilityType::IncreasedDamageWhenHealthLessThan> {
public:
    float GetIncreasedDamageWhenHealthLessThanPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedPickupRadiusAbility
    : public PassiveAbilityKind<IncreasedPickupRadiusAbility, PassiveAbilityType::IncreasedPickupRadius> {
public:
    float GetIncreasedPickupRadiusMultiplier(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class ChanceOfInvincibilityWhenDamagedAbility
    : public PassiveAbilityKind<ChanceOfInvincibilityWhenDamagedAbility, PassiveAbilityType::ChanceOfInvincibilityWhenDamaged> {
public:
    float GetChanceOfInvincibilityWhenDamagedPercentage(const Character* c) override {
        return GetValueForCurrentLevelWithData(c);
    }
};

class IncreasedDamageOnProjectilesWithArmorPierceAbility
    : public PassiveAbilityKind<IncreasedDamageOnProjectilesWithArmorPierceAbility,
                                PassiveAbilityType::IncreasedDamageOnProjectilesWithArmorPierce> {
public:
    float GetIncreasedDamageOnProjectilesWithArmorPiercePercentage(const Character* c) override {
        return GetValueForCurrentLevel(c);
    }
};

class ReducedAttackIntervalAbility
    : public PassiveAbilityKind<ReducedAttackIntervalAbility, PassiveAbilityType::ReducedAttackInterval> {
public:
    float GetReducedAttackIntervalPercentage(const Character* c) override { return GetValueForCurrentLevel(c); }
    float GetMaxPotentialAttackIntervalBonus(const Character* c) override { return GetValueAtMaxLevel(c); }
};

class IncreasedNonProjectileRangeAbility
    : public PassiveAbilityKind<IncreasedNonProjectileRangeAbility, PassiveAbilityType::IncreasedNonProjectileRange> {
public:
    float GetIncreasedNonProjectileRangeMultiplier(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class IncreasedProjectileSpeedAbility
    : public PassiveAbilityKind<IncreasedProjectileSpeedAbility, PassiveAbilityType::IncreasedProjectileSpeed> {
public:
    float GetIncreasedProjectileSpeedMultiplier(const Character* c) override { return GetValueForCurrentLevel(c); }
};

class IncreasedProjectileDurationAbility
    : public PassiveAbilityKind<IncreasedProjectileDurationAbility, PassiveAbilityType::IncreasedProjectileDuration> {
public:
    float GetIncreasedProjectileDurationMultiplier(const Character* c) override { return GetValueForCurrentLevel(c); }
    float GetMaxPotentialProjectileDurationBonus(const Character* c) override { return GetValueAtMaxLevel(c); }
};

// A new passive of the kind, as designer data names it; null for a value outside the kinds.
std::shared_ptr<PassiveAbility> MakePassiveAbility(PassiveAbilityType type);
