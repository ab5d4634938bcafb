/*
 * Turns the level data of a passive into the bonus a given character receives, and moves the
 * passive from locked to taken and up through its levels. Each value query picks a level entry,
 * checks by passive type whether the character qualifies and, for the cumulative types, multiplies
 * by the number of squad members with the required traits. State changes go the other way: the
 * lock flag and level are set first, then the manager of the squad's leader is told. A factory at
 * the end creates the concrete class for each ability type.
 */
#include "game/combat/PassiveAbility.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/log/Log.h"
#include "game/combat/Character.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"

namespace {

using PassiveTypeEnum = PassiveAbility::PassiveTypeEnum;

// The enumeration's text: its name, or its number when it has none.
std::string TypeName(PassiveTypeEnum type) {
    // Indexed by the numeric value of the type, so the order here has to match the enumeration: 2
    // gives "Trait", while 6 is out of range and is printed as "6".
    static constexpr std::array<std::string_view, 6> names{"Global",          "GlobalCumulative", "Trait",
                                                           "TraitCumulative", "Individual",       "IndividualCumulative"};
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
    return std::to_string(index);
}

bool IsCumulative(PassiveTypeEnum type) {
    return type == PassiveTypeEnum::GlobalCumulative || type == PassiveTypeEnum::TraitCumulative ||
           type == PassiveTypeEnum::IndividualCumulative;
}

// A required group passes when nothing is required or the character shares a flag with it.
bool GroupPasses(int32_t required, int32_t has) { return required == 0 || (required & has) != 0; }

}  // namespace

// Levels count from zero. Null means there is no such entry, and the value queries then work with
// 0. The pointer refers into `Data`, so it must not be kept across a change to that vector.
const PassiveAbilityData* PassiveAbility::LevelData(int32_t level) const {
    if (level < 0 || static_cast<size_t>(level) >= Data.size()) return nullptr;
    return &Data[static_cast<size_t>(level)];
}

void PassiveAbility::LogNotSetUp() const {
    engine::Log::Error("Passive type ({0}) is not setup for {1}.", TypeName(PassiveType), GetBaseName());
}

// Scales one level value for `c`. With value 0.05 and three matching members, a cumulative type
// yields 0.15 and its plain counterpart 0.05. A character that doesn't qualify gets 0 silently; a
// trait or individual type asked without a character gets 0 and an error in the log.
float PassiveAbility::ValueByType(const Character* c, float value, Rule rule) const {
    // A lambda, so the squad is walked only for the cumulative types. The rule decides who is
    // counted: the unlocked members for the current level, the whole squad for the maximum.
    const auto count = [&] {
        return static_cast<float>(rule == Rule::CurrentLevel ? HowManyCharactersHaveRequiredTraits()
                                                             : GetMaxCharactersThatHaveRequiredTraits());
    };
    switch (PassiveType) {
        case PassiveTypeEnum::Global: return value;
        // The traits limit who is counted, not who benefits: every character receives the product.
        case PassiveTypeEnum::GlobalCumulative: return value * count();
        case PassiveTypeEnum::Trait:
        case PassiveTypeEnum::TraitCumulative:
            if (!c) break;
            if (!DoesCharacterHaveRequiredTraits(c)) return 0.0f;
            return PassiveType == PassiveTypeEnum::Trait ? value : value * count();
        case PassiveTypeEnum::Individual:
        case PassiveTypeEnum::IndividualCumulative:
            if (!c) break;
            if (c != static_cast<const Character*>(Owner)) return 0.0f;
            return PassiveType == PassiveTypeEnum::Individual ? value : value * count();
    }
    // Reached by the null-character breaks above and by a type value outside the enumeration.
    LogNotSetUp();
    return 0.0f;
}

// The lock flag is not consulted here: a locked passive answers with the value of its level too.
float PassiveAbility::GetValueForCurrentLevel(const Character* c) const {
    const PassiveAbilityData* level = LevelData(Level);
    return ValueByType(c, level ? level->Value : 0.0f, Rule::CurrentLevel);
}

// Also leaves a record of the level in `CurrentPassiveData`, cleared first so nothing from an
// earlier query survives. Only `Value` carries the scaling by type; chance, duration and health
// percent are copied as the level gives them.
float PassiveAbility::GetValueForCurrentLevelWithData(const Character* c) {
    const float value = GetValueForCurrentLevel(c);
    const PassiveAbilityData* level = LevelData(Level);
    CurrentPassiveData = {};
    CurrentPassiveData.Value = value;
    if (level) {
        CurrentPassiveData.Chance = level->Chance;
        CurrentPassiveData.Duration = level->Duration;
        CurrentPassiveData.HealthPercent = level->HealthPercent;
    }
    return value;
}

float PassiveAbility::GetValueAtMaxLevel(const Character* c) const {
    return ValueByType(c, Data.empty() ? 0.0f : Data.back().Value, Rule::MaxLevel);
}

