/*
 * Adds up what passive abilities grant and stores the results as ready-made factors on each
 * character's own manager. The squad leader's manager is the hub: it holds the passives of the
 * whole squad, and after each change it puts its questions once per member and writes the answers
 * into that member's manager. An enemy's manager does the same for itself alone. Initialize must
 * come first, because it makes the copies that the hub's raw pointers refer to; FrameUpdate then
 * only runs timers. The later methods answer questions about damage, the best bonuses possible and
 * which passives to offer.
 */
#include "game/combat/PassiveAbilitiesManager.h"

#include <algorithm>
#include <cstddef>

#include "game/combat/EnemyBaseClass.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"

namespace {

// Sums below this count as no bonus at all.
constexpr float MinBonus = 0.001f;
// Before the second pick, the draft offers every passive until this many are taken.
constexpr size_t OpenOfferPicks = 6;

bool Contains(const std::vector<PassiveAbility*>& list, const PassiveAbility* passive) {
    return std::find(list.begin(), list.end(), passive) != list.end();
}

// Appends without clearing, so a caller starting afresh empties the list first, while a new squad
// member's passives join those already there. Each passive is set to its record's level before it
// can be asked anything.
void TakeInAlwaysOn(const Character& character, std::vector<PassiveAbility*>& into) {
    for (const auto& record : character.AlwaysOnPassiveAbilities) {
        if (!record.PassiveAbility) continue;
        record.PassiveAbility->SetAlwaysOnLevel(record.Level);
        into.push_back(record.PassiveAbility);
    }
}

// A health-conditional record takes effect: `offset` + the sum while the health is past its
// threshold, which the character measures again.
void Activate(CurrentPassiveData& record, float sum, float offset, Character& c, void (Character::*measure)()) {
    // Below the minimum the record stays as the caller left it. Damage records use an offset of 1,
    // so a sum of 0.25 becomes a factor of 1.25; critical chance records use 0 and store 0.25
    // itself. The value is stored before the character measures its health, so that step can
    // already use it.
    if (sum <= MinBonus) return;
    record.Value = offset + sum;
    record.IsActive = true;
    (c.*measure)();
}

}  // namespace

// Bonuses add up rather than multiply: answers of 0.1 and 0.15 give 0.25, which most callers turn
// into a factor of 1.25 or 0.75. A passive that is in both lists, or twice in one, counts each
// time.
template <class Question>
float PassiveAbilitiesManager::Sum(Question question) const {
    float sum = 0.0f;
    for (PassiveAbility* passive : unlockedPassives)
        if (passive) sum += question(*passive);
    for (PassiveAbility* passive : AlwaysOnPassives)
        if (passive) sum += question(*passive);
    return sum;
}

// ---- Set-up ----

void PassiveAbilitiesManager::Initialize(PlayableChar* owner, PlayableChar* leader) {
    Owner = owner;
    MainChar = leader;
    // The designer list is shared with every copy of the member's template: each member acts on
    // copies of its own.
    std::vector<std::shared_ptr<const PassiveAbility>> templates(Passives.begin(), Passives.end());
    // The character's base data, when it lists passives, replaces the designer list entirely
    // instead of adding to it.
    if (owner && owner->CharBaseData && !owner->CharBaseData->PassivesAbilities.empty())
        templates = owner->CharBaseData->PassivesAbilities;
    // `templates` shares ownership of the old entries, so clearing the list doesn't destroy what
    // is about to be cloned.
    Passives.clear();
    for (const auto& passive : templates) {
        if (!passive) continue;
        Passives.push_back(passive->Clone());
        Passives.back()->Owner = owner;
    }
}

// Sets up the hub. The leader's copies are made first, because the combined list takes raw
// pointers to them; the followers' passives must likewise be their final copies and outlive their
// place in that list.
void PassiveAbilitiesManager::Initialize(PlayableChar* leader, const std::vector<PassiveAbility*>& followersPassives) {
    bIsMainChar = true;
    Initialize(leader, leader);
    allPlayerPassives = followersPassives;
    for (const auto& passive : Passives) allPlayerPassives.push_back(passive.get());
    AlwaysOnPassives.clear();
    if (leader) TakeInAlwaysOn(*leader, AlwaysOnPassives);
    // The reset has to follow the list building, since it refills `availablePassives` from
    // `allPlayerPassives`. Bonuses come last because the reset puts the factors back to neutral.
    ResetObj();
    InitAllBonuses();
}

