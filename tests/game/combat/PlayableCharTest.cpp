/*
 * Checks how a squad member takes damage, dies, revives, picks its weapons, resumes from a save
 * and changes control. Each test starts from a new Game-mode mission and one member at health 100,
 * both built in SetUp around static managers that are reset before and after. A test puts the
 * member into a control type, calls the member directly and then reads back its health, controller
 * and weapon flags. The game mode and the manager instances are shared static state, so tests set
 * them before the calls that depend on them. Several tests are tables whose rows rebuild or refill
 * whatever the previous row changed.
 */
#include "game/combat/PlayableChar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DeadArenaAI.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/SquadAI.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WaitingOnObject.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/InGameInfoManager.h"
#include "tests/game/combat/MemberWithControls.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using Control = PlayableChar::ControlTypes;
using Mode = GameManager::GameMode;

// Turns the scene's enemy damage factor into a plain field that a test can change between hits. At
// 1.0 the raw damage passes unscaled.
class FixedDamageScene : public SceneManagerBase {
public:
    float GetGlobalEnemyDamageMultiplier() override { return multiplier; }
    float multiplier = 1.0f;
};

// Stores the health number of each popup in call order, so a test can check the amounts shown and
// also that a heal showed nothing.
class RecordedPopups : public engine::Cloneable<RecordedPopups, InGameInfoManager> {
public:
    void ShowHealthPopup(engine::Vector2, float health, engine::Vector2, engine::Vector2) override {
        healed.push_back(health);
    }
    std::vector<float> healed;
};

// Builds an ability with one object per level, named by index: Weapon("A", 3, false, 1) has A0, A1
// and A2 with A1 active. The tree is filled before the state is set, because the state picks one
// of those levels.
std::shared_ptr<WeaponAbility> Weapon(const std::string& name, int levels, bool locked = false, int level = 0) {
    auto weapon = std::make_shared<WeaponAbility>();
    weapon->WeaponName = name;
    for (int i = 0; i < levels; ++i)
        weapon->UpgradeTree.push_back(Object::Create(name + std::to_string(i))->AddComponent<WeaponBase>());
    // Only the level of an unlocked weapon is active.
    weapon->SetToState(locked, level, true);
    return weapon;
}

class PlayableCharTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        InGameInfoManager::ResetForTests();
        // A fixed seed makes chance rolls repeat from run to run.
        engine::Random::InitState(3);
        // Mode is static and some tests switch it, so each test states its starting mode here
        // instead of relying on the one before.
        GameManager::Mode = Mode::Game;
        gm = Object::Create("Mission")->AddComponent<GameManager>();
        scene = gm->gameObject()->AddComponent<FixedDamageScene>();
        // Hits read the enemy factor through the mission, so the scene has to be attached before
        // the first TakeDamage.
        gm->SceneManager = scene;
        member = Member("M");
    }
    void TearDown() override {
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        InGameInfoManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A member carrying one controller of each kind, at full health 100.
    static PlayableChar* Member(const std::string& id) {
        PlayableChar* m = MemberWithControls(id);
        m->AwakeInit();
        // A negative amount means full health. A positive one, such as 30, becomes the current
        // health as it is.
        m->InitHealth(-1.0f);
        return m;
    }

    // The death table replaces this with a new mission for each row, so it does not always point
    // at the one SetUp made.
    GameManager* gm = nullptr;
    FixedDamageScene* scene = nullptr;
    PlayableChar* member = nullptr;
};

// The expected hit is raw * multiplier * (1 - defense). In the second row 10 * 2 * 0.75 gives 15
// and leaves 85 health. A defence of 1 or a factor of 0 removes the hit entirely.
TEST_F(PlayableCharTest, DamageIsScaledByTheEnemyFactorAndReducedByTheDefence) {
    struct Case {
        float multiplier, defense, raw, expected;
    };
    for (Case c : {Case{1.0f, 0.0f, 10.0f, 10.0f}, Case{2.0f, 0.25f, 10.0f, 15.0f}, Case{1.0f, 1.0f, 50.0f, 0.0f},
                   Case{0.0f, 0.0f, 50.0f, 0.0f}}) {
        SCOPED_TRACE(c.multiplier);
        member->SetControlType(Control::SquadAI);
        // Refills the member, since the check below measures each row's loss from 100.
        member->InitHealth(-1.0f);
        scene->multiplier = c.multiplier;
        member->TotalDefense = c.defense;
        // The first argument is a share of the second, so half of twice the raw value is the raw
        // value itself.
        EXPECT_FLOAT_EQ(member->TakeDamage(0.5f, 2.0f * c.raw), c.expected);
        EXPECT_FLOAT_EQ(member->CurrentHealth, 100.0f - c.expected);
    }
}