// Compounds the levels from 0 to the current one and returns only the gain over `base`. With base
// 100 and levels of 0.1 and 0.2, level 1 gives 100 × 1.1 × 1.2 = 132, so 32 is returned.
float PassiveAbility::GetMultiplicativeValueForAllLevels(const Character* c, float base) const {
    switch (PassiveType) {
        case PassiveTypeEnum::Global:
        case PassiveTypeEnum::GlobalCumulative: break;
        case PassiveTypeEnum::Trait:
        case PassiveTypeEnum::TraitCumulative:
            if (!c || !DoesCharacterHaveRequiredTraits(c)) return 0.0f;
            break;
        case PassiveTypeEnum::Individual:
        case PassiveTypeEnum::IndividualCumulative:
            if (!c || c != static_cast<const Character*>(Owner)) return 0.0f;
            break;
        default: return 0.0f;
    }
    // Today's member count is applied to every level, including those gained when fewer members
    // had joined.
    const float count = IsCumulative(PassiveType) ? static_cast<float>(HowManyCharactersHaveRequiredTraits()) : 1.0f;
    float product = base;
    for (int32_t l = 0; l <= Level; ++l) {
        const PassiveAbilityData* level = LevelData(l);
        if (!level) break;
        product *= 1.0f + level->Value * count;
    }
    return product - base;
}

// Every group has to pass, but one shared flag is enough within a group: required 6 passes with 4
// and fails with 1.
bool PassiveAbility::DoesCharacterHaveRequiredTraits(const Character* c) const {
    if (PassiveType == PassiveTypeEnum::Global) return true;
    if (!c) return false;
    return GroupPasses(TraitOne, static_cast<int32_t>(c->TraitOne)) &&
           GroupPasses(TraitTwo, static_cast<int32_t>(c->TraitTwo)) &&
           GroupPasses(TraitThree, static_cast<int32_t>(c->TraitThree));
}

int32_t PassiveAbility::HowManyCharactersHaveRequiredTraits() const {
    if (PassiveType == PassiveTypeEnum::Global || !Owner || !Owner->Squad) return 0;
    const std::vector<PlayableChar*>& members = Owner->Squad->unlockedChars;
    int32_t count = 0;
    // The search covers only the entries before `it` and returns `it` when none matches, so a list
    // A, B, A counts 2.
    for (auto it = members.begin(); it != members.end(); ++it) {
        // each member counts once, however often it is listed
        if (*it && std::find(members.begin(), it, *it) == it && DoesCharacterHaveRequiredTraits(*it)) ++count;
    }
    return count;
}

int32_t PassiveAbility::GetMaxCharactersThatHaveRequiredTraits() const {
    if (PassiveType == PassiveTypeEnum::Global) return 0;
    return static_cast<int32_t>(GetCharactersThatHaveRequiredTraits().size());
}

std::vector<PlayableChar*> PassiveAbility::GetCharactersThatHaveRequiredTraits() const {
    std::vector<PlayableChar*> members;
    if (!Owner || !Owner->Squad) return members;
    for (PlayableChar* member : Owner->Squad->squad)
        if (member && DoesCharacterHaveRequiredTraits(member)) members.push_back(member);
    return members;
}

// Starts from the base health, so increases already added are not compounded again.
float IncreasedMaxHealthAbility::GetIncreasedMaxHealthValueForAllLevels(const Character* c) {
    return GetMultiplicativeValueForAllLevels(c, c ? c->BaseHealth : 0.0f);
}

PassiveAbilitiesManager* PassiveAbility::LeaderManager() const {
    if (!Owner) return nullptr;
    // The leader the squad was set up with stays its hub when another member takes the lead.
    const PassiveAbilitiesManager* own = Owner->PassiveAbilitiesManager;
    if (own && own->MainChar && own->MainChar->PassiveAbilitiesManager) return own->MainChar->PassiveAbilitiesManager;
    return Owner->Squad && Owner->Squad->Leader ? Owner->Squad->Leader->PassiveAbilitiesManager : nullptr;
}

// Raises the flag when the same character already has another taken passive. Characters match by
// object or by the ID of their base data. `Owner` can be dereferenced here because a hub is found
// only when there is one.
void PassiveAbility::NoteSecondPassive() const {
    const PassiveAbilitiesManager* hub = LeaderManager();
    if (!hub || !SquadsManager::Instance) return;
    const auto sameCharacter = [&](const PlayableChar* other) {
        if (!other) return false;
        if (other == Owner) return true;
        return other->CharBaseData && Owner->CharBaseData && other->CharBaseData->ID == Owner->CharBaseData->ID;
    };
    for (const PassiveAbility* taken : hub->unlockedPassives) {
        if (taken && taken != this && !taken->IsLocked && sameCharacter(taken->Owner)) {
            SquadsManager::Instance->SecondPassiveSelected = true;
            return;
        }
    }
}

