/*
 * Checks how a passive ability's worth is worked out: who benefits, how the value grows with
 * matching squad members, how levels move, and that a clone keeps its kind and values. The fixture
 * builds an arena squad of three and then takes one member off the unlocked list, so counts for
 * the current level and for the maximum level differ. Tests configure their passives directly
 * instead of putting them in a member's definition. Questions that cannot be answered are checked
 * through the captured error log.
 */
#include "game/combat/PassiveAbility.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/game/combat/PassiveSquad.h"
#include "tests/support/LogCapture.h"

namespace {

using Type = PassiveAbility::PassiveTypeEnum;
using Kind = PassiveAbilityType;
constexpr auto Bird = CharTraits::TypeTwo::Bird;
constexpr auto Mammal = CharTraits::TypeTwo::Mammal;

// Three members: a bird leader and a mammal taking part, and a bird still locked.
class PassiveAbilityTest : public PassiveSquad {
protected:
    void SetUp() override {
        PassiveSquad::SetUp();
        AddMember({}, {}, Bird);
        AddMember({}, {}, Mammal);
        AddMember({}, {}, Bird);
        Create();
        // This has to follow Create, which lets every arena member take part. Member 2 stays in
        // the squad but leaves the unlocked list, so current counts see one bird and maximum
        // counts see two.
        squad.unlockedChars.pop_back();
    }
    // A passive of the leader with level values 0.1 and 0.2, requiring birds where a trait counts.
    std::shared_ptr<PassiveAbility> Owned(Type type, int32_t traitTwo = static_cast<int32_t>(Bird)) {
        auto passive = Passive(Kind::IncreasedDamage, Levels({0.1f, 0.2f}), type);
        passive->TraitTwo = traitTwo;
        // The individual types pay out to this member alone.
        passive->Owner = &M(0);
        // The expected error texts quote this name.
        passive->Data[0].DisplayName = "Thorns";
        return passive;
    }
};

struct ValueCase {
    const char* name;
    Type type;
    // Trait a member must have to be counted; 0 asks for none.
    int32_t traitTwo;
    // Squad index of the member the value is asked for.
    size_t askedFor;
    float current;  // at level 0
    float atMax;
};

TEST_F(PassiveAbilityTest, TheTypeDecidesWhoBenefitsAndHowTheValueScales) {
    const int32_t none = 0;
    const int32_t bird = static_cast<int32_t>(Bird);
    // Birds: one taking part (the leader), two in the squad. Members taking part: two.
    const ValueCase cases[] = {
        {"global never scales", Type::Global, bird, 1, 0.1f, 0.2f},
        {"global cumulative counts the birds", Type::GlobalCumulative, bird, 1, 0.1f, 0.4f},
        {"global cumulative without a requirement counts every member once", Type::GlobalCumulative, none, 1, 0.2f, 0.6f},
        {"trait: a mammal gets nothing", Type::Trait, bird, 1, 0.0f, 0.0f},
        {"trait: a locked bird qualifies", Type::Trait, bird, 2, 0.1f, 0.2f},
        {"trait cumulative", Type::TraitCumulative, bird, 0, 0.1f, 0.4f},
        {"individual: the owner", Type::Individual, bird, 0, 0.1f, 0.2f},
        {"individual: another member", Type::Individual, bird, 1, 0.0f, 0.0f},
        {"individual cumulative", Type::IndividualCumulative, bird, 0, 0.1f, 0.4f},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto passive = Owned(c.type, c.traitTwo);
        EXPECT_FLOAT_EQ(passive->GetValueForCurrentLevel(&M(c.askedFor)), c.current);
        EXPECT_FLOAT_EQ(passive->GetValueAtMaxLevel(&M(c.askedFor)), c.atMax);
    }
    // With every member taking part and matching, the current count is the maximum count.
    squad.unlockedChars.push_back(&M(2));
    EXPECT_EQ(Owned(Type::TraitCumulative)->HowManyCharactersHaveRequiredTraits(), 2);
    EXPECT_EQ(Owned(Type::TraitCumulative)->GetMaxCharactersThatHaveRequiredTraits(), 2);
    // A plain global passive reports no count, although two birds take part and its trait names
    // them.
    EXPECT_EQ(Owned(Type::Global)->HowManyCharactersHaveRequiredTraits(), 0);
    EXPECT_EQ(Owned(Type::Trait)->GetCharactersThatHaveRequiredTraits(), (std::vector<PlayableChar*>{&M(0), &M(2)}));
}

TEST_F(PassiveAbilityTest, AQuestionWithoutTheCharacterItNeedsOrOfAnUnknownTypeLogsAndAnswersZero) {
    LogCapture log;
    EXPECT_EQ(Owned(Type::Trait)->GetValueForCurrentLevel(nullptr), 0.0f);
    EXPECT_EQ(Owned(Type::Individual)->GetValueAtMaxLevel(nullptr), 0.0f);
    EXPECT_EQ(Owned(static_cast<Type>(9))->GetValueForCurrentLevel(&M(0)), 0.0f);
    // Global needs no character, so null still gets the level value and adds no fourth error to
    // the list below.
    EXPECT_EQ(Owned(Type::Global)->GetValueForCurrentLevel(nullptr), 0.1f);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Passive type (Trait) is not setup for Thorns.",
                                                      "Passive type (Individual) is not setup for Thorns.",
                                                      "Passive type (9) is not setup for Thorns."}));
}