// The base hit is half of the attack of 10, which is 5. The first passive doubles it to 10 and the
// second triples that to 30, so the factors multiply and do not add. All four hits come to 55,
// which keeps the member alive throughout.
TEST_F(PlayableCharTest, AnAttackersHealthConditionalPassivesMultiplyItsHit) {
    auto* attacker = Object::Create("Enemy")->AddComponent<Character>();
    attacker->PassiveAbilitiesManager = attacker->gameObject()->AddComponent<PassiveAbilitiesManager>();
    attacker->TotalAttack = 10.0f;
    // 50 lies above the first threshold of 40 and below the second of 60, so both health
    // conditions hold and only the IsActive flags decide the first three hits.
    attacker->CurrentHealth = 50.0f;
    attacker->IncreasedDamageWhenHealthGreaterThanValue = 40.0f;
    attacker->IncreasedDamageWhenHealthLessThanValue = 60.0f;
    auto& above = attacker->PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData;
    auto& below = attacker->PassiveAbilitiesManager->IncreasedDamageWhenHealthLessThanData;
    above.Value = 2.0f;
    below.Value = 3.0f;
    member->SetControlType(Control::SquadAI);

    EXPECT_FLOAT_EQ(member->TakeDamage(0.5f, attacker), 5.0f);  // neither passive active
    above.IsActive = true;
    EXPECT_FLOAT_EQ(member->TakeDamage(0.5f, attacker), 10.0f);
    below.IsActive = true;
    EXPECT_FLOAT_EQ(member->TakeDamage(0.5f, attacker), 30.0f);
    // At 70 the less-than-60 condition fails although its passive is still active, which leaves
    // only the doubling: 5 * 2 = 10.
    attacker->CurrentHealth = 70.0f;  // above the second threshold now
    EXPECT_FLOAT_EQ(member->TakeDamage(0.5f, attacker), 10.0f);
}

// Each block isolates one reason for a hit to return 0: the control type, the active
// invincibility, and health that is already at zero.
TEST_F(PlayableCharTest, NoDamageWhileDroppingInDeadOrInvincible) {
    member->SetControlType(Control::DroppingIn);
    EXPECT_EQ(member->TakeDamage(1.0f, 50.0f), 0.0f);

    member->SetControlType(Control::SquadAI);
    member->PassiveAbilitiesManager = member->gameObject()->AddComponent<PassiveAbilitiesManager>();
    member->PassiveAbilitiesManager->ChanceOfInvincibilityWhenDamagedData.IsActive = true;
    EXPECT_EQ(member->TakeDamage(1.0f, 50.0f), 0.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 100.0f);

    // Invincibility is switched off again so that zero health alone accounts for the last result.
    member->PassiveAbilitiesManager->ChanceOfInvincibilityWhenDamagedData.IsActive = false;
    member->CurrentHealth = 0.0f;
    EXPECT_EQ(member->InternalTakeDamage(50.0f), 0.0f);
}

TEST_F(PlayableCharTest, TheInvincibilityRollRunsOnTheKillingHitToo) {
    member->SetControlType(Control::SquadAI);
    member->PassiveAbilitiesManager = member->gameObject()->AddComponent<PassiveAbilitiesManager>();
    auto& invincibility = member->PassiveAbilitiesManager->ChanceOfInvincibilityWhenDamagedData;
    invincibility.IsUnlocked = true;
    // A chance of 1 makes the roll certain, so the result does not depend on the seed.
    invincibility.Chance = 1.0f;
    invincibility.Duration = 3.0f;
    // The returned damage is not cut to the health that was left: 150 against 100 returns 150
    // while the health stops at 0.
    EXPECT_FLOAT_EQ(member->InternalTakeDamage(150.0f), 150.0f);
    EXPECT_EQ(member->CurrentHealth, 0.0f);
    // The invincibility starts although the member has just died, and its remaining time is filled
    // from Duration.
    EXPECT_TRUE(invincibility.IsActive);
    EXPECT_FLOAT_EQ(invincibility.TimeRemaining, 3.0f);
}