void PassiveAbilitiesManager::Initialize(EnemyBaseClass& enemy) {
    bIsMainChar = false;
    bIsEnemy = true;
    Enemy = &enemy;
    unlockedPassives.clear();
    for (const auto& passive : Passives) unlockedPassives.push_back(passive.get());
    AlwaysOnPassives.clear();
    TakeInAlwaysOn(enemy, AlwaysOnPassives);
    ResetObj();
    UpdatePassivePercentages(enemy);
    // UpdatePassivePercentages writes into the manager the enemy points to and does nothing
    // without one, so attack and defense are refreshed under the same condition.
    if (enemy.PassiveAbilitiesManager) {
        enemy.SetBonusAttack();
        enemy.SetDefense();
    }
}

// Puts each value back to "no bonus": 0 for amounts that are added, 1 for factors that are
// multiplied. The reduction fields start at 1 too, because they hold the share that remains, not
// the share taken off.
void PassiveAbilitiesManager::ResetObj() {
    RegenerateHealthActive = false;
    fTimeTillNextRegen = 0.0f;
    regenerativeHealthValue = 0.0f;
    // Also forgets how much health was already granted, so the next UpdateMaxHealthValue adds the
    // whole increase again.
    increasedMaxHealthValue = 0.0f;
    HealOnCriticalHitPercentage = 0.0f;
    IncreasedGoldMultiplierGlobal = IncreasedXPMultiplierGlobal = IncreasedHealthDropGlobal = 1.0f;
    IncreasedHealthGainedFromPickupMultiplier = IncreasedPickupRadiusMultiplier = 1.0f;
    IncreasedDamageOnProjectilesWithArmorPierceMultiplier = 1.0f;
    IncreasedProjectileDurationMultiplier = IncreasedProjectileSpeedMultiplier = IncreasedNonProjectileRangeMultiplier = 1.0f;
    ReducedAttackCooldownPercentage = ReducedDamageOnProjectilesPercentage = ReducedAttackIntervalPercentage = 1.0f;
    for (CurrentPassiveData* record :
         {&IncreasedDamageWhenHealthGreaterThanData, &IncreasedDamageWhenHealthLessThanData,
          &IncreasedCriticalHitChanceWhenHealthGreaterThanData, &IncreasedCriticalHitChanceWhenHealthLessThanData,
          &ChanceToIncreaseDamageAfterKillData, &ChanceToDodgeProjectilesData, &ChanceOfInvincibilityWhenDamagedData})
        *record = CurrentPassiveData{};
    unlockedPassives.clear();
    availablePassives.clear();
    // Every passive of the squad is reset and on offer again. `AlwaysOnPassives` is left alone,
    // because those aren't picked during play. Only the hub has entries in `allPlayerPassives`, so
    // for other managers the loop does nothing.
    for (PassiveAbility* passive : allPlayerPassives) {
        if (!passive) continue;
        passive->ResetObj();
        availablePassives.push_back(passive);
    }
}

// ---- Changes ----

void PassiveAbilitiesManager::UpgradePassive(PassiveAbility* passive) {
    // Records a pick and passes its effect on to the squad; the passive's level isn't changed
    // here. The first pick makes the passive count, while a later one drops it from the available
    // list once it can't go higher. GetAvailablePassives tests CanUpgrade again, so a passive that
    // is full after its first pick isn't offered either.
    if (!bIsMainChar || !passive) return;
    if (!Contains(unlockedPassives, passive)) {
        unlockedPassives.push_back(passive);
    } else if (!passive->CanUpgrade()) {
        availablePassives.erase(std::remove(availablePassives.begin(), availablePassives.end(), passive),
                                availablePassives.end());
    }
    UpdateAllBonuses();
}

// Meant to be called once per member, since the always-on passives are appended without a check
// and a second call would count them twice. The whole squad is updated, because the newcomer's
// passives are put to every member.
void PassiveAbilitiesManager::UnlockNewSquadCharacter(PlayableChar* member) {
    if (!member) return;
    TakeInAlwaysOn(*member, AlwaysOnPassives);
    UpdateAllBonuses();
    // A member joins before its object is switched on, so the pass above skipped it; it starts
    // with the squad's bonuses all the same.
    if (bIsMainChar && !member->IsActive()) UpdateMemberBonuses(*member);
}

