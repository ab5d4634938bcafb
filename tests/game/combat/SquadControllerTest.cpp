/*
 * Drives a SquadController through creation in the different game modes, formation, unlocking and
 * removal, projectile and pickup contact, health, experience and weapons. SquadControllerTest
 * resets the static managers and its Make fills the one squad object; the derived fixtures add
 * shots, pickups, or members with weapons and passives. The game mode is a static that must be set
 * before CreateSquad, which takes no mode of its own but builds a different formation for each.
 * The tests then call the controller directly and check the members, the captured warnings or the
 * calls that small recording subclasses counted.
 */
#include "game/combat/SquadController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/ModalManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/ui/UIProgressBar.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using engine::Vector2;
using Control = PlayableChar::ControlTypes;
using Mode = GameManager::GameMode;

// An enemy projectile that counts its impacts.
class CountedShot : public engine::Cloneable<CountedShot, OrdnanceBase> {
public:
    void OnImpact(bool) override { ++impacts; }
    int impacts = 0;
};

// A pickup that records who collected it.
class RecordedPickup : public engine::Cloneable<RecordedPickup, PickupBase> {
public:
    void CollectedByPlayer(PlayableChar* character) override { collectors.push_back(character); }
    std::vector<PlayableChar*> collectors;
};

// Base fixture with one SquadsManager and one squad. The managers are static and outlive a test,
// so they are reset both before and after it; the fixed random seed makes every run draw the same
// numbers.
class SquadControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        engine::Random::InitState(7);
        manager = Object::Create("Squads")->AddComponent<SquadsManager>();
        // The followers' ring takes its radius from here, which is why the expected slots are
        // written as Slot(2.0f, ...).
        manager->SquadRadius = 2.0f;
    }
    void TearDown() override {
        // Members and rounds queue transform writes; none may outlive the objects they name.
        TransUpdate::Shutdown();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A squad of `count` members made in `mode` with those controls.
    SquadController& Make(Mode mode, int count, Control leader = Control::LocalPlayer, Control rest = Control::SquadAI) {
        // The mode has to be in place before CreateSquad below. Make may be called several times
        // in one test, and each call fills the same squad object anew, so references to earlier
        // members should not be used afterwards.
        GameManager::Mode = mode;
        std::vector<std::shared_ptr<CharData>> records;
        for (int i = 0; i < count; ++i) records.push_back(SquadRecord("M" + std::to_string(i)));
        squad.CreateSquad(records, "Squad", {}, leader, rest);
        return squad;
    }

    // Zero degrees is straight up and angles grow counterclockwise: Slot(2, 90) is (-2, 0), to the
    // left of the leader.
    static Vector2 Slot(float radius, float degrees) {
        const float theta = degrees * engine::Mathf::Deg2Rad;
        return {-radius * std::sin(theta), radius * std::cos(theta)};
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    SquadsManager* manager = nullptr;
    // Held by value and not known to the manager as its LocalSquad unless a test assigns it, as
    // the HUD test does.
    SquadController squad;
};

// A squad of one that takes half damage from projectiles, and an enemy with an attack of 10 whose
// weapon is the source of the shots. Nothing is moved from the origin, so each shot overlaps the
// member from the start, and a call to LateFrameUpdate is enough to resolve the hits.
class ProjectileHits : public SquadControllerTest {
protected:
    void SetUp() override {
        SquadControllerTest::SetUp();
        OrdnanceManager::Instance = nullptr;
        ordnance = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        enemy = Object::Create("Enemy")->AddComponent<Character>();
        enemy->TotalAttack = 10.0f;
        weapon = Object::Create("Weapon")->AddComponent<WeaponBase>();
        // Damage is traced back from the shot to its ParentWeapon, from there to this Parent, and
        // then to the enemy's TotalAttack. Without the link a shot would have no attack value to
        // take its share of.
        weapon->Parent = enemy;
        Make(Mode::Game, 1);
        PlayableChar* m = squad.Leader;
        m->Collider = m->gameObject()->AddComponent<engine::CircleCollider2D>(0.3f);
        m->PoolCreationInit();
        m->Collider->SetEnabled(true);
        m->PassiveAbilitiesManager = m->gameObject()->AddComponent<PassiveAbilitiesManager>();
        // Halves projectile damage: a shot with a share of 0.4 does 10 x 0.4 x 0.5 = 2.
        m->PassiveAbilitiesManager->ReducedDamageOnProjectilesPercentage = 0.5f;
    }
    void TearDown() override {
        // The static pointer is cleared before the base fixture takes the scene down, so the next
        // test does not start with a manager from this one.
        OrdnanceManager::Instance = nullptr;
        SquadControllerTest::TearDown();
    }
    CountedShot* Shot(float percent) {
        Object* o = Object::Create("Shot");
        o->layer = Consts::EnemyProjectileLayer;
        auto* shot = o->AddComponent<CountedShot>();
        shot->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        shot->PoolCreationInit();
        shot->Collider->SetEnabled(true);
        shot->ParentWeapon = weapon;
        shot->DamagePercent = percent;
        // This flag is what makes the shot live. A test that wants a spent shot clears it again
        // and leaves the rest of the setup as it is.
        shot->CollisionEnabled = true;
        ordnance->RegisterOrdnance(shot);
        return shot;
    }

    OrdnanceManager* ordnance = nullptr;
    Character* enemy = nullptr;
    WeaponBase* weapon = nullptr;
};

TEST_F(ProjectileHits, EachLiveProjectileHurtsByItsShareOfTheShootersAttack) {
    CountedShot* first = Shot(0.4f);
    CountedShot* second = Shot(1.0f);
    CountedShot* spent = Shot(1.0f);
    // The spent shot is registered and overlaps the member like the others, so this flag alone
    // keeps it from hurting and from counting an impact.
    spent->CollisionEnabled = false;
    squad.LateFrameUpdate();
    // 10 x 0.4 x 0.5 + 10 x 1 x 0.5
    EXPECT_FLOAT_EQ(squad.Leader->CurrentHealth, 100.0f - 2.0f - 5.0f);
    EXPECT_EQ(first->impacts, 1);
    EXPECT_EQ(second->impacts, 1);
    EXPECT_EQ(spent->impacts, 0);
}

TEST_F(ProjectileHits, ADodgeSparesTheMemberEveryProjectileOfThatFrame) {
    CurrentPassiveData& dodge = squad.Leader->PassiveAbilitiesManager->ChanceToDodgeProjectilesData;
    dodge.IsUnlocked = true;
    dodge.Value = 2.0f;  // every roll succeeds
    CountedShot* first = Shot(0.5f);
    CountedShot* second = Shot(0.5f);
    squad.LateFrameUpdate();
    EXPECT_FLOAT_EQ(squad.Leader->CurrentHealth, 100.0f);
    // A dodged shot gets no OnImpact, so it is not used up by the dodge and can still hit later.
    EXPECT_EQ(first->impacts + second->impacts, 0);

    dodge.Value = 0.0f;  // the projectiles still overlap and hit on the next frame
    squad.LateFrameUpdate();
    // Each shot does 10 x 0.5 x 0.5 = 2.5, and both land in this frame.
    EXPECT_FLOAT_EQ(squad.Leader->CurrentHealth, 100.0f - 5.0f);
    EXPECT_EQ(first->impacts + second->impacts, 2);
}

TEST_F(ProjectileHits, TheShootersHealthConditionalPassivesRaiseItsShot) {
    enemy->PassiveAbilitiesManager = enemy->gameObject()->AddComponent<PassiveAbilitiesManager>();
    // 80 is above the threshold of 50 set below, so the active passive multiplies the shot by 1.5
    // and 2 damage becomes 3.
    enemy->CurrentHealth = 80.0f;
    enemy->IncreasedDamageWhenHealthGreaterThanValue = 50.0f;
    enemy->PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData = {.Value = 1.5f, .IsActive = true};
    Shot(0.4f);
    squad.LateFrameUpdate();
    EXPECT_FLOAT_EQ(squad.Leader->CurrentHealth, 100.0f - 3.0f);  // 10 x 0.4 x 0.5 x 1.5
}

TEST_F(SquadControllerTest, FollowersTakeRingSlotsAroundTheLeaderLockedOnesIncluded) {
    struct Case {
        int members;
        float start;
    };
    for (Case c : {Case{2, 30.0f}, Case{3, 10.0f}, Case{5, 45.0f}}) {
        SCOPED_TRACE(c.members);
        Make(Mode::Game, c.members);
        squad.PositionSquad(c.start);
        // The leader stands in the middle and takes no slot, so the circle is shared by the
        // followers alone. With three members and a start of 10 the step is 180, and the followers
        // land at 190 and 370 degrees, the latter being 10 again.
        const float step = 360.0f / static_cast<float>(c.members - 1);
        for (int k = 1; k < c.members; ++k) {
            EXPECT_FALSE(squad.squad[size_t(k)]->IsActive());  // locked, yet placed
            ExpectNear(squad.squad[size_t(k)]->SquadOffset, Slot(2.0f, c.start + float(k) * step));
        }
    }
    // A squad of two puts its follower at the start angle itself.
    Make(Mode::Game, 2);
    squad.PositionSquad(90.0f);
    ExpectNear(squad.squad[1]->SquadOffset, {-2.0f, 0.0f});
}

TEST_F(SquadControllerTest, AMemberDroppingInOrALeaderKeepsItsSlot) {
    Make(Mode::Game, 3);
    squad.PositionSquad(0.0f);
    const Vector2 kept = squad.squad[1]->SquadOffset;
    squad.squad[1]->ControlType = Control::DroppingIn;
    squad.PositionSquad(45.0f);
    ExpectNear(squad.squad[1]->SquadOffset, kept);
    ExpectNear(squad.Leader->SquadOffset, {});
    // The member dropping in is skipped but still uses up its place in the count: with a step of
    // 180, member 2 stays at 45 + 2 x 180 and does not move up to 45 + 180.
    ExpectNear(squad.squad[2]->SquadOffset, Slot(2.0f, 45.0f + 360.0f));
}

TEST_F(SquadControllerTest, TheReshuffleWaitsForTheCountdownAndForTheLeaderToStand) {
    Make(Mode::Game, 3);
    const Vector2 first = squad.squad[1]->SquadOffset;
    squad.Leader->BaseSpeed = 1.0f;
    for (int i = 0; i < 30; ++i) {
        // Set again before each pass, so every pass sees a walking leader whatever FrameUpdate did
        // to the speed.
        squad.Leader->BaseSpeed = 1.0f;
        squad.FrameUpdate(0.1f);
    }
    ExpectNear(squad.squad[1]->SquadOffset, first);  // 3 s walked: still the first ring
    // The countdown has run out, and it is only the leader's movement that holds the reshuffle
    // back.
    EXPECT_LT(squad.fTimeUntilSquadShuffle, 0.0f);

    squad.Leader->BaseSpeed = 0.01f;
    // A speed of 0.01 counts as standing. No time passes in this call, so the change of speed
    // alone sets off the reshuffle that was already due.
    squad.FrameUpdate(0.0f);
    // Only the fact that the slot moved is checked, not where it went.
    EXPECT_GT((squad.squad[1]->SquadOffset - first).magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(squad.fTimeUntilSquadShuffle, SquadController::SquadShuffleDelay);
}

TEST_F(SquadControllerTest, CreationResetsTheDamageTotalAndSetsUpEachModesFormation) {
    // A leftover from an earlier squad, which CreateSquad has to clear.
    squad.TotalDamageDone = 50.0f;
    Make(Mode::Arena, 3, Control::ArenaAI, Control::ArenaAI);
    EXPECT_EQ(squad.TotalDamageDone, 0.0f);
    EXPECT_EQ(squad.GetNumUnlocked(), 3);

    Make(Mode::Defense, 2, Control::DefenseSquad, Control::DefenseSquad);
    // In defense just the first member starts unlocked, and the index already points at member 1,
    // the next to be brought in.
    EXPECT_EQ(squad.iDefenseSquadIdx, 1);
    EXPECT_EQ(squad.GetNumUnlocked(), 1);
    EXPECT_EQ(squad.GetLockedChars(), std::vector<PlayableChar*>{squad.squad[1]});

    manager->GapBetweenChars = 0.5f;
    Make(Mode::Runner, 5, Control::RunnerPlayer, Control::RunnerSquad);
    // Runner followers are placed in pairs, right and then left, with each pair one gap of 0.5
    // further out. The vertical offset varies a little, so it is checked as a range.
    const float xs[] = {0.5f, -0.5f, 1.0f, -1.0f};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(squad.runnerSquadOffs[k].x, xs[k]);
        EXPECT_GE(squad.runnerSquadOffs[k].y, -0.03f);
        EXPECT_LE(squad.runnerSquadOffs[k].y, -0.015f);
    }
    // Four offsets are prepared, but none is handed out until a follower is fully unlocked.
    EXPECT_EQ(squad.iRunnerSquadOffsIdx, 0);
}

TEST_F(SquadControllerTest, AQueuedMemberLeavesAtTheEndOfThePass) {
    Make(Mode::Arena, 3, Control::ArenaAI, Control::ArenaAI);
    PlayableChar* ghost = squad.squad[1];
    squad.QueueCharForRemoval(ghost);
    // Queueing changes nothing yet. The member still counts until FrameUpdate has finished its
    // pass, so the list of members does not shrink while the pass goes over it.
    EXPECT_EQ(squad.GetNumUnlocked(), 3);
    squad.FrameUpdate(0.016f);
    EXPECT_EQ(squad.GetAllUnlockedChars(), (std::vector<PlayableChar*>{squad.squad[0], squad.squad[2]}));
    EXPECT_FALSE(ghost->IsActive());
    EXPECT_TRUE(squad.queuedForRemoval.empty());
    // The squad size counts everyone the squad was created with, including members that were
    // removed.
    EXPECT_EQ(squad.GetSquadSize(), 3);

    // Unlike a queued removal, a death takes effect in the call itself: of the two members left,
    // one remains.
    squad.CharIsDead(squad.squad[2]);
    EXPECT_EQ(squad.GetNumDeadChars(), 1);
    EXPECT_EQ(squad.GetNumUnlocked(), 1);
}

TEST_F(SquadControllerTest, UnlockingWarnsAboutUnknownAndActiveMembersAndOtherwiseJoins) {
    Make(Mode::Game, 3);
    // The warning about an active member names it by this identifier, so it has to be known to the
    // test.
    squad.Leader->InternalIdentifier = "M0";
    LogCapture log;
    squad.UnlockChar(-12345);
    squad.UnlockChar(squad.Leader->GetInstanceID());
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Squad character with Instance ID -12345 not found in list",
                                                        "Squad character M0 has already been unlocked."}));
    EXPECT_EQ(squad.GetNumUnlocked(), 1);
    // Neither refused call may ask for the unlock sound; the successful one further down does.
    EXPECT_FALSE(manager->PlayCharUnlockSFX);

    squad.UnlockChar(squad.squad[2]->GetInstanceID());
    // Members are listed in the order in which they were unlocked, and member 1, still locked, is
    // left out.
    EXPECT_EQ(squad.GetAllUnlockedChars(), (std::vector<PlayableChar*>{squad.squad[0], squad.squad[2]}));
    EXPECT_TRUE(squad.squad[2]->IsActive());
    EXPECT_TRUE(manager->PlayCharUnlockSFX);

    log.Clear();
    // This lookup goes by the hash of a name and not by instance ID. An unknown name gives a null
    // pointer and a warning, and no member changes.
    EXPECT_EQ(squad.FreeSquadCharacter(Hash32::Compute("nobody"), {}), nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"FreeSquadCharacter(): Squad character not found in list"});
}

