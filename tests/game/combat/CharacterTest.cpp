/*
 * Checks the state shared by characters: hit flash, attack, defence and critical totals, health
 * thresholds, facing, movement animation and bonus logs. A test makes a character the way a pool
 * does, sets passive bonuses by hand, calls the method that recomputes a value and reads the
 * result from the character's fields. Totals aren't live, so a changed bonus counts only after the
 * matching setter has run again. Animations and the flash instead move on with each base update.
 */
#include "game/combat/Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/ShaderProps.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vector3;

// Bonuses set by the test.
class FixedPassives : public engine::Cloneable<FixedPassives, PassiveAbilitiesManager> {
public:
    // Each getter hands back its field whatever character it is asked about, so a test knows the
    // exact bonus that enters a formula.
    float damage = 0.0f, defense = 0.0f, critChance = 0.0f, critMultiplier = 0.0f;
    int poolCreations = 0;
    float steppedFor = 0.0f;
    void PoolCreationInit() override { ++poolCreations; }
    void FrameUpdate(float dt) override { steppedFor += dt; }
    float GetIncreasedDamagePercent(const Character&) const override { return damage; }
    float GetReducedDamagePercent(const Character&) const override { return defense; }
    float GetIncreasedCriticalHitChancePercent(const Character&) const override { return critChance; }
    float GetIncreasedCriticalHitMultiplier(const Character&) const override { return critMultiplier; }
};

// The squads and game managers are static, so they are reset on both sides of a test; a test that
// needs the squad settings creates its own manager.
class CharacterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
    }
    void TearDown() override {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A character as a pool makes it: visuals with a sprite scaled (2, 2, 1), a health bar,
    // passives, and walk and idle animations.
    template <class T = Character>
    T* Make(bool withHealthBar = true) {
        // Parts are attached before PoolCreationInit, which needs them to copy the animations and
        // set up the passives, and BaseInit follows as it would on a spawn. Another call makes a
        // second character and points passives and walkTemplate at the new one's parts.
        Object* o = Object::Create("character");
        auto* c = o->AddComponent<T>();
        c->InternalIdentifier = "Zombie";
        Object* visuals = Object::Create("visuals", o->transform());
        c->VisualsContainerTransform = visuals->transform();
        c->TheRenderer = visuals->AddComponent<engine::SpriteRenderer>();
        // A scale other than 1 shows whether the flash multiplies the sprite's own scale or
        // overwrites it.
        c->TheRenderer->transform()->localScale = Vector3(2.0f, 2.0f, 1.0f);
        passives = o->AddComponent<FixedPassives>();
        c->PassiveAbilitiesManager = passives;
        if (withHealthBar) {
            Object* bar = Object::Create("bar", o->transform());
            bar->transform()->localPosition = Vector3(0.1f, 0.3f, 0.0f);
            c->HealthBar = bar->AddComponent<ProgressBarInGame>();
            c->HealthBar->BarRenderer = bar->AddComponent<engine::SpriteRenderer>();
            c->HealthBarTransform = bar->transform();
        }
        c->Walk = std::make_shared<AnimBase>();
        c->Idle = std::make_shared<AnimBase>();
        // Noted before PoolCreationInit replaces Walk with the character's own copy; only the
        // address is compared later.
        walkTemplate = c->Walk.get();
        c->PoolCreationInit();
        c->BaseInit({0.0f, 0.0f}, 1);
        // Zero health counts as dead, which blocks turning and animation changes, so the character
        // is given some.
        c->CurrentHealth = 10.0f;
        return c;
    }

    FixedPassives* passives = nullptr;
    AnimBase* walkTemplate = nullptr;
};

// Characters of one type start from the same animations, so each needs its own copy, or they would
// share playback state.
TEST_F(CharacterTest, PoolCreationMakesOwnAnimationsAndSetsUpThePassives) {
    Character* c = Make();
    EXPECT_NE(c->Walk.get(), walkTemplate);
    EXPECT_EQ(passives->poolCreations, 1);
    EXPECT_TRUE(c->HasHealthBar);
    // The starting phase may be any angle of a full turn, so only its range is checked.
    EXPECT_GE(c->fSinPos, 0.0f);
    EXPECT_LE(c->fSinPos, 2.0f * 3.1415927f);
    c->BaseUpdate(0.25f);
    EXPECT_FLOAT_EQ(passives->steppedFor, 0.25f);
}