// The first call only unlocks and keeps the level; later ones raise it. From a reset, three calls
// lead to levels 0, 1 and 2. No upper bound is checked, so ask `CanUpgrade` first.
void PassiveAbility::Upgrade() {
    if (IsLocked) {
        IsLocked = false;
        NoteSecondPassive();
    } else {
        ++Level;
    }
    if (PassiveAbilitiesManager* hub = LeaderManager()) hub->UpgradePassive(this);
}

// With three levels, level 1 can still rise (2 < 3) but level 2 can't. Negative levels are treated
// as 0 before the unsigned conversion.
bool PassiveAbility::CanUpgrade() const {
    return IsLocked || static_cast<size_t>(std::max(Level, 0)) + 1 < Data.size();
}

// The hub isn't told, so its lists and totals need their own reset.
void PassiveAbility::ResetObj() {
    IsLocked = true;
    Level = 0;
}

// Restores a given state directly. The level is stored before the hub is notified, and a locked
// state returns without notifying it.
void PassiveAbility::SetToState(bool locked, int32_t level) {
    IsLocked = locked;
    Level = level;
    if (locked) return;
    NoteSecondPassive();
    if (PassiveAbilitiesManager* hub = LeaderManager()) hub->UpgradePassive(this);
}

// With three entries, 7 becomes 2 and -1 becomes 0. The outer `max` keeps the upper bound at 0 for
// empty data, since `clamp` requires ordered bounds.
void PassiveAbility::SetAlwaysOnLevel(int32_t level) {
    const int32_t last = std::max(0, static_cast<int32_t>(Data.size()) - 1);
    Level = std::clamp(level, 0, last);
}

// A type without a case yields null, so callers must check. Owner and level data are not filled in
// here.
std::shared_ptr<PassiveAbility> MakePassiveAbility(PassiveAbilityType type) {
    using K = PassiveAbilityType;
    switch (type) {
        case K::ReducedDamageTaken: return std::make_shared<ReducedDamageAbility>();
        case K::HealthRegeneration: return std::make_shared<RegenerateHealthAbility>();
        case K::IncreasedGoldGained: return std::make_shared<IncreasedGoldAbility>();
        case K::IncreasedHealthDropPercentage: return std::make_shared<IncreasedHealthDropPercentageAbility>();
        case K::ReducedAttackCooldownTime: return std::make_shared<ReducedAttackCooldownTimeAbility>();
        case K::IncreasedHealthGainedFromPickup: return std::make_shared<IncreasedHealthGainedFromPickupAbility>();
        case K::ReducedDamageOnProjectiles: return std::make_shared<ReducedDamageOnProjectilesAbility>();
        case K::IncreasedDamage: return std::make_shared<IncreasedDamageAbility>();
        case K::IncreasedMaxHealth: return std::make_shared<IncreasedMaxHealthAbility>();
        case K::IncreasedXpGained: return std::make_shared<IncreasedXpAbility>();
        case K::ChanceToDodgeProjectiles: return std::make_shared<ChanceToDodgeProjectilesAbility>();
        case K::ChanceToIncreaseDamageAfterKill: return std::make_shared<ChanceToIncreaseDamageAfterKillAbility>();
        case K::IncreasedCriticalHitChance: return std::make_shared<IncreasedCriticalHitChanceAbility>();
        case K::IncreasedCriticalHitMultiplier: return std::make_shared<IncreasedCriticalHitMultiplierAbility>();
        case K::HealOnCriticalHit: return std::make_shared<HealOnCriticalHitAbility>();
        case K::IncreasedCritHitChanceWhenHealthGreaterThan: return std::make_shared<IncreasedCriticalHitChanceWhenHealthGreaterThanAbility>();
        case K::IncreasedCritHitChanceWhenHealthLessThan: return std::make_shared<IncreasedCriticalHitChanceWhenHealthLessThanAbility>();
        case K::IncreasedDamageWhenHealthGreaterThan: return std::make_shared<IncreasedDamageWhenHealthGreaterThanAbility>();
        case K::IncreasedDamageWhenHealthLessThan: return std::make_shared<IncreasedDamageWhenHealthLessThanAbility>();
        case K::IncreasedPickupRadius: return std::make_shared<IncreasedPickupRadiusAbility>();
        case K::ChanceOfInvincibilityWhenDamaged: return std::make_shared<ChanceOfInvincibilityWhenDamagedAbility>();
        case K::IncreasedDamageOnProjectilesWithArmorPierce: return std::make_shared<IncreasedDamageOnProjectilesWithArmorPierceAbility>();
        case K::ReducedAttackInterval: return std::make_shared<ReducedAttackIntervalAbility>();
        case K::IncreasedNonProjectileRange: return std::make_shared<IncreasedNonProjectileRangeAbility>();
        case K::IncreasedProjectileSpeed: return std::make_shared<IncreasedProjectileSpeedAbility>();
        case K::IncreasedProjectileDuration: return std::make_shared<IncreasedProjectileDurationAbility>();
    }
    return nullptr;
}