TEST_F(SquadControllerTest, RunnerHealthChangesStayBetweenOneAndTheMaximum) {
    Make(Mode::Arena, 3, Control::ArenaAI, Control::ArenaAI);
    for (PlayableChar* m : squad.squad) m->MaxHealth = 100.0f;
    squad.squad[0]->CurrentHealth = 40.0f;
    squad.squad[1]->CurrentHealth = 90.0f;
    squad.squad[2]->CurrentHealth = 0.0f;  // the dead are left alone

    squad.AdjustHealthForRunner(0.25f);
    // The change is a share of the maximum health, not of the current health: 40 + 0.25 x 100 =
    // 65. The second member would reach 115 and stops at 100.
    EXPECT_FLOAT_EQ(squad.squad[0]->CurrentHealth, 65.0f);
    EXPECT_FLOAT_EQ(squad.squad[1]->CurrentHealth, 100.0f);
    EXPECT_FLOAT_EQ(squad.squad[2]->CurrentHealth, 0.0f);

    squad.AdjustHealthForRunner(-1.0f);
    // Losing the full maximum would give 65 - 100 = -35, but the result is held at 1, so this kind
    // of loss never kills a living member.
    EXPECT_FLOAT_EQ(squad.squad[0]->CurrentHealth, 1.0f);
    EXPECT_FLOAT_EQ(squad.squad[1]->CurrentHealth, 1.0f);
    EXPECT_FLOAT_EQ(squad.squad[2]->CurrentHealth, 0.0f);

    // Takes points, not a share. It is capped at the maximum too, and does not bring back the
    // dead.
    squad.GiveHealthToAllCharacters(500.0f);
    EXPECT_FLOAT_EQ(squad.squad[0]->CurrentHealth, 100.0f);
    EXPECT_FLOAT_EQ(squad.squad[2]->CurrentHealth, 0.0f);
}