void PassiveAbilitiesManager::RemoveSquadCharacter(const PlayableChar& member) {
    // Refused for the hub's own manager, whose passives belong to the leader.
    if (!bIsMainChar || !member.PassiveAbilitiesManager || member.PassiveAbilitiesManager == this) return;
    // The hub's lists hold raw pointers to copies that the member's manager owns, so they must be
    // taken out before that manager goes away. Factors already stored on the others stay until the
    // next update.
    const auto& gone = member.PassiveAbilitiesManager->Passives;
    const auto isGone = [&](const PassiveAbility* p) {
        return std::any_of(gone.begin(), gone.end(), [&](const auto& own) { return own.get() == p; });
    };
    for (std::vector<PassiveAbility*>* list : {&allPlayerPassives, &availablePassives, &unlockedPassives})
        std::erase_if(*list, isGone);
}

// Starts the bonus time, or restarts it: with a duration of 5 s and 2 s left, another call brings
// it back to 5, not 7. The flag is set before the attack is worked out again, so the bonus can
// count in it.
void PassiveAbilitiesManager::EnableIncreasedDamageAfterKill(Character& owner) {
    ChanceToIncreaseDamageAfterKillData.IsActive = true;
    ChanceToIncreaseDamageAfterKillData.TimeRemaining = ChanceToIncreaseDamageAfterKillData.Duration;
    owner.SetBonusAttack();
}

void PassiveAbilitiesManager::FrameUpdate(float inDt) {
    dt = inDt;
    // Timers stand still while the game is paused, so neither healing nor a temporary bonus runs
    // on.
    if (GameManager::Paused()) return;
    if (RegenerateHealthActive) {
        // The timer is 0 after a reset, so the first heal comes on the first running frame and the
        // next ones after a full period each. Time past zero isn't carried over to the next
        // period.
        fTimeTillNextRegen -= dt;
        if (fTimeTillNextRegen <= 0.0f) {
            if (bIsEnemy) {
                if (Enemy) Enemy->GiveHealth(regenerativeHealthValue);
            } else if (Owner && !(MainChar && MainChar->IsDead())) {
                Owner->GiveHealth(regenerativeHealthValue);
            }
            fTimeTillNextRegen = regenerateHealthFrequency;
        }
    }
    // The two temporary effects below are run for squad members only.
    if (bIsEnemy) return;
    CurrentPassiveData& afterKill = ChanceToIncreaseDamageAfterKillData;
    if (afterKill.IsActive) {
        afterKill.TimeRemaining -= dt;
        if (afterKill.TimeRemaining <= 0.0f) {
            // The flag goes down first, so that the attack worked out on the next line no longer
            // has the bonus marked as active.
            afterKill.IsActive = false;
            if (Owner) Owner->SetBonusAttack();
        }
    }
    CurrentPassiveData& invincibility = ChanceOfInvincibilityWhenDamagedData;
    if (invincibility.IsActive) {
        invincibility.TimeRemaining -= dt;
        if (invincibility.TimeRemaining <= 0.0f) invincibility.IsActive = false;
    }
}

// ---- Bonuses ----

float PassiveAbilitiesManager::GetInitialIncreasedMaxHealthValue(const Character& c) const {
    return Sum([&](PassiveAbility& p) { return p.GetIncreasedMaxHealthValueForAllLevels(&c); });
}

// The sum comes from this manager, but the amount already granted is kept on the member's own, so
// only the difference is added. With 50 granted and a new sum of 80, the member gains 30; a sum
// that is equal or lower changes nothing, so health is never taken away here.
void PassiveAbilitiesManager::UpdateMaxHealthValue(PlayableChar& member) {
    PassiveAbilitiesManager* own = member.PassiveAbilitiesManager;
    if (!own) return;
    const float increase = GetInitialIncreasedMaxHealthValue(member);
    if (increase <= own->increasedMaxHealthValue) return;
    member.AddToBaseHealth(increase - own->increasedMaxHealthValue);
    own->increasedMaxHealthValue = increase;
}

void PassiveAbilitiesManager::UpdateMemberBonuses(PlayableChar& member) {
    if (!member.PassiveAbilitiesManager) return;
    // Health comes before the percentages, because the regeneration amount is asked for with the
    // member's maximum health.
    UpdateMaxHealthValue(member);
    UpdatePassivePercentages(member);
    member.SetBonusAttack();
    member.SetDefense();
    member.SetCritHitData();
}