// The floor is 0.1 health points, not a tenth of the maximum, which would be 10.
TEST_F(PlayableCharTest, ALeaderThatCannotDieStaysAtATenthOnEveryLethalHit) {
    gm->Invulnverable = true;
    member->SetControlType(Control::LocalPlayer);
    // The second and third hits start from 0.1 itself, so the floor has to hold for a member
    // already standing on it.
    for (int hit = 0; hit < 3; ++hit) {
        member->InternalTakeDamage(500.0f);
        EXPECT_FLOAT_EQ(member->CurrentHealth, 0.1f);
    }
    EXPECT_FALSE(gm->MissionEnded);
    // The live controller must stay in place, because a swap to a dead one would take control away
    // from a leader who still has health.
    EXPECT_EQ(member->controller, member->LocalPlayer);

    // A follower in that mission still dies.
    PlayableChar* follower = Member("F");
    follower->SetControlType(Control::SquadAI);
    follower->InternalTakeDamage(500.0f);
    EXPECT_EQ(follower->CurrentHealth, 0.0f);
}

// The control type and the controller object are checked separately because death can change one
// without the other. A SquadAI member keeps its type but gets the DeadAI controller, while the
// runner types change both.
TEST_F(PlayableCharTest, DeathDependsOnTheControlType) {
    struct Case {
        Control type;
        Control typeAfter;
        bool missionLost;
    };
    const std::vector<Case> cases{
        {Control::None, Control::None, false},
        {Control::LocalPlayer, Control::LocalPlayer, true},
        {Control::SquadAI, Control::SquadAI, false},
        {Control::Network, Control::Network, false},
        {Control::DroppingIn, Control::DroppingIn, false},
        {Control::ArenaAI, Control::ArenaAI, false},
        {Control::DeadArenaAI, Control::DeadArenaAI, false},
        {Control::RunnerPlayer, Control::DeadRunner, true},  // no follower to take over
        {Control::RunnerSquad, Control::DeadRunner, false},
        {Control::WaitingOnObject, Control::WaitingOnObject, false},
        {Control::DeadRunner, Control::DeadRunner, false},
        {Control::DefenseSquad, Control::DefenseSquad, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // MissionEnded would stay true after the LocalPlayer row and spoil the rows that expect
        // false, so each row gets its own mission.
        GameManager::ResetForTests();
        gm = Object::Create("Mission")->AddComponent<GameManager>();
        PlayableChar* m = Member("D");
        m->SetControlType(c.type);
        // Taken after SetControlType, so it is the controller this type selects and not the one
        // the member woke with.
        ControlBase* before = m->controller;
        m->InternalTakeDamage(500.0f);
        EXPECT_EQ(m->CurrentHealth, 0.0f);
        EXPECT_EQ(m->ControlType, c.typeAfter);
        EXPECT_EQ(gm->MissionEnded, c.missionLost);
        // By default death leaves the controller alone, which covers types that are already dead
        // as well as those such as Network or DefenseSquad. The three lines below list the
        // exceptions.
        ControlBase* expected = before;
        if (c.type == Control::LocalPlayer || c.type == Control::SquadAI) expected = m->DeadAI;
        if (c.type == Control::ArenaAI) expected = m->DeadArenaAI;
        if (c.type == Control::RunnerPlayer || c.type == Control::RunnerSquad) expected = m->DeadRunner;
        EXPECT_EQ(m->controller, expected);
    }
}

// Revival first sets half of the base 100 and then adds the heal, so 10 gives 60. The next 70
// would reach 130 and is capped at 100.
TEST_F(PlayableCharTest, HealingRevivesADeadFollowerAtHalfItsBaseHealthFirst) {
    auto* popups = Object::Create("Info")->AddComponent<RecordedPopups>();
    // Heals report to the static instance, so the recorder has to be installed before the first
    // GiveHealth.
    InGameInfoManager::Instance = popups;
    member->SetControlType(Control::SquadAI);
    member->InternalTakeDamage(500.0f);
    ASSERT_EQ(member->controller, member->DeadAI);

    member->GiveHealth(10.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 60.0f);
    EXPECT_EQ(member->controller, member->SquadAI);
    member->GiveHealth(70.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 100.0f);
    member->GiveHealth(5.0f);  // already full: no number
    // The popup shows the amount asked for, not the gain: 10 though health rose by 60, and 70
    // though only 40 fitted.
    EXPECT_EQ(popups->healed, (std::vector<float>{10.0f, 70.0f}));

    PlayableChar* leader = Member("L");
    // A dead leader is not revived by healing. Its health is zeroed directly, so no death handling
    // runs and the mission is not involved.
    leader->IsLeader = true;
    leader->CurrentHealth = 0.0f;
    leader->GiveHealth(50.0f);
    EXPECT_EQ(leader->CurrentHealth, 0.0f);
}

TEST_F(PlayableCharTest, AFreshStartDropsTheMaximumHealthBonus) {
    // The bonus raises the maximum and the current health together, from 100 to 120, and the
    // negative InitHealth below takes both back to 100.
    member->AddToBaseHealth(20.0f);
    EXPECT_FLOAT_EQ(member->MaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 120.0f);
    member->InitHealth(-1.0f);
    EXPECT_FLOAT_EQ(member->MaxHealth, 100.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 100.0f);
    member->InitHealth(30.0f);
    EXPECT_FLOAT_EQ(member->CurrentHealth, 30.0f);
}

// Game and Arena take the attached weapons and Runner takes the runner list. Defense prefers its
// own list and falls back to the runner list. With no runner list, both Runner and Defense log an
// error, even when defense weapons are present.
TEST_F(PlayableCharTest, EachModeUsesItsOwnWeaponListAndSwitchesTheOthersOff) {
    struct Case {
        Mode mode;
        bool runner, defense;
        const char* expected;  // the list taken, or the error
    };
    const std::vector<Case> cases{
        {Mode::Game, true, true, "attached"},
        {Mode::Arena, false, false, "attached"},
        {Mode::Runner, true, true, "runner"},
        {Mode::Runner, false, true, "Character M has no Runner Mode weapons!"},
        {Mode::Defense, true, true, "defense"},
        {Mode::Defense, true, false, "runner"},
        {Mode::Defense, false, true, "Character M has no Runner Mode or Defense Mode weapons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " " + std::to_string(static_cast<int>(c.mode)));
        GameManager::Mode = c.mode;
        // A new member for each row keeps earlier lists out, and the id stays "M" because the
        // expected messages contain it.
        PlayableChar* m = Member("M");
        auto attached = Weapon("attached", 1);
        auto runner = Weapon("runner", 1);
        auto defense = Weapon("defense", 1);
        m->AttachedWeapons = {attached};
        if (c.runner) m->RunnerWeapons = {runner};
        if (c.defense) m->OptionalDefenseWeapons = {defense};
        LogCapture log;
        m->AwakeInitWeapons();
        const std::string expected = c.expected;
        // A space tells the two kinds of row apart: the list names have none and the error
        // messages do.
        if (expected.find(' ') != std::string::npos) {
            EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
            EXPECT_TRUE(m->Weapons.empty());
            continue;
        }
        ASSERT_EQ(m->Weapons.size(), 1u);
        EXPECT_EQ(m->Weapons.front()->WeaponName, expected);
        EXPECT_EQ(m->Weapons.front()->parentChar, m);
        // A list the row left out is empty and adds nothing here. For the others, the one taken
        // must be on and the rest off.
        for (const auto& list : {m->AttachedWeapons, m->RunnerWeapons, m->OptionalDefenseWeapons})
            for (const auto& w : list) EXPECT_EQ(w->ObjectActive, w->WeaponName == expected) << w->WeaponName;
    }
}

// A is at level 1 of 0 to 2 and can still grow, B is locked, and C is unlocked but at its top
// level. So C counts as unlocked yet not as upgradeable.
TEST_F(PlayableCharTest, WeaponQueriesFollowLockAndLevel) {
    auto a = Weapon("A", 3, false, 1);
    auto b = Weapon("B", 2, true);
    auto c = Weapon("C", 2, false, 1);  // at its last level
    member->Weapons = {a, b, c};
    // Damage adds up over the levels reached: 4 + 6 = 10 at level 1, with the 100 of level 2 left
    // out.
    a->UpgradeTree[0]->DamageDone = 4.0f;
    a->UpgradeTree[1]->DamageDone = 6.0f;
    a->UpgradeTree[2]->DamageDone = 100.0f;  // not reached yet

    EXPECT_EQ(member->GetLockedWeapons(), std::vector<WeaponAbility*>{b.get()});
    EXPECT_EQ(member->GetUpgradeableWeapons(), std::vector<WeaponAbility*>{a.get()});
    EXPECT_EQ(member->GetNumUnlockedWeapons(), 2);

    // With (true, false) only the unlocked A and C come back, in list order and with damage. With
    // (false, true) the locked B is included as well, and the first entry's damage stays 0.
    const auto active = member->GetUnlockedWeaponAbilityData(true, false);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].Name, "A");
    EXPECT_EQ(active[0].Level, 1);
    EXPECT_FLOAT_EQ(active[0].DamageDone, 10.0f);
    EXPECT_EQ(active[1].Ability, c.get());
    EXPECT_EQ(member->GetUnlockedWeaponAbilityData(false, true).size(), 3u);
    EXPECT_EQ(member->GetUnlockedWeaponAbilityData(false, true)[0].DamageDone, 0.0f);

    // An inactive member reports no weapons for this query, even though A and C are still
    // unlocked.
    member->gameObject()->SetActive(false);
    EXPECT_TRUE(member->GetUnlockedWeaponAbilityData(true, true).empty());
}