TEST_F(SquadControllerTest, TheFirstLivingRunnerFollowerTakesOverTheLead) {
    Make(Mode::Runner, 3, Control::RunnerPlayer, Control::RunnerSquad);
    EXPECT_FALSE(squad.SwapLeader());  // alone in the run
    for (PlayableChar* m : {squad.squad[1], squad.squad[2]}) {
        // A runner follower joins in two steps: the partial unlock puts it on the map, and the
        // full unlock makes it part of the run. Only then can it take over the lead.
        squad.PartiallyUnlockChar(*m, {}, 0.0f);
        squad.FullyUnlockChar(*m);
    }
    // The first follower is dead, so the search has to pass over it and take member 2.
    squad.squad[1]->CurrentHealth = 0.0f;
    squad.Leader->CurrentHealth = 0.0f;

    EXPECT_TRUE(squad.SwapLeader());
    EXPECT_EQ(squad.Leader, squad.squad[2]);
    EXPECT_TRUE(squad.squad[2]->IsLeader);
    EXPECT_FALSE(squad.squad[0]->IsLeader);
    // The manager's local player must move along with the lead, otherwise it would still name the
    // dead leader.
    EXPECT_EQ(manager->LocalPlayer.Get(), squad.squad[2]);

    squad.squad[2]->CurrentHealth = 0.0f;
    EXPECT_FALSE(squad.SwapLeader());  // nobody left to lead: the run is lost
}