// Reaches everyone in `squad`, switched on or not, so members who join later already have their
// starting values. UpdateAllBonuses below covers only unlocked members who are active.
void PassiveAbilitiesManager::InitAllBonuses() {
    if (!bIsMainChar || !Owner || !Owner->Squad) return;
    for (PlayableChar* member : Owner->Squad->squad)
        if (member) UpdateMemberBonuses(*member);
}

void PassiveAbilitiesManager::UpdateAllBonuses() {
    if (!bIsMainChar || !Owner || !Owner->Squad) return;
    for (PlayableChar* member : Owner->Squad->unlockedChars)
        if (member && member->IsActive()) UpdateMemberBonuses(*member);
}

// Sums like Sum, but also writes the health threshold into `record` as it goes. Always-on passives
// are asked after the unlocked ones, so theirs wins: if an unlocked passive answers with a
// threshold of 80 and an always-on one with 50, both bonuses count and 50 applies.
template <class Question>
float PassiveAbilitiesManager::SumWithThreshold(CurrentPassiveData& record, Question question) const {
    // The last passive that answers gives the threshold.
    return Sum([&](PassiveAbility& p) {
        const float v = question(p);
        if (v > MinBonus) record.HealthPercent = p.CurrentPassiveData.HealthPercent;
        return v;
    });
}

// Two managers take part: this one is asked, and `t`, the character's own, stores the answers. For
// a follower they differ, since the leader's hub does the asking; for the leader or an enemy they
// are normally the same.
void PassiveAbilitiesManager::UpdatePassivePercentages(Character& c) {
    if (!c.PassiveAbilitiesManager) return;
    if (!c.IsEnemy) UpdateMemberPercentages(c);
    PassiveAbilitiesManager& t = *c.PassiveAbilitiesManager;
    const Character* const who = &c;

    const auto* member = dynamic_cast<const PlayableChar*>(&c);
    // Regeneration is worked out from the maximum health for a squad member and from the base
    // health for anyone else.
    const float health = member ? member->MaxHealth : c.BaseHealth;
    t.regenerativeHealthValue = Sum([&](PassiveAbility& p) { return p.GetRegeneratedHealthValue(who, health); });
    // This only ever switches regeneration on; ResetObj is what switches it off.
    if (t.regenerativeHealthValue > MinBonus) t.RegenerateHealthActive = true;

    // Health-conditional damage: a factor of 1 + the sum while the health is past the threshold.
    CurrentPassiveData& above = t.IncreasedDamageWhenHealthGreaterThanData;
    // Cleared before the sum, so the old factor doesn't remain when no passive answers any more.
    above.Value = 0.0f;
    const float aboveSum = SumWithThreshold(
        above, [&](PassiveAbility& p) { return p.GetIncreasedDamageWhenHealthGreaterThanPercentage(who); });
    Activate(above, aboveSum, 1.0f, c, &Character::UpdateIncreasedDamageWhenHealthGreaterThanValue);
    CurrentPassiveData& below = t.IncreasedDamageWhenHealthLessThanData;
    below.Value = 0.0f;
    const float belowSum =
        SumWithThreshold(below, [&](PassiveAbility& p) { return p.GetIncreasedDamageWhenHealthLessThanPercentage(who); });
    Activate(below, belowSum, 1.0f, c, &Character::UpdateIncreasedDamageWhenHealthLessThanThanValue);

    CurrentPassiveData& afterKill = t.ChanceToIncreaseDamageAfterKillData;
    // The chance is built up by adding inside the question below, so it has to start from 0 each
    // time; otherwise a chance of 0.1 would read 0.2 after a second update. The duration isn't
    // added up: the last passive that answers sets it.
    afterKill.Chance = 0.0f;
    const float increase = Sum([&](PassiveAbility& p) {
        const float v = p.GetChanceToIncreaseDamageAfterKillAbilityPercentage(who);
        if (v > MinBonus) {
            afterKill.Chance += p.CurrentPassiveData.Chance;
            afterKill.Duration = p.CurrentPassiveData.Duration;
        }
        return v;
    });
    if (increase > MinBonus) {
        afterKill.IsUnlocked = true;
        afterKill.Value = increase;
    }
}

