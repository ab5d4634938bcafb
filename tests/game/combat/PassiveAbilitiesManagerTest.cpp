/*
 * Checks how passives change the figures that combat reads, for a squad and for a single enemy. A
 * test describes members by their passives, creates the squad, then takes or raises passives and
 * reads the results from the members and their managers. The leader's manager, reached as Hub(),
 * gathers the squad's passives, applies picks and decides what is on offer, while followers'
 * managers answer questions about their own member. Order matters throughout: definitions are
 * fixed before Create, and base figures changed afterwards need the bonuses to be worked out
 * again.
 */
#include "game/combat/PassiveAbilitiesManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/combat/EnemyBaseClass.h"
#include "tests/game/combat/PassiveSquad.h"

namespace {

using Type = PassiveAbility::PassiveTypeEnum;
using Kind = PassiveAbilityType;
using Mode = GameManager::GameMode;
// Must equal the number of rows in KindTable. With fewer rows the array would be filled up with
// empty observations, and calling one throws.
constexpr size_t KindCount = 26;

class PassiveAbilitiesManagerTest : public PassiveSquad {};
// A fixture of its own for the parameterised test, so that the plain tests do not carry a row
// index they have no use for.
class KindCases : public PassiveSquad, public ::testing::WithParamInterface<size_t> {};

// What the combat rules read for each kind, observed on the leader.
using Observation = std::function<float(const PlayableChar&)>;
// Serves the table's lambdas, which stand outside the fixtures. Inside a test, Own with two
// indices is a different function: it gives one passive of one member.
const PassiveAbilitiesManager& Own(const PlayableChar& m) { return *m.PassiveAbilitiesManager; }

// The change is the reading after the upgrade minus the one before, so reductions are negative. It
// is not the figure's final value.
struct KindCase {
    Kind kind;
    Observation observe;
    float change;  // after taking the kind's passive at 0.1 (threshold 50 %, chance 0.5, 3 s)
};

// Rows stand in the order of the enum's values, because the test uses its parameter both as row
// index and as kind. A new kind needs a row at its own position and a higher KindCount.
const std::array<KindCase, KindCount>& KindTable() {
    // Most changes are the level's 0.1 itself, but some readings scale it: 0.1 of 100 health gives
    // 10, 0.1 of a base attack of 10 gives 1, and a threshold of 0.5 is read as 50. The two damage
    // records hold a whole factor, so they go from 0 to 1.1.
    static const std::array<KindCase, KindCount> table{{
        {Kind::ReducedDamageTaken, [](const PlayableChar& m) { return m.TotalDefense; }, 0.1f},
        {Kind::HealthRegeneration, [](const PlayableChar& m) { return Own(m).regenerativeHealthValue; }, 10.0f},
        {Kind::IncreasedGoldGained, [](const PlayableChar& m) { return Own(m).IncreasedGoldMultiplierGlobal; }, 0.1f},
        {Kind::IncreasedHealthDropPercentage, [](const PlayableChar& m) { return Own(m).IncreasedHealthDropGlobal; }, 0.1f},
        {Kind::ReducedAttackCooldownTime, [](const PlayableChar& m) { return Own(m).ReducedAttackCooldownPercentage; }, -0.1f},
        {Kind::IncreasedHealthGainedFromPickup,
         [](const PlayableChar& m) { return Own(m).IncreasedHealthGainedFromPickupMultiplier; }, 0.1f},
        {Kind::ReducedDamageOnProjectiles, [](const PlayableChar& m) { return Own(m).ReducedDamageOnProjectilesPercentage; }, -0.1f},
        {Kind::IncreasedDamage, [](const PlayableChar& m) { return m.TotalAttack; }, 1.0f},
        {Kind::IncreasedMaxHealth, [](const PlayableChar& m) { return m.MaxHealth; }, 10.0f},
        {Kind::IncreasedXpGained, [](const PlayableChar& m) { return Own(m).IncreasedXPMultiplierGlobal; }, 0.1f},
        {Kind::ChanceToDodgeProjectiles, [](const PlayableChar& m) { return Own(m).ChanceToDodgeProjectilesData.Value; }, 0.1f},
        {Kind::ChanceToIncreaseDamageAfterKill,
         [](const PlayableChar& m) { return Own(m).ChanceToIncreaseDamageAfterKillData.Value; }, 0.1f},
        {Kind::IncreasedCriticalHitChance, [](const PlayableChar& m) { return m.CritHitChance; }, 0.1f},
        {Kind::IncreasedCriticalHitMultiplier, [](const PlayableChar& m) { return m.CritHitMultiplier; }, 0.1f},
        {Kind::HealOnCriticalHit, [](const PlayableChar& m) { return Own(m).HealOnCriticalHitPercentage; }, 0.1f},
        {Kind::IncreasedCritHitChanceWhenHealthGreaterThan,
         [](const PlayableChar& m) { return m.IncreasedCriticalHitChanceWhenHealthGreaterThanValue; }, 50.0f},
        {Kind::IncreasedCritHitChanceWhenHealthLessThan,
         [](const PlayableChar& m) { return m.IncreasedCriticalHitChanceWhenHealthLessThanValue; }, 50.0f},
        {Kind::IncreasedDamageWhenHealthGreaterThan,
         [](const PlayableChar& m) { return Own(m).IncreasedDamageWhenHealthGreaterThanData.Value; }, 1.1f},
        {Kind::IncreasedDamageWhenHealthLessThan,
         [](const PlayableChar& m) { return Own(m).IncreasedDamageWhenHealthLessThanData.Value; }, 1.1f},
        {Kind::IncreasedPickupRadius, [](const PlayableChar& m) { return m.PickupRadius; }, 0.015f},
        {Kind::ChanceOfInvincibilityWhenDamaged,
         [](const PlayableChar& m) { return Own(m).ChanceOfInvincibilityWhenDamagedData.Chance; }, 0.1f},
        {Kind::IncreasedDamageOnProjectilesWithArmorPierce,
         [](const PlayableChar& m) { return Own(m).IncreasedDamageOnProjectilesWithArmorPierceMultiplier; }, 0.1f},
        {Kind::ReducedAttackInterval, [](const PlayableChar& m) { return Own(m).ReducedAttackIntervalPercentage; }, -0.1f},
        {Kind::IncreasedNonProjectileRange, [](const PlayableChar& m) { return Own(m).IncreasedNonProjectileRangeMultiplier; }, 0.1f},
        {Kind::IncreasedProjectileSpeed, [](const PlayableChar& m) { return Own(m).IncreasedProjectileSpeedMultiplier; }, 0.1f},
        {Kind::IncreasedProjectileDuration, [](const PlayableChar& m) { return Own(m).IncreasedProjectileDurationMultiplier; }, 0.1f},
    }};
    return table;
}

TEST_P(KindCases, TakingTheKindChangesOnlyWhatItsRuleReads) {
    const size_t k = GetParam();
    const KindCase& c = KindTable()[k];
    // Catches a row out of order before its expectations are tested against the wrong kind.
    ASSERT_EQ(static_cast<size_t>(c.kind), k);
    // The arguments of Levels after the values are chance, duration and health threshold. Every
    // kind gets all of them, so one definition fits the whole table.
    AddMember({Passive(c.kind, Levels({0.1f}, 0.5f, 3.0f, 0.5f))});
    Create(Mode::Game);
    PlayableChar& leader = M(0);
    // With a base attack of 10, a damage bonus of 0.1 shows as 1. The bonuses are worked out again
    // before the first reading, or the new base would appear as an effect of the upgrade.
    leader.BaseAttack = 10.0f;
    Hub().UpdateAllBonuses();
    std::array<float, KindCount> before{};
    // All the figures are read, not just the one for this kind, so that a passive which also
    // disturbs another one is caught.
    for (size_t i = 0; i < KindCount; ++i) before[i] = KindTable()[i].observe(leader);

    // The first upgrade of an untaken passive takes it at its first level.
    Own(0, 0).Upgrade();
    for (size_t i = 0; i < KindCount; ++i) {
        // The change is added in row k alone; each other observation has to stay where it was.
        const float expected = before[i] + (i == k ? c.change : 0.0f);
        EXPECT_NEAR(KindTable()[i].observe(leader), expected, 1e-5f) << "observation " << i;
    }
}

// Range leaves out its end, so the cases run from 0 to 25, one for each row.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindCases, ::testing::Range<size_t>(0, KindCount));

TEST_F(PassiveAbilitiesManagerTest, TheConditionalRecordsTakeTheirDataAndTheLaterPassiveSetsTheThreshold) {
    // Each conditional kind comes twice with different data, to tell apart what is added up and
    // what the later passive replaces.
    AddMember({Passive(Kind::IncreasedDamageWhenHealthLessThan, Levels({0.1f}, 0.0f, 0.0f, 0.3f)),
               Passive(Kind::IncreasedDamageWhenHealthLessThan, Levels({0.2f}, 0.0f, 0.0f, 0.6f)),
               Passive(Kind::ChanceToIncreaseDamageAfterKill, Levels({0.1f}, 0.25f, 2.0f)),
               Passive(Kind::ChanceToIncreaseDamageAfterKill, Levels({0.3f}, 0.5f, 4.0f))},
              // Acts with its own chance and duration although nothing was taken.
              {AlwaysOn(Passive(Kind::ChanceOfInvincibilityWhenDamaged, Levels({0.05f, 0.15f}, 0.0f, 1.5f)), 9)});
    Create(Mode::Game);
    const PassiveAbilitiesManager& hub = Hub();
    EXPECT_TRUE(hub.ChanceOfInvincibilityWhenDamagedData.IsUnlocked);
    EXPECT_FLOAT_EQ(hub.ChanceOfInvincibilityWhenDamagedData.Chance, 0.15f);  // its level capped at the last
    EXPECT_FLOAT_EQ(hub.ChanceOfInvincibilityWhenDamagedData.Duration, 1.5f);
    // Nothing has been taken yet, so this record must still be off. Only the always-on passive
    // acts at creation.
    EXPECT_FALSE(hub.IncreasedDamageWhenHealthLessThanData.IsActive);

    // Taken in the order of the definition. That order decides the result, as the second passive
    // of each pair overwrites the first one's threshold.
    for (size_t p = 0; p < 4; ++p) Own(0, p).Upgrade();
    const CurrentPassiveData& below = hub.IncreasedDamageWhenHealthLessThanData;
    EXPECT_TRUE(below.IsActive);
    // The factor starts at 1 and both values are added to it: 1 + 0.1 + 0.2, not 1.1 * 1.2.
    EXPECT_FLOAT_EQ(below.Value, 1.3f);
    // The later 0.6 replaces 0.3, and the member keeps the same threshold as 60 percent.
    EXPECT_FLOAT_EQ(below.HealthPercent, 0.6f);
    EXPECT_FLOAT_EQ(M(0).IncreasedDamageWhenHealthLessThanValue, 60.0f);
    const CurrentPassiveData& afterKill = hub.ChanceToIncreaseDamageAfterKillData;
    EXPECT_TRUE(afterKill.IsUnlocked);
    EXPECT_FLOAT_EQ(afterKill.Value, 0.4f);
    EXPECT_FLOAT_EQ(afterKill.Chance, 0.75f);  // chances add up
    // Durations do not add up as the chances do: the later passive's 4 seconds stand, not 6.
    EXPECT_FLOAT_EQ(afterKill.Duration, 4.0f);
}

TEST_F(PassiveAbilitiesManagerTest, AnAlwaysOnMaximumHealthPassiveIsAppliedOnceAndKeptThroughAJoin) {
    // Carried by the leader alone, yet it raises the maximum of both members.
    AddMember({}, {AlwaysOn(Passive(Kind::IncreasedMaxHealth, Levels({0.2f})))});
    AddMember();
    Create(Mode::Game);
    // A base of 100 with 0.2 on top. Current health rises along with it, so the member still
    // starts full.
    EXPECT_FLOAT_EQ(M(0).MaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(M(0).CurrentHealth, 120.0f);
    EXPECT_FLOAT_EQ(M(1).MaxHealth, 120.0f);  // a member still locked is counted too
    // The member joins with a fresh start of its health: the increase stays, and is not added again.
    squads->LocalPlayer = squad.Leader;
    squad.UnlockChar(M(1).GetInstanceID());
    EXPECT_FLOAT_EQ(M(1).MaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(M(1).CurrentHealth, 120.0f);
    // Working everything out once more must start again from the base. Building on the present
    // maximum would give 144 here.
    Hub().UpdateAllBonuses();
    EXPECT_FLOAT_EQ(M(0).MaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(M(1).MaxHealth, 120.0f);
}

TEST_F(PassiveAbilitiesManagerTest, TheOfferOpensToTakenPassivesAndFirstPicksOnceAMemberHoldsTwo) {
    // Three members with the same set. The gold passive has a single level, so taking it also
    // finishes it, while the other two can be raised twice more.
    for (int m = 0; m < 3; ++m)
        AddMember({Passive(Kind::IncreasedDamage, Levels({0.1f, 0.2f, 0.3f})),
                   Passive(Kind::ReducedDamageTaken, Levels({0.1f, 0.2f, 0.3f})),
                   Passive(Kind::IncreasedGoldGained, Levels({0.1f}))});
    Create(Mode::Game);
    squads->LocalPlayer = squad.Leader;
    // Before the second pick: every passive of the members taking part, followers' first.
    EXPECT_EQ(Hub().GetAvailablePassives(), (std::vector<PassiveAbility*>{&Own(0, 0), &Own(0, 1), &Own(0, 2)}));
    // A follower's passives come on offer once it has joined; with both in, the three members have
    // nine between them.
    squad.UnlockChar(M(1).GetInstanceID());
    squad.UnlockChar(M(2).GetInstanceID());
    EXPECT_EQ(Hub().GetAvailablePassives().size(), 9u);
    EXPECT_EQ(Hub().GetAvailablePassives().front(), &Own(1, 0));

    // A member's first passive is no second pick, another member's first neither.
    Own(0, 0).Upgrade();
    Own(1, 2).Upgrade();  // a single level: taken, no longer on offer
    EXPECT_FALSE(squads->SecondPassiveSelected);
    // Two passives are taken but only one drops out: the other still has levels to gain.
    EXPECT_EQ(Hub().GetAvailablePassives().size(), 8u);
    // The leader's second passive. This is the pick that sets the flag and narrows the offer.
    Own(0, 1).Upgrade();
    // Member 1 adds nothing to the list below: its one taken passive is at its last level, and any
    // other would be its second pick.
    EXPECT_TRUE(squads->SecondPassiveSelected);
    // Now: raises of the taken ones, and first picks of the member that has none.
    EXPECT_EQ(Hub().GetAvailablePassives(),
              (std::vector<PassiveAbility*>{&Own(0, 0), &Own(0, 1), &Own(2, 0), &Own(2, 1), &Own(2, 2)}));
    // At its last level a taken passive drops out.
    Own(0, 0).Upgrade();
    Own(0, 0).Upgrade();
    // Levels count from zero, so the pick and two raises end at 2, the last of three levels.
    EXPECT_EQ(Own(0, 0).Level, 2);
    EXPECT_EQ(Hub().GetAvailablePassives(), (std::vector<PassiveAbility*>{&Own(0, 1), &Own(2, 0), &Own(2, 1), &Own(2, 2)}));
    // Kept in the order of taking. Raising a passive does not enter it again, and one at its last
    // level stays in the list although it has left the offer.
    EXPECT_EQ(Hub().unlockedPassives, (std::vector<PassiveAbility*>{&Own(0, 0), &Own(1, 2), &Own(0, 1)}));
}

TEST_F(PassiveAbilitiesManagerTest, SixTakenPassivesCloseTheOpenOfferEvenWithoutASecondPick) {
    for (int m = 0; m < 3; ++m)
        AddMember({Passive(Kind::IncreasedDamage, Levels({0.1f, 0.2f})), Passive(Kind::ReducedDamageTaken, Levels({0.1f, 0.2f})),
                   Passive(Kind::IncreasedXpGained, Levels({0.1f, 0.2f}))});
    Create();
    // Restored states of two members; the flag of a second pick is cleared again.
    for (size_t m = 0; m < 2; ++m)
        for (size_t p = 0; p < 3; ++p) Own(m, p).SetToState(false, 0);
    // Without the flag, the number of taken passives is the only thing left that can close the
    // offer, which is what this test is about.
    squads->SecondPassiveSelected = false;
    EXPECT_EQ(Hub().unlockedPassives.size(), 6u);
    std::vector<PassiveAbility*> expected = Hub().unlockedPassives;
    // The six taken ones come first, each with a level still to gain. The third member holds none,
    // so all three of its passives follow as first picks.
    for (size_t p = 0; p < 3; ++p) expected.push_back(&Own(2, p));
    EXPECT_EQ(Hub().GetAvailablePassives(), expected);
    // A passive restored locked changes nothing.
    Own(2, 0).SetToState(true, 1);
    EXPECT_EQ(Hub().unlockedPassives.size(), 6u);
    EXPECT_FALSE(squads->SecondPassiveSelected);
}

TEST_F(PassiveAbilitiesManagerTest, RegenerationHealsAtOnceThenEveryFiveSecondsAndPausesWithTheGame) {
    AddMember({}, {AlwaysOn(Passive(Kind::HealthRegeneration, Levels({0.1f})))});
    Create(Mode::Game);
    PlayableChar& leader = M(0);
    PassiveAbilitiesManager& own = *leader.PassiveAbilitiesManager;
    leader.CurrentHealth = 50.0f;
    // Advances in slices of 0.1 s, as a frame loop would. The small amount taken off the limit
    // keeps rounding in the sum from adding one slice too many.
    const auto step = [&](float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) own.FrameUpdate(0.1f);
    };
    // The first step heals without waiting for a period to pass: 0.1 of 100 health takes 50 to 60.
    own.FrameUpdate(0.1f);
    EXPECT_FLOAT_EQ(leader.CurrentHealth, 60.0f);
    // Stops 0.2 s short of the five seconds counted from the first heal.
    step(4.8f);
    EXPECT_FLOAT_EQ(leader.CurrentHealth, 60.0f);
    GameManager::SetPaused(true);
    // Four whole periods pass while paused, and they neither heal nor count towards the next heal.
    step(20.0f);
    EXPECT_FLOAT_EQ(leader.CurrentHealth, 60.0f);
    GameManager::SetPaused(false);
    // 4.8 s before the pause and 0.3 s after it make 5.1 s, so exactly one more heal is due.
    step(0.3f);
    EXPECT_FLOAT_EQ(leader.CurrentHealth, 70.0f);

    // The after-kill bonus also stands still while paused, then ends and leaves the attack total.
    leader.BaseAttack = 10.0f;
    // The record is filled by hand, so no passive or chance is involved. Fields not named here
    // keep their defaults, among them IsActive, which enabling the bonus has to set.
    own.ChanceToIncreaseDamageAfterKillData = {.Value = 0.5f, .Duration = 1.0f, .IsUnlocked = true};
    own.EnableIncreasedDamageAfterKill(leader);
    // The total is updated at once, without a frame: 10 * (1 + 0.5).
    EXPECT_FLOAT_EQ(leader.TotalAttack, 15.0f);
    GameManager::SetPaused(true);
    // Five times the bonus's duration, so a timer that ran on during the pause would have ended
    // it.
    step(5.0f);
    EXPECT_TRUE(own.ChanceToIncreaseDamageAfterKillData.IsActive);
    GameManager::SetPaused(false);
    // A little over the full second, to be past the end in spite of rounding.
    step(1.1f);
    EXPECT_FALSE(own.ChanceToIncreaseDamageAfterKillData.IsActive);
    EXPECT_FLOAT_EQ(leader.TotalAttack, 10.0f);
}

TEST_F(PassiveAbilitiesManagerTest, AFollowersBestFactorsCountTheSquadsPassivesAtTheirTopAndTheAlwaysOnOnesOnce) {
    // One always-on interval passive is carried by both members.
    const Character::AlwaysOnPassives faster = AlwaysOn(Passive(Kind::ReducedAttackInterval, Levels({0.05f})));
    // No passive is upgraded in this test: the factors tell what the squad could reach, not what
    // it has.
    AddMember({Passive(Kind::ReducedAttackInterval, Levels({0.1f, 0.2f})), Passive(Kind::IncreasedProjectileDuration, Levels({0.1f, 0.4f}))},
              {faster, AlwaysOn(Passive(Kind::ReducedAttackCooldownTime, Levels({0.1f, 0.3f})))});
    AddMember({Passive(Kind::ReducedAttackCooldownTime, Levels({0.1f, 0.2f}))}, {faster});
    Create(Mode::Game);
    squad.UnlockChar(M(1).GetInstanceID());  // its always-on passive joins the leader's list
    const PassiveAbilitiesManager& follower = *M(1).PassiveAbilitiesManager;
    // The leader's passive counts at its top level, 0.2, although it was not taken. The shared
    // passive is subtracted twice, once for each member that carries it, which leaves 0.7.
    EXPECT_FLOAT_EQ(follower.GetMaxPotentialAttackIntervalBonus(&M(1)), 1.0f - 0.2f - 0.05f - 0.05f);
    // The top value of 0.4 is added to 1, while interval and cooldown values are subtracted from
    // it.
    EXPECT_FLOAT_EQ(follower.GetMaxPotentialProjectileDurationBonus(&M(1)), 1.4f);
    // Always-on cooldown passives count at their fixed level, the others at their top.
    EXPECT_FLOAT_EQ(follower.GetMaxPotentialAttackCooldownBonus(&M(1)), 1.0f - 0.2f - 0.1f);
    // Leaving out the character gives the same factor as naming the manager's own member.
    EXPECT_FLOAT_EQ(follower.GetMaxPotentialAttackCooldownBonus(), follower.GetMaxPotentialAttackCooldownBonus(&M(1)));
}

TEST_F(PassiveAbilitiesManagerTest, AnEnemyTakesOnlyItsAlwaysOnPassivesAndOnlyTheirCommonSteps) {
    // These three variables must live as long as the enemy uses them, because its always-on list
    // takes plain pointers from them.
    auto armour = Passive(Kind::ReducedDamageTaken, Levels({0.25f}));
    auto regen = Passive(Kind::HealthRegeneration, Levels({0.1f}));
    auto dodge = Passive(Kind::ChanceToDodgeProjectiles, Levels({0.5f}));
    auto* enemy = engine::Object::Create("Enemy")->AddComponent<EnemyBaseClass>();
    enemy->IsEnemy = true;
    // Base figures are set before Initialize, which works the totals out from them.
    enemy->BaseHealth = 200.0f;
    enemy->BaseAttack = 4.0f;
    auto* passives = enemy->gameObject()->AddComponent<PassiveAbilitiesManager>();
    enemy->PassiveAbilitiesManager = passives;
    passives->Passives = {Passive(Kind::IncreasedDamage, Levels({1.0f}))};  // never acts on an enemy
    // Each entry pairs a passive with the level it acts at, here the first.
    enemy->AlwaysOnPassiveAbilities = {{armour.get(), 0}, {regen.get(), 0}, {dodge.get(), 0}};
    passives->Initialize(*enemy);
    EXPECT_TRUE(passives->unlockedPassives.empty());
    EXPECT_FLOAT_EQ(enemy->TotalDefense, 0.25f);
    // Exactly the base attack: the damage passive listed above would have doubled it.
    EXPECT_FLOAT_EQ(enemy->TotalAttack, 4.0f);
    EXPECT_TRUE(passives->RegenerateHealthActive);
    // 0.1 of the base health of 200, so regeneration is ready to run on an enemy.
    EXPECT_FLOAT_EQ(passives->regenerativeHealthValue, 20.0f);  // of its base health
    // The dodge passive is carried just like the other two, but its conditional record is not
    // filled for an enemy.
    EXPECT_FALSE(passives->ChanceToDodgeProjectilesData.IsUnlocked);
}

TEST_F(PassiveAbilitiesManagerTest, OnlyTheLeadersManagerAppliesAPick) {
    AddMember();
    AddMember({Passive(Kind::IncreasedDamage, Levels({0.1f, 0.2f}))});
    Create();
    PassiveAbilitiesManager& follower = *M(1).PassiveAbilitiesManager;
    // Neither the pick nor the recalculation has any effect on a follower's manager, and the pick
    // is not passed on to the leader either, so both lists stay empty.
    follower.UpgradePassive(&Own(1, 0));
    follower.UpdateAllBonuses();
    EXPECT_TRUE(follower.unlockedPassives.empty());
    EXPECT_TRUE(Hub().unlockedPassives.empty());
    // Each member acts on its own copies of its definition's passives.
    EXPECT_NE(&Own(1, 0), members[1]->BaseData->PassivesAbilities[0].get());
    EXPECT_EQ(Own(1, 0).Owner, &M(1));
    // The leader's manager collects the whole squad's passives. The leader has none itself, and
    // the second member is listed without having joined.
    EXPECT_EQ(Hub().allPlayerPassives, std::vector<PassiveAbility*>{&Own(1, 0)});
}

}  // namespace