TEST_F(SquadControllerTest, ExperienceCountsEveryLevelItCompletes) {
    // The manager is given only the address of this table, so the table has to stay alive for
    // every UpdateXP call of the test.
    XPData table;
    table.XPRequiredForNextLevel = {10, 20, 30};
    manager->XPLevelData = &table;
    ModalManager::ResetForTests();
    AbilityUpgradeModal::Instance = nullptr;
    auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
    Make(Mode::Game, 1);
    // From level 0, 35 points pay 10 and then 20, which completes two levels and leaves 5 towards
    // the next.
    EXPECT_EQ(squad.UpdateXP(35), 2);
    EXPECT_EQ(squad.XPLevel, 2);
    EXPECT_EQ(squad.CurXP, 5);
    // Both levels are offered in a single modal that allows two picks, not in two modals one after
    // the other.
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnUpgradeModal 2"});

    // The last level keeps counting each full requirement; the open draft takes the new picks.
    auto* draft = Object::Create("Draft")->AddComponent<AbilityUpgradeModal>();
    // At the last level 5 + 85 = 90 pays the requirement of 30 three times. The level index stays
    // at 2, the end of the table, while the return value still counts all three.
    EXPECT_EQ(squad.UpdateXP(85), 3);
    EXPECT_EQ(squad.XPLevel, 2);
    EXPECT_EQ(squad.CurXP, 0);
    EXPECT_EQ(draft->iNumberToSelect, 3);
    EXPECT_EQ(modals->Spawned().size(), 1u);

    // The leader's bonus is applied before truncating; nothing counts once the mission has ended.
    squad.Leader->PassiveAbilitiesManager = squad.Leader->gameObject()->AddComponent<PassiveAbilitiesManager>();
    squad.Leader->PassiveAbilitiesManager->IncreasedXPMultiplierGlobal = 1.5f;
    // 5 x 1.5 = 7.5 is cut to 7, below the requirement of 30, so no level is completed.
    EXPECT_EQ(squad.UpdateXP(5), 0);
    EXPECT_EQ(squad.CurXP, 7);
    GameManager* game = Object::Create("Game")->AddComponent<GameManager>();
    game->MissionEnded = true;
    squad.UpdateXP(100);
    EXPECT_EQ(squad.CurXP, 7);
    // The fixture does not reset these two, so the test has to do it itself or its draft and
    // modals would leak into the next test.
    AbilityUpgradeModal::Instance = nullptr;
    ModalManager::ResetForTests();
}

TEST_F(SquadControllerTest, ArenaSeparationPushesAMemberOutToTwiceTheRadius) {
    Make(Mode::Arena, 3, Control::ArenaAI, Control::ArenaAI);
    for (int i = 0; i < 3; ++i) squad.squad[size_t(i)]->ColliderInstanceID = i + 1;
    squad.squad[0]->Pos = {0.0f, 0.0f};
    squad.squad[1]->Pos = {0.1f, 0.0f};
    squad.squad[2]->Pos = {5.0f, 5.0f};
    squad.CheckAgainstSquad(*squad.squad[1], 0.1f);
    // The two members are 0.1 apart and must be 2 x 0.1 = 0.2 apart. Only the member passed in is
    // moved, by the whole missing distance; the other stays where it is.
    ExpectNear(squad.squad[1]->Pos, {0.2f, 0.0f});
    ExpectNear(squad.squad[0]->Pos, {});

    squad.squad[1]->Pos = {0.0f, 0.0f};  // on the same spot there is no direction to push in
    squad.CheckAgainstSquad(*squad.squad[1], 0.1f);
    ExpectNear(squad.squad[1]->Pos, {});
}

TEST_F(SquadControllerTest, MidpointAndSpreadOfTheMembersTakingPart) {
    Make(Mode::Arena, 3, Control::ArenaAI, Control::ArenaAI);
    squad.squad[0]->Pos = {0.0f, 0.0f};
    squad.squad[1]->Pos = {2.0f, 0.0f};
    squad.squad[2]->Pos = {0.0f, 4.0f};
    squad.squad[2]->CurrentHealth = 0.0f;
    // The dead third member is left out: the midpoint of (0, 0) and (2, 0) is (1, 0).
    ExpectNear(squad.GetMidpoint(), {1.0f, 0.0f});
    EXPECT_FLOAT_EQ(squad.GetMaxRadiusFromMidpoint({0.0f, 0.0f}), 4.0f);  // the dead count for the spread
    for (PlayableChar* m : squad.squad) m->CurrentHealth = 0.0f;
    // With nobody alive there is no position to average, and the result is the origin.
    ExpectNear(squad.GetMidpoint(), {});
    EXPECT_TRUE(squad.IsDead());
}

}  // namespace

namespace {

// A squad of one standing at the origin with a pickup radius of 0.15, and pickups placed along the
// x axis by Drop. Runner mode and the map manager are static and influence which pickups count, so
// both are reset before and after each test.
class Pickups : public SquadControllerTest {
protected:
    void SetUp() override {
        SquadControllerTest::SetUp();
        PickupManager::ResetForTests();
        MapManager::ResetForTests();
        MissionManager::IsRunnerMode = false;
        pickups = Object::Create("Pickups")->AddComponent<PickupManager>();
        Make(Mode::Game, 1);
        PlayableChar* m = squad.Leader;
        m->Collider = m->gameObject()->AddComponent<engine::CircleCollider2D>(0.1f);
        m->PoolCreationInit();
        m->Collider->SetEnabled(true);
        m->PickupRadius = 0.15f;
    }
    void TearDown() override {
        PickupManager::ResetForTests();
        MapManager::ResetForTests();
        MissionManager::IsRunnerMode = false;
        SquadControllerTest::TearDown();
    }
    RecordedPickup* Drop(float x) {
        Object* o = Object::Create("Pickup");
        o->layer = Consts::PickupsLayer;
        o->transform()->SetPosition(engine::Vector3(x, 0.0f, 0.0f));
        auto* pickup = o->AddComponent<RecordedPickup>();
        pickup->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
        pickup->PoolCreationInit();
        pickup->Collider->SetEnabled(true);
        pickup->CollisionEnabled = true;
        // The squad finds pickups through the manager, so a pickup has to be registered as well as
        // have an enabled collider on the pickups layer.
        pickups->RegisterPickup(pickup);
        return pickup;
    }