// The part that applies to squad members only. The caller has already made sure that the character
// has a manager, which is used here without another test.
void PassiveAbilitiesManager::UpdateMemberPercentages(Character& c) {
    PassiveAbilitiesManager& t = *c.PassiveAbilitiesManager;
    auto* member = dynamic_cast<PlayableChar*>(&c);
    const Character* const who = &c;
    // Gold, experience and health drops are kept on the hub itself and not on each member. These
    // questions take no character, so repeating them for every member gives the same result.
    if (bIsMainChar) {
        IncreasedGoldMultiplierGlobal = 1.0f + Sum([](PassiveAbility& p) { return p.GetIncreasedGoldValue(); });
        IncreasedXPMultiplierGlobal = 1.0f + Sum([](PassiveAbility& p) { return p.GetIncreasedXpValue(); });
        IncreasedHealthDropGlobal = 1.0f + Sum([](PassiveAbility& p) { return p.GetIncreaseHealthDropPercentage(); });
    }
    t.IncreasedHealthGainedFromPickupMultiplier =
        1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedHealthGainedFromPickupPercentage(who); });

    const float dodge = Sum([&](PassiveAbility& p) { return p.GetChanceToDodgeProjectilesPercentage(who); });
    if (dodge > MinBonus) {
        t.ChanceToDodgeProjectilesData.Value = dodge;
        t.ChanceToDodgeProjectilesData.IsUnlocked = true;
    }

    t.IncreasedPickupRadiusMultiplier = 1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedPickupRadiusMultiplier(who); });
    // Only a real increase makes the member work out its pickup radius again.
    if (t.IncreasedPickupRadiusMultiplier > 1.0f && member) member->UpdatePickupRadiusMultiplier();

    CurrentPassiveData& invincibility = t.ChanceOfInvincibilityWhenDamagedData;
    invincibility.Chance = 0.0f;
    const float invincible = Sum([&](PassiveAbility& p) {
        const float v = p.GetChanceOfInvincibilityWhenDamagedPercentage(who);
        // Chances add up but durations don't: two passives with 0.1 for 2 s and 0.05 for 3 s give
        // a chance of 0.15, with the duration of whichever was asked last.
        if (v > MinBonus) invincibility.Duration = p.CurrentPassiveData.Duration;
        return v;
    });
    if (invincible > MinBonus) {
        invincibility.IsUnlocked = true;
        invincibility.Chance = invincible;
    }

    t.IncreasedDamageOnProjectilesWithArmorPierceMultiplier =
        1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedDamageOnProjectilesWithArmorPiercePercentage(who); });
    // Stored as the share that remains, so it can be multiplied directly: reductions of 0.2 and
    // 0.1 leave 0.7 of the interval. The cooldown and projectile damage reductions below work the
    // same way.
    t.ReducedAttackIntervalPercentage = 1.0f - Sum([&](PassiveAbility& p) { return p.GetReducedAttackIntervalPercentage(who); });
    t.IncreasedProjectileDurationMultiplier =
        1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedProjectileDurationMultiplier(who); });
    // OrdnanceManager::GetRange reads this factor, so it is stored before the weapons refresh
    // their ranges. The speed factor gets its own refresh below, which then sees both new values.
    if (t.IncreasedProjectileDurationMultiplier >= 1.0f + MinBonus && member) member->UpdateAllWeaponProjectileRanges();
    t.IncreasedProjectileSpeedMultiplier = 1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedProjectileSpeedMultiplier(who); });
    if (t.IncreasedProjectileSpeedMultiplier >= 1.0f + MinBonus && member) member->UpdateAllWeaponProjectileRanges();
    t.IncreasedNonProjectileRangeMultiplier =
        1.0f + Sum([&](PassiveAbility& p) { return p.GetIncreasedNonProjectileRangeMultiplier(who); });
    t.ReducedAttackCooldownPercentage = 1.0f - Sum([&](PassiveAbility& p) { return p.GetReducedAttackCooldownTimePercentage(who); });
    t.ReducedDamageOnProjectilesPercentage =
        1.0f - Sum([&](PassiveAbility& p) { return p.GetReducedDamageOnProjectilesPercentage(who); });
    t.HealOnCriticalHitPercentage = Sum([&](PassiveAbility& p) { return p.GetHealOnCriticalHitValue(who); });

    // Health-conditional critical chance: the sum while the health is past the threshold.
    CurrentPassiveData& above = t.IncreasedCriticalHitChanceWhenHealthGreaterThanData;
    above.Value = 0.0f;
    const float aboveSum = SumWithThreshold(
        above, [&](PassiveAbility& p) { return p.GetIncreasedCriticalHitChanceWhenHealthGreaterThanPercentage(who); });
    // Offset 0, because a critical chance is added to another chance and isn't a factor.
    Activate(above, aboveSum, 0.0f, c, &Character::UpdateIncreasedCriticalHitChanceWhenHealthGreaterThanValue);
    CurrentPassiveData& below = t.IncreasedCriticalHitChanceWhenHealthLessThanData;
    below.Value = 0.0f;
    const float belowSum = SumWithThreshold(
        below, [&](PassiveAbility& p) { return p.GetIncreasedCriticalHitChanceWhenHealthLessThanPercentage(who); });
    Activate(below, belowSum, 0.0f, c, &Character::UpdateIncreasedCriticalHitChanceWhenHealthLessThanValue);
}