// The first Upgrade of a locked weapon only unlocks it at level 0, and the second moves it to
// level 1. At each point one level at most is active.
TEST_F(PlayableCharTest, UpgradesSwitchTheOneActiveLevelThatTheFrameSteps) {
    auto weapon = Weapon("A", 2, true);
    // Linked by hand because this test skips AwakeInitWeapons, which sets the parent elsewhere.
    weapon->parentChar = member;
    member->Weapons = {weapon};
    const auto active = [&] {
        return std::vector<bool>{weapon->UpgradeTree[0]->IsActive(), weapon->UpgradeTree[1]->IsActive()};
    };
    EXPECT_EQ(weapon->CurrentLevel(), nullptr);
    weapon->Upgrade();  // taken at its current level
    EXPECT_EQ(active(), (std::vector<bool>{true, false}));
    EXPECT_EQ(weapon->CurrentLevel(), weapon->UpgradeTree[0]);
    weapon->Upgrade();
    EXPECT_EQ(active(), (std::vector<bool>{false, true}));
    EXPECT_EQ(weapon->CurrentLevel(), weapon->UpgradeTree[1]);
    // A weapon list the mode does not use is not stepped, whatever its levels.
    weapon->ObjectActive = false;
    EXPECT_FALSE(weapon->IsActive());
    EXPECT_EQ(weapon->CurrentLevel(), nullptr);
}