    PickupManager* pickups = nullptr;
};

TEST_F(Pickups, AMemberOnTheGroundCollectsWhatItTouches) {
    RecordedPickup* near = Drop(0.15f);  // 0.15 < 0.05 + 0.15
    // 0.25 is more than 0.05 + 0.15 = 0.2, so this one is just out of reach.
    RecordedPickup* far = Drop(0.25f);
    squad.LateFrameUpdate();
    EXPECT_EQ(near->collectors, std::vector<PlayableChar*>{squad.Leader});
    EXPECT_TRUE(far->collectors.empty());

    squad.Leader->Height = 0.1f;  // in the air nothing is collected
    squad.LateFrameUpdate();
    // The near pickup still lies where it was, so the leader's height is the only thing that keeps
    // it from being collected again.
    EXPECT_EQ(near->collectors.size(), 1u);
}

// A member that counts the times it is told to pick a new autoplay target.
class RetargetingMember : public engine::Cloneable<RetargetingMember, PlayableChar> {
public:
    void FindNewAutoPlayTarget() override { ++retargets; }
    int retargets = 0;
};

TEST_F(Pickups, CollectingThePickupAutoplayHeadsForMakesTheLeaderRetarget) {
    auto base = std::make_shared<CharBaseData>();
    // CreateSquad builds its members from this template, which is how a test class gets into the
    // squad. The cast further down confirms that the copy kept the derived type.
    base->InGameChar = Object::Create("R template")->AddComponent<RetargetingMember>();
    auto record = std::make_shared<CharData>(base, protos::ProtoCharacter());
    squad.CreateSquad({record}, "Squad", {}, Control::LocalPlayer, Control::SquadAI);
    auto* leader = dynamic_cast<RetargetingMember*>(squad.Leader);
    ASSERT_NE(leader, nullptr);
    leader->Collider = leader->gameObject()->AddComponent<engine::CircleCollider2D>(0.1f);
    leader->PoolCreationInit();
    leader->Collider->SetEnabled(true);
    leader->PickupRadius = 0.15f;
    manager->AutoPlayMode = true;
    // One pickup seen first through a small collider out of reach, then through a wide one the
    // leader touches.
    RecordedPickup* pickup = Drop(0.6f);
    auto* wide = pickup->gameObject()->AddComponent<engine::CircleCollider2D>(0.5f);
    wide->SetEnabled(true);
    // Registering the pickup a second time under the wide collider's ID leaves two colliders
    // leading to one pickup. The small one is 0.6 away, beyond 0.05 + 0.15 but within autoplay
    // range, so the pickup becomes the target; the wide one reaches 0.5 + 0.15 = 0.65, so the same
    // check then collects it.
    pickup->ColliderInstanceID = wide->GetInstanceID();
    pickups->RegisterPickup(pickup);
    squad.CheckForPickups();
    EXPECT_EQ(pickup->collectors, std::vector<PlayableChar*>{leader});
    EXPECT_EQ(leader->retargets, 1);

    manager->AutoPlayMode = false;  // without autoplay there is no target to drop
    squad.CheckForPickups();
    EXPECT_EQ(leader->retargets, 1);
}

TEST_F(Pickups, AutoplayAimsAtTheNearestUntouchedPickupWithinFiveTimesTheReach) {
    RecordedPickup* inReach = Drop(0.6f);  // within 5 x 0.15 (plus its own radius)
    // 5 x 0.15 + 0.05 = 0.8, so a pickup at 0.6 can be a target and this one at 0.9 cannot.
    Drop(0.9f);
    squad.CheckForPickups();
    EXPECT_EQ(squad.ClosestPickup, nullptr);  // autoplay off

    manager->AutoPlayMode = true;
    squad.CheckForPickups();
    EXPECT_EQ(squad.ClosestPickup, inReach);
    EXPECT_TRUE(inReach->collectors.empty());

    inReach->InFlight = true;
    squad.CheckForPickups();
    // The target is worked out afresh in each check: a pickup that no longer qualifies is dropped,
    // not kept from the call before.
    EXPECT_EQ(squad.ClosestPickup, nullptr);
    inReach->InFlight = false;

    MissionManager::IsRunnerMode = true;
    squad.CheckForPickups();
    EXPECT_EQ(squad.ClosestPickup, nullptr);
    MissionManager::IsRunnerMode = false;

    // Up to here there was no map and so no boundary to apply. From now on a pickup must also lie
    // inside the active boundaries to become a target.
    auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = Object::Create("Map")->AddComponent<MapBase>();
    maps->CurMap = map;
    map->BoundariesActive = true;
    map->TopLeftBoundary = {-1.0f, 1.0f};
    map->BottomRightBoundary = {0.6f, -1.0f};  // the pickup lies on the edge, not strictly inside
    squad.CheckForPickups();
    EXPECT_EQ(squad.ClosestPickup, nullptr);
    map->BottomRightBoundary = {0.7f, -1.0f};
    squad.CheckForPickups();
    EXPECT_EQ(squad.ClosestPickup, inReach);
}

}  // namespace