// ---- Questions ----

float PassiveAbilitiesManager::GetIncreasedDamagePercent(const Character& owner) const {
    // These four return the bare sum, 0 when no passive answers, and it is left to the caller to
    // turn it into a factor. They ask only this manager's lists, so for squad passives the hub is
    // the one to ask.
    return Sum([&](PassiveAbility& p) { return p.GetIncreasedDamagePercent(&owner); });
}

float PassiveAbilitiesManager::GetReducedDamagePercent(const Character& owner) const {
    return Sum([&](PassiveAbility& p) { return p.GetDamageReductionPercent(&owner); });
}

float PassiveAbilitiesManager::GetIncreasedCriticalHitChancePercent(const Character& owner) const {
    return Sum([&](PassiveAbility& p) { return p.GetIncreaseCriticalHitChancePercentage(&owner); });
}

float PassiveAbilitiesManager::GetIncreasedCriticalHitMultiplier(const Character& owner) const {
    return Sum([&](PassiveAbility& p) { return p.GetIncreasedCriticalHitMultiplier(&owner); });
}

// Leads any member's manager to the leader's, which holds the squad's lists. A manager without a
// leader, such as an enemy's, answers for itself.
const PassiveAbilitiesManager& PassiveAbilitiesManager::Hub() const {
    const PassiveAbilitiesManager* hub = MainChar ? MainChar->PassiveAbilitiesManager : nullptr;
    return hub ? *hub : *this;
}

// Asks for the best a passive could reach, whether it has been taken or not, so the result doesn't
// depend on the picks made so far. That lets pools be sized before play begins.
template <class MaxLevel, class AlwaysOn>
float PassiveAbilitiesManager::SumMaxPotential(MaxLevel maxLevel, AlwaysOn alwaysOn) const {
    // The squad's passives at their best, plus the always-on passives of every member's manager
    // (only the leader's holds any, so each counts once).
    const PassiveAbilitiesManager& hub = Hub();
    float sum = 0.0f;
    for (PassiveAbility* passive : hub.allPlayerPassives)
        if (passive) sum += maxLevel(*passive);
    const std::vector<PlayableChar*>* members = hub.Owner && hub.Owner->Squad ? &hub.Owner->Squad->squad : nullptr;
    // Without a squad to walk, the hub's own always-on passives are all there is.
    if (!members) {
        for (PassiveAbility* passive : hub.AlwaysOnPassives)
            if (passive) sum += alwaysOn(*passive);
        return sum;
    }
    for (const PlayableChar* member : *members) {
        if (!member || !member->PassiveAbilitiesManager) continue;
        for (PassiveAbility* passive : member->PassiveAbilitiesManager->AlwaysOnPassives)
            if (passive) sum += alwaysOn(*passive);
    }
    return sum;
}

// Gives the smallest share of the cooldown that could ever remain. With best reductions of 0.2 and
// 0.1 from the squad's passives and 0.1 from an always-on one, the result is 0.6, so
// OrdnanceManager sizes a weapon with a 2 s cooldown as if it had 1.2 s.
float PassiveAbilitiesManager::GetMaxPotentialAttackCooldownBonus(const Character* c) const {
    // Always-on passives never change level: their current answer is their best.
    return 1.0f - SumMaxPotential([&](PassiveAbility& p) { return p.GetMaxPotentialAttackCooldownBonus(c); },
                                  [&](PassiveAbility& p) { return p.GetReducedAttackCooldownTimePercentage(c); });
}