// The abilities are held by shared pointers, so a plain member-wise copy would share them and an
// upgrade on the copy would show up on the original.
TEST_F(PlayableCharTest, ACopyOwnsItsWeapons) {
    member->AttachedWeapons = {Weapon("A", 2)};
    PlayableChar* copy = engine::Instantiate(*member);
    ASSERT_EQ(copy->AttachedWeapons.size(), 1u);
    EXPECT_NE(copy->AttachedWeapons[0], member->AttachedWeapons[0]);
    copy->AttachedWeapons[0]->Level = 1;
    EXPECT_EQ(member->AttachedWeapons[0]->Level, 0);
}

TEST_F(PlayableCharTest, RestoringADeadMemberMakesItAGhostAndALivingOneTakesItsWeaponStates) {
    auto weapon = Weapon("A", 3, true);
    member->AttachedWeapons = {weapon};
    member->Weapons = member->AttachedWeapons;
    member->SetControlType(Control::SquadAI);

    // The weapon states are two parallel lists, lock flags and then levels, with one entry for
    // each weapon. Here the locked weapon becomes unlocked at level 2.
    member->RestoreFromSave(40.0f, {1.0f, 2.0f}, Hash32(), 7, {{false}, {2}}, {});
    EXPECT_FLOAT_EQ(member->CurrentHealth, 40.0f);
    EXPECT_EQ(member->Pos.x, 1.0f);
    EXPECT_EQ(member->NumEnemyKills, 7);
    EXPECT_FALSE(weapon->IsLocked);
    EXPECT_EQ(weapon->Level, 2);
    EXPECT_TRUE(weapon->OwnerAlive());
    EXPECT_EQ(member->controller, member->SquadAI);

    // The weapon has levels 0 to 2, so 9 must not be stored. The 2 that remains is both its
    // earlier level and its last one.
    member->RestoreFromSave(40.0f, {}, Hash32(), 0, {{false}, {9}}, {});  // a level the weapon lacks
    EXPECT_EQ(weapon->Level, 2);

    // Zero health swaps in DeadAI but leaves the type at SquadAI, the same pair that a fatal hit
    // produces. The weapon also sees its owner as dead.
    member->RestoreFromSave(0.0f, {}, Hash32(), 0, {{false}, {1}}, {});
    EXPECT_EQ(member->controller, member->DeadAI);
    EXPECT_FALSE(weapon->OwnerAlive());
    EXPECT_EQ(member->ControlType, Control::SquadAI);

    GameManager::Mode = Mode::Runner;  // no resume outside the regular mode
    // The call is ignored in Runner mode, so the 0 from the restore above is still there instead
    // of 90.
    member->RestoreFromSave(90.0f, {}, Hash32(), 0, {}, {});
    EXPECT_EQ(member->CurrentHealth, 0.0f);
}