namespace {

// Builds squads whose members carry real weapons and passives. Everything is put on the template
// before CreateSquad, because the members are made from it and later changes to the template would
// come too late.
class SquadSetUp : public SquadControllerTest {
protected:
    // A record whose mission template has a passive abilities manager with one passive, an
    // always-on passive and one weapon of three levels, unlocked by design.
    std::shared_ptr<CharData> Record(const std::string& id) {
        std::shared_ptr<CharData> record = SquadRecord(id);
        PlayableChar* source = record->BaseData->InGameChar.Get();
        source->InternalIdentifier = id;
        source->PassiveAbilitiesManager = source->gameObject()->AddComponent<PassiveAbilitiesManager>();
        auto passive = std::make_shared<PassiveAbility>();
        passive->Data.resize(2);
        source->PassiveAbilitiesManager->Passives.push_back(passive);
        // The template gets only a raw pointer to this passive, so the fixture's list has to own
        // it.
        alwaysOn.push_back(std::make_shared<PassiveAbility>());
        source->AlwaysOnPassiveAbilities.push_back({alwaysOn.back().get(), 0});
        GiveWeapon(*source, id + "Gun", {0.0f, 0.0f, 0.0f}, -1).get()->IsLockedByDefault = false;
        Design(*source);
        return record;
    }
    // The template's weapons become the designer list that the running mode picks.
    static void Design(PlayableChar& source) {
        // Runner and defense pick from one designer list, the other modes from the other, so the
        // mode has to be set before Design is called.
        const bool runnerList = GameManager::Mode == Mode::Runner || GameManager::Mode == Mode::Defense;
        (runnerList ? source.RunnerWeapons : source.AttachedWeapons) = source.Weapons;
    }
    void MakeWithRecords(Mode mode, int count, Control leader = Control::LocalPlayer, Control rest = Control::SquadAI) {
        // Set before the records are made, because Record fills the designer list that belongs to
        // the current mode.
        GameManager::Mode = mode;
        std::vector<std::shared_ptr<CharData>> records;
        for (int i = 0; i < count; ++i) records.push_back(Record("M" + std::to_string(i)));
        squad.CreateSquad(records, "Squad", {}, leader, rest);
    }
    static PassiveAbility* PassiveOf(const PlayableChar* m) { return m->PassiveAbilitiesManager->Passives[0].get(); }

    // Owns the always-on passives for the length of the test. It is never emptied, so an index
    // matches a member's number only for the first squad that a test makes.
    std::vector<std::shared_ptr<PassiveAbility>> alwaysOn;
};

TEST_F(SquadSetUp, TheLeaderHoldsTheSquadsPassivesAndOnlyItsWeaponStartsUnlocked) {
    MakeWithRecords(Mode::Game, 3);
    PassiveAbilitiesManager& hub = *squad.Leader->PassiveAbilitiesManager;
    EXPECT_TRUE(hub.bIsMainChar);
    // The leader's collection covers locked members too, with the followers first and the leader's
    // own passive last.
    EXPECT_EQ(hub.allPlayerPassives,
              (std::vector<PassiveAbility*>{PassiveOf(squad.squad[1]), PassiveOf(squad.squad[2]), PassiveOf(squad.Leader)}));
    // Always-on passives, by contrast, are gathered only from members that have joined, which at
    // the start is the leader alone.
    EXPECT_EQ(hub.AlwaysOnPassives, std::vector<PassiveAbility*>{alwaysOn[0].get()});
    for (PlayableChar* m : squad.squad) {
        SCOPED_TRACE(m->InternalIdentifier);
        EXPECT_EQ(PassiveOf(m)->Owner, m);
        EXPECT_EQ(m->PassiveAbilitiesManager->MainChar, squad.Leader);
        const WeaponAbility& gun = *m->Weapons[0];
        EXPECT_EQ(gun.parentChar, m);
        // The design unlocks every gun, yet a follower's gun starts locked; being the leader is
        // what decides.
        EXPECT_EQ(gun.IsLocked, !m->IsLeader);
        EXPECT_EQ(gun.IsActive(), m->IsLeader);
    }
    EXPECT_EQ(squad.Leader->Weapons[0]->CurActiveWeaponLevel, squad.Leader->Weapons[0]->UpgradeTree[0]);

    // A member joining in the regular mode drops in and brings its always-on passive to the leader.
    manager->LocalPlayer = squad.Leader;
    squad.UnlockChar(squad.squad[2]->GetInstanceID());
    EXPECT_EQ(squad.squad[2]->ControlType, Control::DroppingIn);
    // Member 1 is still locked, so its passive is missing and that of member 2 comes right after
    // the leader's.
    EXPECT_EQ(hub.AlwaysOnPassives, (std::vector<PassiveAbility*>{alwaysOn[0].get(), alwaysOn[2].get()}));
}

TEST_F(SquadSetUp, ARegularSquadStartsTheHudAtLevelOneWithNoKillsOrCoins) {
    XPData table;
    table.XPRequiredForNextLevel = {10, 20};
    manager->XPLevelData = &table;
    manager->LocalSquad = &squad;
    GameHUD::ResetForTests();
    // The coin count and the kill text below start with values other than zero, so the test can
    // tell that creating the squad resets them.
    SessionData::IntDict["CoinPickupInMission"] = 12;
    auto* hud = Object::Create("HUD")->AddComponent<GameHUD>();
    hud->KillCountValue = Object::Create("Kills")->AddComponent<engine::Text>();
    hud->NextXPLevel = Object::Create("Level")->AddComponent<engine::Text>();
    hud->XPProgressBar = Object::Create("XP")->AddComponent<UIProgressBar>();
    hud->KillCountValue->SetText("7");
    GameHUD::Instance = hud;
    Make(Mode::Game, 1);
    EXPECT_EQ(hud->KillCountValue->text, "0");
    // The level index starts at 0 and the display shows it plus one.
    EXPECT_EQ(hud->NextXPLevel->text, "1");
    EXPECT_EQ(SessionData::IntDict["CoinPickupInMission"], 0);

    squad.UpdateXP(10);  // a new level shows the next one
    EXPECT_EQ(hud->NextXPLevel->text, "2");
    GameHUD::ResetForTests();
    // The dictionary is static, so it is emptied to keep the coin entry away from other tests.
    SessionData::IntDict.clear();
}

TEST_F(SquadSetUp, EachUnlockTellsTheMemberHowItJoins) {
    MakeWithRecords(Mode::Runner, 3, Control::RunnerPlayer, Control::RunnerSquad);
    PlayableChar& gate = *squad.squad[1];
    // A partially unlocked member is visible at its place and height but cannot collide and does
    // not follow yet; it waits to be freed.
    squad.PartiallyUnlockChar(gate, {1.0f, 2.0f}, 0.5f);
    EXPECT_TRUE(gate.IsActive());
    EXPECT_EQ(gate.ControlType, Control::WaitingOnObject);
    EXPECT_EQ(gate.Pos, Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(gate.Height, 0.5f);
    EXPECT_FALSE(gate.CollisionEnabled);
    squad.FullyUnlockChar(gate);
    EXPECT_EQ(gate.ControlType, Control::RunnerSquad);
    // The first follower to join fully gets the first prepared offset, and the index moves on so
    // that the next one gets a different place.
    EXPECT_EQ(gate.SquadOffset, squad.runnerSquadOffs[0]);
    EXPECT_EQ(squad.iRunnerSquadOffsIdx, 1);
    // Undoes the unlock: the member is hidden, loses its control type and no longer counts as
    // unlocked.
    squad.RelockChar(gate);
    EXPECT_FALSE(gate.IsActive());
    EXPECT_EQ(gate.ControlType, Control::None);
    EXPECT_EQ(squad.GetNumUnlocked(), 1);

    MakeWithRecords(Mode::Defense, 3, Control::DefenseSquad, Control::DefenseSquad);
    squad.UnlockCharForDefense(*squad.squad[2]);
    EXPECT_TRUE(squad.squad[2]->IsActive());
    // Creation left the index at 1, and this unlock moves it on to 2.
    EXPECT_EQ(squad.iDefenseSquadIdx, 2);

    MakeWithRecords(Mode::Game, 3);
    PlayableChar& trapped = *squad.squad[1];
    // Freeing by name is meant for a member that waits on the map. It goes straight to following
    // the leader at the given position, without dropping in first.
    trapped.ControlType = Control::WaitingOnObject;
    LogCapture log;
    EXPECT_EQ(squad.FreeSquadCharacter(trapped.NameHash, {3.0f, 0.0f}), &trapped);
    EXPECT_EQ(trapped.ControlType, Control::SquadAI);
    EXPECT_EQ(trapped.Pos, Vector2(3.0f, 0.0f));
    // Freed again: the member warns, keeps its place and is listed once.
    EXPECT_EQ(squad.FreeSquadCharacter(trapped.NameHash, {9.0f, 0.0f}), &trapped);
    EXPECT_EQ(trapped.Pos, Vector2(3.0f, 0.0f));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Squad character M1 has already been unlocked."});
    EXPECT_EQ(squad.GetNumUnlocked(), 2);
}

TEST_F(SquadSetUp, ANewRunnerLeaderTakesItsWeaponAtOnceOnlyAsTheLastOneStandingAndTheCameraFollowsIt) {
    auto* game = Object::Create("Game")->AddComponent<GameManager>();
    game->GameCam = Object::Create("Cam")->AddComponent<GameplayCam>();
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone);
        MakeWithRecords(Mode::Runner, 3, Control::RunnerPlayer, Control::RunnerSquad);
        for (PlayableChar* m : {squad.squad[1], squad.squad[2]}) {
            squad.PartiallyUnlockChar(*m, {}, 0.0f);
            squad.FullyUnlockChar(*m);
        }
        // Decides the case: with member 2 dead, member 1 is the only follower left and gets its
        // weapon during the swap. Otherwise its weapon stays locked.
        if (alone) squad.squad[2]->CurrentHealth = 0.0f;
        PlayableChar& next = *squad.squad[1];
        // The old leader's health is not touched here, so the swap does not depend on that member
        // being dead.
        ASSERT_TRUE(squad.SwapLeader());
        EXPECT_EQ(squad.Leader, &next);
        EXPECT_EQ(next.ControlType, Control::RunnerPlayer);
        EXPECT_EQ(next.Weapons[0]->IsLocked, !alone);
        EXPECT_EQ(game->GameCam->camTarget.Get(), &next);
        if (!alone) {
            // The remaining follower moves up to the first offset. In the other case member 2 is
            // dead and has no place to check.
            EXPECT_EQ(squad.squad[2]->SquadOffset, squad.runnerSquadOffs[0]);
        }
    }
}