// The hit applies table entry 0 at once, each of the next six updates applies the following entry,
// and the seventh restores the normal look. Only the y scale is squashed, to 2 x 0.75 = 1.5 at
// first, while x stays at 2.
TEST_F(CharacterTest, HitFlashRunsItsTableOverSevenUpdatesAndIsNotRestarted) {
    Character* c = Make();
    const auto scaleY = [&] { return c->TheRenderer->transform()->localScale.y; };
    const auto exposure = [&] { return c->MatPropBlock.GetFloat(ShaderProps::OverExposure); };

    c->PlayHitEffect();
    EXPECT_FLOAT_EQ(scaleY(), 2.0f * 0.75f);
    EXPECT_FLOAT_EQ(exposure(), 0.5f);
    EXPECT_TRUE(c->MatPropBlockUpdated);
    for (int frame = 1; frame < Character::NumHitEffectFrames; ++frame) {
        c->BaseUpdate(0.016f);
        // A restart would bring back entry 0 here, yet the checks below still expect entry 2 and
        // then entry 3 on the next update.
        if (frame == 2) c->PlayHitEffect();  // a second hit changes nothing
        EXPECT_FLOAT_EQ(scaleY(), 2.0f * Character::hitScaleData[size_t(frame)]) << frame;
        EXPECT_FLOAT_EQ(exposure(), Character::hitOverExposureData[size_t(frame)]) << frame;
        EXPECT_FLOAT_EQ(c->TheRenderer->transform()->localScale.x, 2.0f);
    }
    EXPECT_TRUE(c->PlayingHitEffect());
    c->BaseUpdate(0.016f);  // the seventh update after the hit
    EXPECT_FALSE(c->PlayingHitEffect());
    EXPECT_EQ(c->TheRenderer->transform()->localScale, Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(exposure(), 0.0f);
}

// The character goes back to its pool one update into the flash; without a restore, the squashed
// scale and the exposure would carry over into its next life.
TEST_F(CharacterTest, RespawnDuringAFlashComesBackWithTheNormalLook) {
    Character* c = Make();
    c->PlayHitEffect();
    c->BaseUpdate(0.016f);
    c->ReturnToPoolInit();
    c->BaseInit({1.0f, 1.0f}, 2);
    EXPECT_FALSE(c->PlayingHitEffect());
    EXPECT_EQ(c->TheRenderer->transform()->localScale, Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(c->MatPropBlock.GetFloat(ShaderProps::OverExposure), 0.0f);
}

// A bonus of 1.5 gives 1 and -0.2 gives 0, while 0.3 lies in range and passes unchanged.
TEST_F(CharacterTest, DefenceIsClampedToZeroToOne) {
    Character* c = Make();
    for (auto [bonus, total] : std::vector<std::pair<float, float>>{{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        passives->defense = bonus;
        c->SetDefense();
        EXPECT_FLOAT_EQ(c->TotalDefense, total) << bonus;
    }
}

// The two bonuses multiply instead of adding up: 10 x 1.5 = 15, and with the after-kill bonus
// active 15 x 1.2 = 18, where a sum would give 17. While inactive, its value of 0.2 is ignored.
TEST_F(CharacterTest, AttackCountsTheAfterKillBonusOnlyWhileItIsActive) {
    Character* c = Make();
    c->BaseAttack = 10.0f;
    passives->damage = 0.5f;
    passives->ChanceToIncreaseDamageAfterKillData.Value = 0.2f;
    c->SetBonusAttack();
    EXPECT_FLOAT_EQ(c->TotalAttack, 15.0f);
    passives->ChanceToIncreaseDamageAfterKillData.IsActive = true;
    c->SetBonusAttack();
    EXPECT_FLOAT_EQ(c->TotalAttack, 18.0f);
}

// Both parts are plain sums: a chance of 0.05 + 0.1 = 0.15 and a multiplier of 2 + 0.5 = 2.5.
TEST_F(CharacterTest, CriticalHitAddsThePassivesToTheSquadBase) {
    Character* c = Make();
    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    squads->CriticalHitChance = 0.05f;
    squads->CriticalHitBaseMultiplier = 2.0f;
    passives->critChance = 0.1f;
    passives->critMultiplier = 0.5f;
    c->SetCritHitData();
    EXPECT_FLOAT_EQ(c->CritHitChance, 0.15f);
    EXPECT_FLOAT_EQ(c->CritHitMultiplier, 2.5f);
}

// With the fractions 0.75, 0.5, 0.25 and 0.1, an enemy's base health of 200 gives 150, 100, 50 and
// 20, and a member's maximum of 80 gives 60, 40, 20 and 8.
TEST_F(CharacterTest, ThresholdsAreFractionsOfBaseHealthForEnemiesAndMaxHealthForMembers) {
    for (bool enemy : {true, false}) {
        Character* c = enemy ? Make<Character>() : Make<PlayableChar>();
        c->IsEnemy = enemy;
        c->BaseHealth = 200.0f;
        // The cast holds because this branch made a PlayableChar. Base health stays at 200 for
        // members too, so a threshold taken from the wrong field would show.
        if (!enemy) static_cast<PlayableChar*>(c)->MaxHealth = 80.0f;
        passives->IncreasedDamageWhenHealthGreaterThanData.HealthPercent = 0.75f;
        passives->IncreasedDamageWhenHealthLessThanData.HealthPercent = 0.5f;
        passives->IncreasedCriticalHitChanceWhenHealthGreaterThanData.HealthPercent = 0.25f;
        passives->IncreasedCriticalHitChanceWhenHealthLessThanData.HealthPercent = 0.1f;
        c->UpdateIncreasedDamageWhenHealthGreaterThanValue();
        c->UpdateIncreasedDamageWhenHealthLessThanThanValue();
        c->UpdateIncreasedCriticalHitChanceWhenHealthGreaterThanValue();
        c->UpdateIncreasedCriticalHitChanceWhenHealthLessThanValue();
        const float h = enemy ? 200.0f : 80.0f;
        EXPECT_FLOAT_EQ(c->IncreasedDamageWhenHealthGreaterThanValue, h * 0.75f);
        EXPECT_FLOAT_EQ(c->IncreasedDamageWhenHealthLessThanValue, h * 0.5f);
        EXPECT_FLOAT_EQ(c->IncreasedCriticalHitChanceWhenHealthGreaterThanValue, h * 0.25f);
        EXPECT_FLOAT_EQ(c->IncreasedCriticalHitChanceWhenHealthLessThanValue, h * 0.1f);
    }
}

// Moving right means a scale x of -1 and moving left means 1. The bar starts at local x 0.1 in
// every case, whatever the starting scale.
struct FacingCase {
    const char* name;
    float health;
    bool faces;
    float dirX;
    float startScaleX;
    float scaleX;    // after the call
    bool changed;
    float barX;      // the bar's local x after the call
};

class CharacterFacing : public CharacterTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(CharacterFacing, TurnsByTheHorizontalDirection) {
    const FacingCase& f = GetParam();
    Character* c = Make();
    c->CurrentHealth = f.health;
    c->FaceDirectionOfTravel = f.faces;
    c->Scale.x = f.startScaleX;
    // The upward part never changes; only the sign of x may decide the turn, and an x of 0 keeps
    // the present facing.
    c->DirVec = {f.dirX, 1.0f};
    bool changed = false;
    c->SetFacingDirection(changed);
    EXPECT_EQ(changed, f.changed);
    EXPECT_FLOAT_EQ(c->Scale.x, f.scaleX);
    EXPECT_FLOAT_EQ(c->HealthBarTransform->localPosition.x, f.barX);
}

// The bar is placed only when the facing changes, at its original x times the new scale. So "left"
// ends at 0.1 instead of flipping to -0.1, and "alreadyRight" leaves the bar alone. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, CharacterFacing, ::testing::Values(
    FacingCase{"right", 10.0f, true, 0.5f, 1.0f, -1.0f, true, -0.1f},
    FacingCase{"left", 10.0f, true, -0.5f, -1.0f, 1.0f, true, 0.1f},
    FacingCase{"alreadyRight", 10.0f, true, 0.5f, -1.0f, -1.0f, false, 0.1f},
    FacingCase{"straightUp", 10.0f, true, 0.0f, 1.0f, 1.0f, false, 0.1f},
    FacingCase{"dead", 0.0f, true, 0.5f, 1.0f, 1.0f, false, 0.1f},
    FacingCase{"notFacing", 10.0f, false, 0.5f, 1.0f, 1.0f, false, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar's transform is never set here, so a turn has to skip the bar and still flip the scale
// and report the change.
TEST_F(CharacterTest, WithoutAHealthBarTurningMovesNoBar) {
    Character* c = Make(false);
    bool changed = false;
    c->DirVec = {1.0f, 0.0f};
    c->SetFacingDirection(changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(c->Scale.x, -1.0f);
    EXPECT_FALSE(c->HasHealthBar);
}

// The steps build on each other: each one starts from the animation the last one left, which shows
// whether it was switched or kept. A pause keeps Walk at zero speed, and a dead character keeps
// Idle although its speed is 1 again.
TEST_F(CharacterTest, WalksWhileMovingIdlesOtherwiseUnlessDeadOrPaused) {
    Character* c = Make();
    c->BaseSpeed = 1.0f;
    c->BaseUpdate(0.016f);
    EXPECT_EQ(c->CurrentAnim(), c->Walk.get());
    c->BaseSpeed = 0.0f;
    c->MovementAnimsPaused = true;
    c->BaseUpdate(0.016f);
    EXPECT_EQ(c->CurrentAnim(), c->Walk.get());
    c->MovementAnimsPaused = false;
    c->BaseUpdate(0.016f);
    EXPECT_EQ(c->CurrentAnim(), c->Idle.get());
    c->CurrentHealth = 0.0f;
    c->BaseSpeed = 1.0f;
    c->BaseUpdate(0.016f);
    EXPECT_EQ(c->CurrentAnim(), c->Idle.get());
}

// The character's side picks the switch, so an enemy logs nothing while only the players' switch
// is on. The same enemy switch covers both the attack and the defence log.
TEST_F(CharacterTest, BonusLogsFollowTheSwitchOfTheCharactersSide) {
    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    Character* c = Make();
    c->BaseAttack = 10.0f;
    c->TraitOne = CharTraits::TypeOne::Villain;
    // Two flags set together, which the log prints as a list: "Bird, Insect".
    c->TraitTwo = static_cast<CharTraits::TypeTwo>(4 | 8);
    passives->damage = 0.25f;
    LogCapture log;
    c->SetBonusAttack();  // switches off
    squads->LogPlayersAttackAndDefenseBonuses = true;
    c->IsEnemy = true;
    c->SetBonusAttack();  // only the players' switch is on
    EXPECT_TRUE(log.Infos().empty());
    squads->LogEnemiesAttackAndDefenseBonuses = true;
    c->SetBonusAttack();
    passives->defense = 0.4f;
    c->SetDefense();
    const std::string traits = "\nCHAR NAME: Zombie\nTraits: Villain Bird, Insect None\n";
    // Comparing the whole list also proves that the first two calls logged nothing. The 0.25 bonus
    // appears as 25% and raises the attack from 10 to 12.5.
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{
        "===================== ATTACK BONUS =====================" + traits +
            "Base Attack: 10\nBonus Attack: 25%\nTotal Attack: 12.5\n" + std::string(57, '='),
        "===================== DEFENSE BONUS =====================" + traits + "Bonus Defense: 40%\n" +
            std::string(58, '=')}));
}

}  // namespace