// The right edge is at 1, so a member at 1.5 is put back to 1.0. A follower is also turned around
// and given a speed of 0.25, while the local player keeps both direction and speed.
TEST_F(PlayableCharTest, TheMapsBoundsPushAMemberBackAndTurnAFollowerInward) {
    // The fixture does not reset MapManager, so this test clears it at both ends to keep its small
    // bounds away from other tests.
    MapManager::ResetForTests();
    auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = Object::Create("Map")->AddComponent<MapBase>();
    maps->CurMap = map;
    map->BoundariesActive = true;
    map->TopLeftBoundary = {-1.0f, 1.0f};
    map->BottomRightBoundary = {1.0f, -1.0f};
    for (Control type : {Control::SquadAI, Control::LocalPlayer}) {
        SCOPED_TRACE(static_cast<int>(type));
        member->SetControlType(type);
        // Set again for each type, because the follower's pass leaves the position, direction and
        // speed changed.
        member->Pos = {1.5f, 0.0f};
        member->DirVec = {1.0f, 0.0f};
        // With no speed of its own the member does not travel during the frame, so the change of
        // position comes from the bounds alone.
        member->BaseSpeed = 0.0f;
        bool pos = false, visual = false, shadow = false;
        member->FrameUpdate(0.1f, pos, visual, shadow);
        EXPECT_FLOAT_EQ(member->Pos.x, 1.0f);
        const bool follower = type == Control::SquadAI;
        EXPECT_FLOAT_EQ(member->DirVec.x, follower ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(member->BaseSpeed, follower ? 0.25f : 0.0f);
    }
    MapManager::ResetForTests();
}

// All steps run on one member, so each starts from the state the step before it left. The mode
// stays Game throughout, yet the later calls select runner controllers.
TEST_F(PlayableCharTest, MembershipStepsSwitchTheControlAndVisibility) {
    member->Unlock();  // regular mode: drops in
    EXPECT_EQ(member->ControlType, Control::DroppingIn);
    EXPECT_EQ(member->controller, member->DroppingIn);
    // The flag is set on the squad controller while DroppingIn is still in charge.
    EXPECT_TRUE(member->SquadAI->HeadForTargetPos);
    EXPECT_TRUE(member->IsActive());

    member->Relock();
    EXPECT_EQ(member->ControlType, Control::None);
    EXPECT_FALSE(member->IsActive());

    member->PartiallyUnlock({2.0f, 3.0f}, 0.5f);
    EXPECT_EQ(member->controller, member->WaitingOnObject);
    EXPECT_FALSE(member->CollisionEnabled);
    EXPECT_FLOAT_EQ(member->Height, 0.5f);
    member->FullyUnlock();
    EXPECT_EQ(member->controller, member->RunnerSquad);
    EXPECT_FLOAT_EQ(member->RunnerSquad->HeightVel, 0.5f);

    auto first = Weapon("first", 2, true);
    member->Weapons = {first};
    // Promotion also unlocks the first weapon, which was locked until here.
    member->BecomeSquadLeader(true);
    EXPECT_TRUE(member->IsLeader);
    EXPECT_EQ(member->controller, member->RunnerControl);
    EXPECT_FALSE(first->IsLocked);
    EXPECT_FLOAT_EQ(member->RunnerControl->HeightVel, 0.5f);
}

TEST_F(PlayableCharTest, FreeingAMemberAlreadyInTheSquadOnlyWarns) {
    LogCapture log;
    member->Pos = {3.0f, 3.0f};
    member->Free({0.0f, 0.0f});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Squad character M has already been unlocked."});
    EXPECT_EQ(member->Pos.x, 3.0f);

    // Whether the object is active decides if the member counts as already in the squad. Once it
    // is inactive, the same call activates it, moves it to the given place and makes it a
    // follower.
    member->gameObject()->SetActive(false);
    member->Free({1.0f, 0.0f});
    EXPECT_TRUE(member->IsActive());
    EXPECT_EQ(member->ControlType, Control::SquadAI);
    EXPECT_EQ(member->Pos.x, 1.0f);
}

}  // namespace