TEST_F(SquadSetUp, RunnerHealthChangesResetAndPulseTheHealthBars) {
    Make(Mode::Arena, 2, Control::ArenaAI, Control::ArenaAI);
    std::vector<ProgressBarInGame*> bars;
    for (PlayableChar* m : squad.squad) {
        m->MaxHealth = 100.0f;
        m->CurrentHealth = 50.0f;
        m->HealthBar = Object::Create("Bar")->AddComponent<ProgressBarInGame>();
        // Hidden on purpose, so that a visible bar afterwards proves the health change showed it.
        m->HealthBar->gameObject()->SetActive(false);
        bars.push_back(m->HealthBar);
    }
    // Both members have a bar object, but this flag decides whether the change may show it.
    squad.squad[0]->HasHealthBar = true;  // the other has no bar to show
    squad.AdjustHealthForRunner(-0.5f);
    EXPECT_TRUE(bars[0]->gameObject()->activeSelf());
    // A loss starts the pulse below normal size and a gain above it. The loss takes 50 down to 1
    // and not to 0, so the member is still alive for the gain that follows.
    EXPECT_LT(bars[0]->PulseScale(), 1.0f);
    EXPECT_FALSE(bars[1]->gameObject()->activeSelf());
    squad.AdjustHealthForRunner(0.5f);
    EXPECT_GT(bars[0]->PulseScale(), 1.0f);
}

