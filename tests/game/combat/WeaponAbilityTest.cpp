/*
 * Checks how a weapon ability moves through its levels, where each level is an object of its own
 * and the active one does the work. Upgrade has two roles: on a locked weapon it unlocks at the
 * current level, and on an unlocked one it goes up a level. Taking a weapon also reaches outside
 * the ability, into the manager's second-weapon flag and the squad's list of members. Downgrade,
 * Init and ResetObj are checked for what they refuse, keep and clear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

// A regular-mode local squad of "Hero", who leads, and "Late", who has not joined yet.
class WeaponAbilityTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        // Set before the squads are filled, so that they are made for the regular mode.
        GameManager::Mode = GameManager::GameMode::Game;
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero", "Late"}});
        hero = squads->LocalSquad->Leader;
        // Part of the roster, but not yet among the unlocked members; taking one of its weapons
        // changes that.
        late = squads->LocalSquad->squad[1];
    }
    void TearDown() override {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A weapon of three levels for `member`, locked (level < 0) or unlocked at `level`.
    std::shared_ptr<WeaponAbility> Weapon(PlayableChar& member, const std::string& name, int level) {
        auto weapon = GiveWeapon(member, name, {0.0f, 0.0f, 0.0f}, level);
        weapon->ObjectName = name + " ability";
        return weapon;
    }
    // Which levels are active.
    static std::vector<bool> Active(const WeaponAbility& weapon) {
        // One flag per level in order, which also shows that no second level was left active.
        std::vector<bool> active;
        for (const WeaponBase* level : weapon.UpgradeTree) active.push_back(level->IsActive());
        return active;
    }

    SquadsManager* squads = nullptr;
    PlayableChar* hero = nullptr;
    PlayableChar* late = nullptr;
};

TEST_F(WeaponAbilityTest, TheFirstUpgradeUnlocksWithoutRaisingAndTheRestRaiseUpToTheLastLevel) {
    auto gun = Weapon(*hero, "Gun", -1);
    // Sent while no level is active. The state has to be remembered, because the level switched on
    // later must start with it.
    gun->OwnerChangedState(false);
    gun->Upgrade();
    EXPECT_FALSE(gun->IsLocked);
    EXPECT_EQ(gun->Level, 0);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(gun->UpgradeTree[0]->OwnerIsAlive);  // the new level learns the owner's state

    // From 0 to 1 to 2, the last of three levels.
    gun->Upgrade();
    gun->Upgrade();
    EXPECT_EQ(gun->Level, 2);
    EXPECT_EQ(gun->CurActiveWeaponLevel, gun->UpgradeTree[2]);
    // Created just before the upgrade past the end, so the list holds its message alone. The
    // refusal leaves both level and active object as they were.
    LogCapture log;
    gun->Upgrade();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Tried to upgrade Gun ability beyond its max"});
    EXPECT_EQ(gun->Level, 2);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{false, false, true}));

    // A level restored or set before the weapon is taken is where it unlocks.
    auto bow = Weapon(*hero, "Bow", -1);
    // The weapon is still locked, so this sets where it will unlock; Upgrade then keeps 1 instead
    // of going to 2.
    bow->Level = 1;
    bow->Upgrade();
    EXPECT_EQ(bow->Level, 1);
    EXPECT_EQ(Active(*bow), (std::vector<bool>{false, true, false}));
}

TEST_F(WeaponAbilityTest, OnlyTakingAWeaponBesideAnActiveOneMarksTheSecondWeapon) {
    auto first = Weapon(*hero, "First", -1);
    auto second = Weapon(*hero, "Second", -1);
    first->Upgrade();
    EXPECT_FALSE(squads->SecondWeaponSelected);
    first->Upgrade();  // raising it is not taking another
    EXPECT_FALSE(squads->SecondWeaponSelected);
    second->Upgrade();
    EXPECT_TRUE(squads->SecondWeaponSelected);
}

TEST_F(WeaponAbilityTest, TheCardShowsTheNextLevelOnlyForAnUnlockedWeaponOfAMemberInTheSquad) {
    struct Case {
        bool locked;
        int level;
        bool inSquad;
        int shown;  // -1: none
    };
    // A locked weapon shows the level it would unlock at. An unlocked one shows the next level if
    // its owner is in the squad, and otherwise its present level. At the last level there is
    // nothing to show in either case, so that rule comes before the one about the squad.
    const std::vector<Case> cases = {
        {true, 0, true, 0},   {true, 2, true, 2},   {true, 0, false, 0},  {false, 0, true, 1},
        {false, 1, false, 1}, {false, 2, true, -1}, {false, 2, false, -1},
    };
    for (const Case& c : cases) {
        auto weapon = Weapon(c.inSquad ? *hero : *late, "W", c.locked ? -1 : c.level);
        // Sets the level for locked weapons too, so that lock and level vary independently.
        weapon->Level = c.level;
        const WeaponBase* expected = c.shown < 0 ? nullptr : weapon->UpgradeTree[static_cast<size_t>(c.shown)];
        EXPECT_EQ(weapon->GetUpgradeBase(), expected)
            << "locked " << c.locked << " level " << c.level << " in squad " << c.inSquad;
    }
}

TEST_F(WeaponAbilityTest, ADowngradeStepsDownButALockedInactiveOrFirstLevelWeaponIsRefused) {
    LogCapture log;
    auto locked = Weapon(*hero, "Locked", -1);
    locked->Downgrade();
    auto first = Weapon(*hero, "First", 0);
    first->Downgrade();
    auto idle = Weapon(*hero, "Idle", 1);
    // Unlocked and above level 0, but its object is switched off; that alone is enough for a
    // refusal.
    idle->UpgradeTree[1]->SetActive(false);
    idle->Downgrade();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Can't downgrade weapon Locked (Locked ability): it is locked or inactive",
                                "Can't downgrade weapon First (First ability): it is at level 0",
                                "Can't downgrade weapon Idle (Idle ability): it is locked or inactive"}));
    // The refused weapons keep their lock and level.
    EXPECT_TRUE(locked->IsLocked);
    EXPECT_EQ(first->Level, 0);
    EXPECT_EQ(idle->Level, 1);

    auto gun = Weapon(*hero, "Gun", 2);
    // Level 2 is switched off and level 1 on, and the current level pointer follows.
    gun->Downgrade();
    EXPECT_EQ(gun->Level, 1);
    EXPECT_EQ(gun->CurActiveWeaponLevel, gun->UpgradeTree[1]);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{false, true, false}));
}

TEST_F(WeaponAbilityTest, TakingTheWeaponOfAMemberOutsideTheSquadBringsTheMemberIn) {
    auto gun = Weapon(*late, "Gun", -1);
    gun->Upgrade();
    // The upgrade both activates the member and adds it to those taking part, and the weapon
    // itself starts at level 0.
    EXPECT_TRUE(late->IsActive());
    const auto& members = squads->LocalSquad->unlockedChars;
    EXPECT_NE(std::find(members.begin(), members.end(), late), members.end());
    EXPECT_EQ(gun->Level, 0);
}

TEST_F(WeaponAbilityTest, StartAndResetFollowTheDesignerLockAndOnlyResetReturnsToTheFirstLevel) {
    auto gun = Weapon(*hero, "Gun", 1);
    gun->IsLockedByDefault = false;
    // A leftover damage total that the next Init has to clear.
    gun->UpgradeTree[1]->DamageDone = 5.0f;
    // The argument overrides the designer's setting: the weapon locks although IsLockedByDefault
    // is false. The level stays at 1 behind the lock.
    gun->Init(true);  // a follower's weapons start locked
    EXPECT_TRUE(gun->IsLocked);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(gun->UpgradeTree[1]->DamageDone, 0.0f);
    // Without the override IsLockedByDefault decides, so the weapon unlocks, at the level it had
    // kept.
    gun->Init(false);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{false, true, false}));  // the level carries into the start

    // Gives the level about to be left a renderer, to show that the reset switches off its picture
    // along with its object.
    gun->UpgradeTree[1]->TheRenderer = gun->UpgradeTree[1]->gameObject()->AddComponent<engine::SpriteRenderer>();
    gun->ResetObj();
    // Unlike Init, ResetObj drops the level: from 1 back to 0, with the weapon still unlocked.
    EXPECT_EQ(gun->Level, 0);
    EXPECT_EQ(Active(*gun), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(gun->UpgradeTree[1]->TheRenderer->enabled());
    EXPECT_EQ(gun->CurActiveWeaponLevel, gun->UpgradeTree[0]);
}

}  // namespace
