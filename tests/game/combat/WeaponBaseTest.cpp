/*
 * Drives WeaponBase through the shared weapon scene and checks three of its decisions: when the
 * arena gate is closed, what owner set-up records, and when a frame must be skipped. The game
 * mode, the HUD and the arena scene manager are static state, so the gate test rebuilds them for
 * each row. The other two tests reuse one weapon for several owners, which also shows that a later
 * set-up replaces what an earlier one left.
 */
#include "game/combat/WeaponBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/ShaderProps.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using WeaponBaseTest = WeaponTestScene;

struct GateCase {
    bool arenaMode;
    bool withHud;
    bool introFinished;
    bool battleEnded;
    bool closed;
};

TEST_F(WeaponBaseTest, TheArenaGateIsOpenOnlyBetweenTheIntroAndTheEndOfTheBattle) {
    const std::vector<GateCase> cases = {
        {false, false, false, false, false},  // other modes never wait
        {true, true, false, false, true},     // the intro runs
        {true, true, true, false, false},
        {true, true, true, true, true},       // the battle is over
        {true, false, false, false, true},    // no HUD: the intro never finished
    };
    for (const GateCase& c : cases) {
        GameManager::Mode = c.arenaMode ? GameManager::GameMode::Arena : GameManager::GameMode::Game;
        // Drops the instances installed for the previous row; otherwise the last row, which wants
        // no HUD, would still find the finished intro of the row before it.
        ArenaHUD::ResetForTests();
        ArenaSceneManager::ResetForTests();
        if (c.withHud) {
            EnterArena(c.introFinished);
            arena->BattleEnded = c.battleEnded;
        }
        EXPECT_EQ(WeaponBase::ArenaGateClosed(), c.closed)
            << c.arenaMode << c.withHud << c.introFinished << c.battleEnded;
    }
}

TEST_F(WeaponBaseTest, OwnerSetUpNamesTheSquadMemberAndInTheArenaItsTeam) {
    FillSquads(*squads, {{"Home"}, {"Away"}});
    GameManager::Mode = GameManager::GameMode::Arena;
    // The away member first: setting the weapon up for the home member must turn the colour back.
    auto* weapon = Weapon<WeaponBase>();
    for (const size_t s : {size_t{1}, size_t{0}}) {
        PlayableChar* member = squads->squads[s]->Leader;
        weapon->PoolCreationInit(member);
        EXPECT_EQ(weapon->Parent, member);
        EXPECT_EQ(weapon->ParentChar, member);
        // Squad 0 is the home team and gives 0, squad 1 is the away team and gives 1.
        EXPECT_EQ(weapon->TheRenderer->propertyBlock().GetFloat(ShaderProps::AwayTeam), s == 0 ? 0.0f : 1.0f);
    }
    WeaponTarget* zombie = Zombie({0.0f, 1.0f});
    weapon->PoolCreationInit(zombie);
    EXPECT_EQ(weapon->Parent, zombie);
    EXPECT_EQ(weapon->ParentChar, nullptr);
}

TEST_F(WeaponBaseTest, AWeaponStandsStillWhilePausedOrWhileItsSquadOwnerIsDead) {
    auto* weapon = Weapon<WeaponBase>();
    weapon->PoolCreationInit(hero);
    // True means that the weapon must skip this frame, so a living, unpaused owner gives false.
    EXPECT_FALSE(weapon->BaseUpdate());
    weapon->SetWeaponPause(true);
    EXPECT_TRUE(weapon->BaseUpdate());
    weapon->SetWeaponPause(false);
    // The pause is lifted first, so the hero's death alone has to account for the next true.
    hero->CurrentHealth = 0.0f;
    EXPECT_TRUE(weapon->BaseUpdate());

    WeaponTarget* zombie = Zombie({0.0f, 1.0f});
    zombie->CurrentHealth = 0.0f;
    weapon->PoolCreationInit(zombie);
    EXPECT_FALSE(weapon->BaseUpdate());  // only a squad owner's death stops it
}

}  // namespace