TEST_F(SquadSetUp, ArenaSquadsTakeRandomAbilitiesAtTheirTopLevels) {
    // The choice is random, so the rules are checked for several seeds and not for one lucky draw.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        GameManager::Mode = Mode::Arena;
        std::vector<std::shared_ptr<CharData>> records;
        for (int i = 0; i < 3; ++i) {
            records.push_back(Record("A" + std::to_string(i)));
            PlayableChar& source = *records.back()->BaseData->InGameChar.Get();
            GiveWeapon(source, "Second", {0.0f, 0.0f}, -1);
            // Record already copied the weapon list once. It has to be copied again, or the
            // designer list would lack the second weapon.
            Design(source);
        }
        PassiveAbilitiesManager& leaderPassives = *records[0]->BaseData->InGameChar->PassiveAbilitiesManager;
        // With the passive from Record the leader has eight and each follower one, ten in all, so
        // taking six is a real choice.
        for (int p = 0; p < 7; ++p) {
            leaderPassives.Passives.push_back(std::make_shared<PassiveAbility>());
            leaderPassives.Passives.back()->Data.resize(3);
        }
        squad.CreateSquad(records, "Home", {}, Control::ArenaAI, Control::ArenaAI);
        squad.MaxOutRandomAbilities();
        // Stays at -1 if no member gets both weapons, which fails the check after the loop.
        // Members are visited in order, so the value would be 2 if the last one had both.
        int withBoth = -1;
        for (size_t i = 0; i < 3; ++i) {
            const auto& weapons = squad.squad[i]->Weapons;
            int unlocked = 0;
            for (const auto& w : weapons) {
                if (w->IsLocked) continue;
                ++unlocked;
                EXPECT_EQ(w->Level, static_cast<int32_t>(w->UpgradeTree.size()) - 1);
                EXPECT_TRUE(w->IsActive());
            }
            EXPECT_GE(unlocked, 1);
            if (unlocked == 2) withBoth = static_cast<int>(i);
        }
        EXPECT_TRUE(withBoth == 0 || withBoth == 1);  // never the last member
        // Six of the squad's passives on offer are taken at their top level.
        int topPassives = 0;
        // Adds one for each passive that is both unlocked and at the last entry of its data,
        // whichever member it belongs to.
        for (const PlayableChar* m : squad.squad)
            for (const auto& p : m->PassiveAbilitiesManager->Passives)
                topPassives += !p->IsLocked && p->Level == static_cast<int32_t>(p->Data.size()) - 1;
        EXPECT_EQ(topPassives, 6);
        // The leader's manager keeps the list of unlocked passives for the whole squad, so it
        // holds all six.
        EXPECT_EQ(squad.Leader->PassiveAbilitiesManager->unlockedPassives.size(), 6u);
    }
}

TEST_F(SquadSetUp, WeaponCallsReachTheWeaponsOfTheMembersTakingPart) {
    MakeWithRecords(Mode::Game, 3);
    squad.UnlockChar(squad.squad[1]->GetInstanceID());
    // The tutorial's bomb hands the second member taking part its first weapon.
    squad.UnlockTutorialSquadCharWeapon();
    const WeaponAbility& second = *squad.squad[1]->Weapons[0];
    EXPECT_FALSE(second.IsLocked);
    EXPECT_EQ(second.Level, 0);
    EXPECT_TRUE(second.UpgradeTree[0]->IsActive());
    // The leader's own gun and the one just handed out; member 2 is still locked and adds none.
    EXPECT_EQ(squad.GetNumUnlockedWeapons(), 2);

    squad.PauseSquadWeapons(true);
    EXPECT_TRUE(squad.Leader->Weapons[0]->CurActiveWeaponLevel->WeaponPaused);
    EXPECT_TRUE(second.CurActiveWeaponLevel->WeaponPaused);

    // Set on the locked member as well, to show that clearing reaches only those taking part.
    for (PlayableChar* m : squad.squad) m->HitByBossAttack = true;
    squad.ClearLocalSquadBossHits();
    EXPECT_FALSE(squad.squad[0]->HitByBossAttack);
    EXPECT_FALSE(squad.squad[1]->HitByBossAttack);
    EXPECT_TRUE(squad.squad[2]->HitByBossAttack);  // not taking part

    // A runner member that died is reported only with the inactive weapons.
    squad.CharIsDead(squad.squad[1]);
    // The second argument asks for inactive weapons too. Without it only the leader's gun is
    // reported; with it the dead member's gun follows after the leader's.
    EXPECT_EQ(squad.GetAllUnlockedWeaponAbilityData(false, false).size(), 1u);
    const std::vector<AbilityData> all = squad.GetAllUnlockedWeaponAbilityData(false, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Name, "M1Gun");
}

// Uses the projectile fixture for its enemy and ordnance manager, but sends the rounds through the
// real pool, because removal has to find them by their owner.
TEST_F(ProjectileHits, ARemovedMemberLosesItsWeaponsAndItsRoundsLeavePlay) {
    PlayableChar& m = *squad.Leader;
    auto gun = GiveWeapon(m, "Gun", {0.0f}, 0);
    gun->CurActiveWeaponLevel = gun->UpgradeTree[0];
    // Two live rounds from the pool: the member's own and an enemy's.
    OrdnanceList rounds;
    Object* templ = Object::CreateTemplate("Shot");
    auto* shotType = templ->AddComponent<CountedShot>();
    shotType->InternalIdentifier = "Shot";
    shotType->Collider = templ->AddComponent<engine::CircleCollider2D>(0.1f);
    rounds.AllOrdnance.push_back(shotType);
    // Rounds are requested by the hash of their name, so the lookup is built after the type has
    // been added to the list.
    rounds.BuildHashNameList();
    Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &rounds;
    const Hash32 shot = Hash32::Compute("Shot");
    // The pool is requested and created before the first Spawn, with room for exactly the two
    // rounds used here.
    ordnance->RequestOrdnance(shot, "Shot", 2, false);
    ordnance->CreatePools();
    ordnance->Spawn(Vector2(), Vector2(), shot, 1, &m, nullptr);
    ordnance->Spawn(Vector2(), Vector2(), shot, 2, enemy, nullptr);
    squad.RemoveDeadChar(&m);
    // Zero time passes, so the member's round leaves because its owner was removed and not because
    // it flew or expired.
    ordnance->FrameUpdate(0.0f);
    EXPECT_FALSE(gun->OwnerAlive());
    EXPECT_FALSE(gun->UpgradeTree[0]->OwnerIsAlive);
    ASSERT_EQ(ordnance->InUse().size(), 1u);
    // The rounds differ in their owner, and the enemy's must stay in play.
    EXPECT_EQ(ordnance->InUse()[0]->Owner, enemy);
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(squad.GetNumUnlocked(), 0);
}

}  // namespace