TEST_F(PassiveAbilityTest, MaximumHealthCompoundsOverTheLevelsTaken) {
    LogCapture log;
    M(0).BaseHealth = 100.0f;
    auto health = Passive(Kind::IncreasedMaxHealth, Levels({0.1f, 0.2f}));
    health->Owner = &M(0);
    health->Level = 1;
    EXPECT_NEAR(health->GetIncreasedMaxHealthValueForAllLevels(&M(0)), 32.0f, 1e-4f);  // 100 × 1.1 × 1.2 − 100
    // The level is an index, so level 0 still applies the first factor: 100 × 1.1 − 100 = 10.
    health->Level = 0;
    EXPECT_NEAR(health->GetIncreasedMaxHealthValueForAllLevels(&M(0)), 10.0f, 1e-4f);
    // Cumulative: each level's factor scales with the count (one bird taking part twice listed).
    health->PassiveType = Type::TraitCumulative;
    health->TraitTwo = static_cast<int32_t>(Bird);
    // The leader is now listed twice but must count once. A count of 2 would give 100 × 1.2 × 1.4
    // − 100 = 68 instead of 32.
    squad.unlockedChars.push_back(&M(0));
    health->Level = 1;
    EXPECT_NEAR(health->GetIncreasedMaxHealthValueForAllLevels(&M(0)), 32.0f, 1e-4f);
    // A member the type leaves out gets nothing, and that is no error.
    EXPECT_EQ(health->GetIncreasedMaxHealthValueForAllLevels(&M(1)), 0.0f);
    EXPECT_EQ(health->GetIncreasedMaxHealthValueForAllLevels(nullptr), 0.0f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PassiveAbilityTest, PicksUnlockThenRaiseUpToTheLastLevel) {
    const std::shared_ptr<PassiveAbility> held = Passive(Kind::IncreasedDamage, Levels({0.1f, 0.2f}));
    PassiveAbility& passive = *held;
    // The first upgrade spends itself on unlocking and leaves the level at 0; the second one
    // raises it.
    passive.Upgrade();
    EXPECT_FALSE(passive.IsLocked);
    EXPECT_EQ(passive.Level, 0);
    EXPECT_TRUE(passive.CanUpgrade());
    passive.Upgrade();
    EXPECT_EQ(passive.Level, 1);
    EXPECT_FALSE(passive.CanUpgrade());
    passive.ResetObj();
    EXPECT_TRUE(passive.IsLocked);
    EXPECT_EQ(passive.Level, 0);
    EXPECT_TRUE(passive.CanUpgrade());
    // Levels past the end, by one or by many, are held at the last index, 1.
    for (int32_t level : {2, 7}) {
        passive.SetAlwaysOnLevel(level);
        EXPECT_EQ(passive.Level, 1);
    }
    passive.SetAlwaysOnLevel(0);
    EXPECT_EQ(passive.Level, 0);
}

TEST_F(PassiveAbilityTest, ACopyKeepsItsKindAndDesignerValues) {
    for (int32_t k = 0; k <= static_cast<int32_t>(Kind::IncreasedProjectileDuration); ++k) {
        const auto kind = static_cast<Kind>(k);
        auto passive = MakePassiveAbility(kind);
        ASSERT_TRUE(passive);
        passive->Data = Levels({0.3f});
        const std::shared_ptr<PassiveAbility> copy = passive->Clone();
        EXPECT_EQ(copy->Type, kind);
        EXPECT_NE(copy.get(), passive.get());
        // Compares the dynamic types, so a Clone that fell back to a base class would fail here
        // even with the right Type field.
        EXPECT_TRUE(typeid(*copy) == typeid(*passive));
        EXPECT_EQ(copy->Data[0].Value, 0.3f);
    }
    // A value outside the known kinds yields null, which a caller has to check for.
    EXPECT_FALSE(MakePassiveAbility(static_cast<Kind>(26)));
}

}  // namespace