float PassiveAbilitiesManager::GetMaxPotentialAttackIntervalBonus(const Character* c) const {
    const auto question = [&](PassiveAbility& p) { return p.GetMaxPotentialAttackIntervalBonus(c); };
    return 1.0f - SumMaxPotential(question, question);
}

// Adds to 1 where the two above subtract, because a longer flight keeps more rounds alive at once,
// just as a shorter pause does.
float PassiveAbilitiesManager::GetMaxPotentialProjectileDurationBonus(const Character* c) const {
    const auto question = [&](PassiveAbility& p) { return p.GetMaxPotentialProjectileDurationBonus(c); };
    return 1.0f + SumMaxPotential(question, question);
}

// The forms without an argument ask for the owner. With no owner they return 1, which leaves the
// caller's timing as it is.
float PassiveAbilitiesManager::GetMaxPotentialAttackCooldownBonus() const {
    return Owner ? GetMaxPotentialAttackCooldownBonus(Owner) : 1.0f;
}

float PassiveAbilitiesManager::GetMaxPotentialAttackIntervalBonus() const {
    return Owner ? GetMaxPotentialAttackIntervalBonus(Owner) : 1.0f;
}

float PassiveAbilitiesManager::GetMaxPotentialProjectileDurationBonus() const {
    return Owner ? GetMaxPotentialProjectileDurationBonus(Owner) : 1.0f;
}

// Builds the list for the next pick in one of two ways. Until the second pick is marked as made,
// and with fewer than six passives taken, nearly everything is open; after that the squad mostly
// raises what it already has.
std::vector<PassiveAbility*> PassiveAbilitiesManager::GetAvailablePassives() const {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const bool secondTaken = squads && squads->SecondPassiveSelected;
    std::vector<PassiveAbility*> offer;
    if (!secondTaken && unlockedPassives.size() < OpenOfferPicks) {
        offer = availablePassives;
        const GameManager* game = GameManager::Instance.Get();
        // Without a game manager the stricter rule applies, and passives of inactive members are
        // held back.
        if (!game || game->PassivesRequireCharacterUnlocked) {
            // A member not yet in the squad has nothing to offer.
            std::erase_if(offer, [](const PassiveAbility* p) { return p && p->Owner && !p->Owner->IsActive(); });
        }
    } else {
        // Taken passives may be raised, and members taking part with none taken may take a first.
        offer = unlockedPassives;
        const SquadController* squad = Owner ? Owner->Squad : nullptr;
        // The conditional expression yields a copy of the member list that lives as long as the
        // loop, and an empty one when there is no squad.
        for (const PlayableChar* member : squad ? squad->unlockedChars : std::vector<PlayableChar*>{}) {
            if (!member || !member->PassiveAbilitiesManager) continue;
            const auto& own = member->PassiveAbilitiesManager->Passives;
            const bool hasOne =
                std::any_of(own.begin(), own.end(), [&](const auto& p) { return Contains(unlockedPassives, p.get()); });
            // A member with a taken passive is already represented through `unlockedPassives`.
            // Skipping it keeps that passive from being offered twice and its untaken ones from
            // being offered at all.
            if (hasOne) continue;
            for (const auto& passive : own) offer.push_back(passive.get());
        }
    }
    // Applies to both ways of building the list. A passive can still be in `availablePassives` or
    // `unlockedPassives` after reaching its top level, so this is where full ones drop out.
    std::erase_if(offer, [](const PassiveAbility* p) { return !p || !p->CanUpgrade(); });
    return offer;
}

std::vector<AbilityData> PassiveAbilitiesManager::GetUnlockedPassiveAbilityData() const {
    std::vector<AbilityData> records;
    records.reserve(unlockedPassives.size());
    for (const PassiveAbility* passive : unlockedPassives) {
        if (!passive) continue;
        AbilityData record;
        record.Level = passive->Level;
        record.Ability = passive;
        // With an empty table the record keeps its default name and sprite; the test also keeps
        // `size() - 1` below from wrapping around. With 5 entries, level 7 shows entry 4 and a
        // negative level shows entry 0, while `Level` itself is passed on unchanged.
        if (!passive->Data.empty()) {
            // a level past the designer's table shows its last level
            const size_t level = std::min(static_cast<size_t>(std::max(passive->Level, 0)), passive->Data.size() - 1);
            record.Name = passive->Data[level].DisplayName;
            record.Sprite = passive->Data[level].Sprite;
        }
        records.push_back(std::move(record));
    }
    return records;
}
