/*
 * Exercises the gates of the runner mode, from the weighted draw of each half to its effect on the
 * squad and its return to the pool. Spawn takes a pooled gate and sets up its two halves;
 * FrameUpdate then compares the leader's position with the gate, activates the half on the
 * leader's side and later frees the gate. Tests about a single half bypass the manager's pool and
 * drive one scratch half directly. The managers and the HUD are reached through static instances,
 * so they are reset before and after each test.
 */
#include "game/mission/RunnerGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GateSpawnEvent.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerGateVisuals.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/WeaponInfoHUD.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"
#include "tests/support/SoundBank.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using Kind = RunnerGateVisuals::Type;
using Stat = RunnerGateVisuals::StatType;
using Pct = PercentageEnums;
using Data = GateSetupData::GateData;

TEST(PctMapper, GivesTheRelativeChangeOfEveryPercentage) {
    // The table follows the numeric order of the enumerators: 0 to 13 are gains and 14 to 24 are
    // losses. Values are changes and not factors, so 1.0 doubles a stat and -0.50 halves it.
    // Inserting an enumerator in the middle shifts everything after it.
    const float expected[] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.50f, 0.75f, 1.0f,  1.5f,  2.0f,  3.0f, 4.0f,
                              9.0f,  -0.05f, -0.10f, -0.15f, -0.20f, -0.25f, -0.30f, -0.50f, -0.66f, -0.75f, -0.80f, -0.90f};
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(Data::ConvertPctEnumToFloat(static_cast<Pct>(i)), expected[i]) << i;
    // The numbers just past either end must give 0, which means no change.
    EXPECT_FLOAT_EQ(Data::ConvertPctEnumToFloat(static_cast<Pct>(25)), 0.0f);
    EXPECT_FLOAT_EQ(Data::ConvertPctEnumToFloat(static_cast<Pct>(-1)), 0.0f);
}

// A runner squad of three (leader M0 at the origin, M1 taking part, M2 locked), each with a weapon
// of three levels at level 1; the camera at the origin seeing 3 units sideways and 4 up and down;
// a gate manager pooling a template whose halves each have their seven sprites and two effects;
// the two hit sounds.
class RunnerGateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears the static instances first, so the managers created below do not meet ones from
        // an earlier test.
        Reset();
        // A fixed seed makes the weighted draws repeat from run to run.
        engine::Random::InitState(5);
        GameManager::Mode = GameManager::GameMode::Runner;
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 4.0f);
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"M0", "M1", "M2"}});
        squad = squads->LocalSquad;
        for (PlayableChar* m : squad->squad) {
            // Level 1 is the middle of levels 0 to 2, so each weapon can go one step up and one
            // step down.
            GiveWeapon(*m, m->InternalIdentifier + "Gun", {0.0f, 0.0f, 0.0f}, 1);
            m->TotalAttack = 10.0f;
        }
        // M1 joins while M2 stays locked. Tests rely on that split when they count members or look
        // for someone to free.
        Join(*squad->squad[1]);
        leader = squad->Leader;
        leader->Pos = {0.0f, 0.0f};
        leader->ColliderRadius = 0.5f;
        squads->LocalPlayer = leader;
        MakeSoundBank({"Good", "Bad"});
        manager = Object::Create("Gates")->AddComponent<RunnerGateManager>();
        // The template has to be in place before Init, which fills the pool from it.
        manager->GatePrefab = Template();
        manager->HitPositiveGateSFX = "Good";
        manager->HitNegativeGateSFX = "Bad";
        manager->PlusOneIcon = engine::Sprite::Create("+1", {0, 0, 8, 8});
        manager->Init();
        hud = Object::Create("RunnerHUD")->AddComponent<RunnerHUD>();
        hud->WeaponHUD = Object::Create("Weapons")->AddComponent<WeaponInfoHUD>();
        RunnerHUD::Instance = hud;
    }
    void TearDown() override {
        view.reset();
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        RunnerGateManager::ResetForTests();
        RunnerHUD::ResetForTests();
    }

    // Builds one half with every sprite and effect slot filled. The gate template and the scratch
    // half both use it, so the two have the same structure.
    static RunnerGateVisuals* Half(Object* gate, const std::string& name) {
        Object* half = Object::Create(name, gate->transform());
        auto* visuals = half->AddComponent<RunnerGateVisuals>();
        // Holding the addresses of the slots lets one loop create and assign all seven sprites.
        engine::SpriteRenderer** sprites[] = {&visuals->Background, &visuals->BackgroundEmission, &visuals->Weapon,
                                              &visuals->Star, &visuals->NumberIcon, &visuals->StatIcon,
                                              &visuals->Amount};
        for (engine::SpriteRenderer** slot : sprites) {
            *slot = Object::Create("sprite", half->transform())->AddComponent<engine::SpriteRenderer>();
        }
        // The effects must not start by themselves; otherwise a later isPlaying check would pass
        // without the half being activated.
        for (engine::ParticleSystem** slot : {&visuals->PositiveGateActivatedVFX, &visuals->NegativeGateActivatedVFX}) {
            *slot = Object::Create("effect", half->transform())->AddComponent<engine::ParticleSystem>();
            (*slot)->main.playOnAwake = false;
        }
        return visuals;
    }
    static RunnerGate* Template() {
        Object* o = Object::CreateTemplate("Gate");
        auto* gate = o->AddComponent<RunnerGate>();
        gate->LeftVisuals = Half(o, "Left");
        gate->RightVisuals = Half(o, "Right");
        return gate;
    }
    // Freeing a member takes two steps: it is first trapped at a position and then released. The
    // tests for trapped characters stop after the first step.
    void Join(PlayableChar& member) {
        squad->PartiallyUnlockChar(member, {}, 0.0f);
        squad->FullyUnlockChar(member);
    }
    // The count runs over the whole test, so expected numbers add up across several activations.
    static int32_t Played(const char* id) { return SFXManager::Instance->PlayCount(Hash32::Compute(id)); }

    // A half that can only be a stat change of that kind and size.
    static Data StatOnly(Stat kind, Pct value, bool upgrade = true) {
        Data d;
        (upgrade ? d.StatUpgradeWeight : d.StatDowngradeWeight) = 1.0f;
        (kind == Stat::Attack ? d.AttackWeight : kind == Stat::Health ? d.HealthWeight : d.CritWeight) = 1.0f;
        // The value goes into all the fields of both directions, since the weights above already
        // decide which single one can be drawn.
        d.AttackUpgradeVal = d.HealthUpgradeVal = d.CritUpgradeVal = value;
        d.AttackDowngradeVal = d.HealthDowngradeVal = d.CritDowngradeVal = value;
        return d;
    }
    static int32_t LevelOf(const PlayableChar* m) { return m->Weapons.front()->Level; }
    // Creates the half on first use and prepares it with PoolCreationInit. Later calls in the same
    // test return the same half, so its type, character and effects carry over between steps.
    RunnerGateVisuals& Scratch() {
        if (!scratch) {
            scratch = Half(Object::Create("Scratch"), "Half");
            scratch->PoolCreationInit();
        }
        return *scratch;
    }

    std::unique_ptr<MissionViewStub> view;
    SquadsManager* squads = nullptr;
    SquadController* squad = nullptr;
    PlayableChar* leader = nullptr;
    RunnerGateManager* manager = nullptr;
    RunnerGateVisuals* scratch = nullptr;
    RunnerHUD* hud = nullptr;  // its weapon panel has no stars: each star asked for is logged
};

constexpr const char* kStarAsked = "No star objects free - increase the pool size";

TEST_F(RunnerGateTest, ThePoolHoldsTenGatesAndAnEleventhIsRefused) {
    GateSetupData data;
    // No frame update runs in between, so no gate can return to the pool while the ten are taken.
    for (int i = 0; i < RunnerGateManager::PoolSize; ++i) ASSERT_NE(manager->Spawn(5.0f, data), nullptr) << i;
    LogCapture log;
    EXPECT_EQ(manager->Spawn(5.0f, data), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No gate objects free - increase the pool size"});
    // The refused call must not leave an entry behind in the list of gates in use.
    EXPECT_EQ(manager->inUsePool.size(), 10u);

    auto* second = Object::Create("Gates 2")->AddComponent<RunnerGateManager>();
    // A second manager backs off: it warns, leaves the first one as the instance and creates no
    // gates of its own.
    second->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"RunnerGateManager already initialized!"});
    EXPECT_EQ(RunnerGateManager::Instance.Get(), manager);
    EXPECT_TRUE(second->freePool.empty());
}

// Left half doubles the attack, right half halves it; the leader crosses at x.
struct Crossing {
    float x;
    float attack;
};
class GateSides : public RunnerGateTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(GateSides, TheHalfOnTheLeadersSideTakesEffectAndXZeroIsLeft) {
    GateSetupData data;
    data.LeftGate = StatOnly(Stat::Attack, Pct::TimesTwo);
    // The last argument puts the weight on the downgrade side. A change of -0.5 turns the attack
    // of 10 into 5, while the left half turns it into 20.
    data.RightGate = StatOnly(Stat::Attack, Pct::DividedByTwo, false);
    RunnerGate* gate = manager->Spawn(5.0f, data);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->LeftVisuals->type, Kind::StatChange);
    leader->Pos = {GetParam().x, 4.4f};  // 5 is not below 4.4 + 0.5
    manager->FrameUpdate(0.1f);
    EXPECT_FLOAT_EQ(leader->TotalAttack, 10.0f);
    // The leader's upper edge is now 4.6 + 0.5 = 5.1, past the gate at 5, so this update triggers
    // it.
    leader->Pos.y = 4.6f;
    manager->FrameUpdate(0.1f);
    EXPECT_FLOAT_EQ(leader->TotalAttack, GetParam().attack);
    EXPECT_FLOAT_EQ(squad->squad[2]->TotalAttack, GetParam().attack);  // every member, locked ones too
    manager->FrameUpdate(0.1f);
    EXPECT_FLOAT_EQ(leader->TotalAttack, GetParam().attack);  // a half acts once
    // One sound after three updates confirms again that the half acted a single time.
    EXPECT_EQ(Played(GetParam().attack > 10.0f ? "Good" : "Bad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, GateSides, ::testing::Values(Crossing{-1.0f, 20.0f}, Crossing{0.0f, 20.0f},
                                                             Crossing{0.01f, 5.0f}, Crossing{2.0f, 5.0f}));

TEST_F(RunnerGateTest, AGateGoesBackOnlyOnceCrossedAndHalfAUnitBelowTheView) {
    GateSetupData data;
    RunnerGate* crossed = manager->Spawn(5.0f, data);
    // Far beyond the gate at 5, so the next update counts it as crossed even though the data gives
    // its halves nothing to do.
    leader->Pos = {0.0f, 100.0f};
    manager->FrameUpdate(0.1f);
    RunnerGate* ahead = manager->Spawn(200.0f, data);  // never crossed
    view->MoveTo(0.0f, 9.4f);                          // bottom edge 5.4: 5 is above 5.4 - 0.5
    manager->FrameUpdate(0.1f);
    EXPECT_EQ(manager->inUsePool.size(), 2u);
    // The bottom edge is now 9.6 - 4 = 5.6, and half a unit less is 5.1. The gate at 5 lies below
    // that and returns to the pool.
    view->MoveTo(0.0f, 9.6f);
    manager->FrameUpdate(0.1f);
    EXPECT_EQ(manager->inUsePool, std::vector<RunnerGate*>{ahead});
    EXPECT_EQ(manager->freePool.back(), crossed);
    // The gate at 200 is now far below the view, but the leader at 100 never reached it, so it has
    // to stay in use.
    view->MoveTo(0.0f, 1000.0f);
    manager->FrameUpdate(0.1f);
    EXPECT_EQ(manager->inUsePool, std::vector<RunnerGate*>{ahead});
}

// What a half can be drawn as when only one option has weight.
struct Draw {
    const char* what;
    int32_t leaderLevel;  // -1: M1 is trapped on an object instead of taking part
    int32_t followerLevel;
    bool lockedLeft;
    Kind expected;
};
class GateDraws : public RunnerGateTest, public ::testing::WithParamInterface<Draw> {};

TEST_P(GateDraws, AnOptionWithNobodyToActOnIsNeverDrawn) {
    const Draw c = GetParam();
    Data data;
    const std::string what = c.what;
    (what == "up" ? data.WeaponUpgradeWeight : what == "down" ? data.WeaponDowngradeWeight : data.NewCharacterWeight) = 5.0f;
    // Set for every row so that Init has an object ID to find; only the lack of a locked member
    // then decides the "new" row.
    data.DestructibleObjectID = "Crate";
    data.Init();
    // In the trapped case the leader's weapon goes to the top level 2, which leaves M1 as the only
    // member with room to rise.
    leader->Weapons.front()->Level = c.leaderLevel < 0 ? 2 : c.leaderLevel;
    squad->squad[1]->Weapons.front()->Level = c.followerLevel;
    if (c.leaderLevel < 0) squad->squad[1]->ControlType = PlayableChar::ControlTypes::WaitingOnObject;
    if (!c.lockedLeft) Join(*squad->squad[2]);
    RunnerGate gate;
    gate.SetupVisuals(Scratch(), data);
    EXPECT_EQ(Scratch().type, c.expected);
    if (c.expected == Kind::None) {
        // An empty half must also be invisible, not just without effect.
        EXPECT_FALSE(Scratch().Background->enabled());
    }
}

// M2 keeps its weapon at level 1 in every row. The rows with both other weapons at 2 or both at 0
// therefore also show that a locked member's weapon is not considered, although it could move
// either way.
INSTANTIATE_TEST_SUITE_P(Table, GateDraws, ::testing::Values(
    Draw{"up", 1, 1, true, Kind::WeaponUpgrade},
    Draw{"up", 2, 2, true, Kind::None},          // every weapon at the top of its tree
    Draw{"up", -1, 0, true, Kind::None},         // the only low weapon's owner is still trapped
    Draw{"down", 0, 1, true, Kind::WeaponDowngrade},
    Draw{"down", 0, 0, true, Kind::None},
    Draw{"new", 1, 1, false, Kind::None}));      // nobody left to free

TEST_F(RunnerGateTest, AWeaponUpgradeRaisesTheMembersFirstWeaponAndShowsPlusOne) {
    Data data;
    data.WeaponUpgradeWeight = 1.0f;
    leader->Weapons.front()->Level = 2;  // only M1 can go up
    RunnerGate gate;
    gate.SetupVisuals(Scratch(), data);
    // The leader is at the top and M2 is locked, so M1 is the only possible choice whatever number
    // is drawn.
    ASSERT_EQ(Scratch().charForUpgradeOrUnlock, squad->squad[1]);
    EXPECT_EQ(Scratch().NumberIcon->sprite, manager->PlusOneIcon);
    EXPECT_TRUE(Scratch().Star->enabled());
    EXPECT_FALSE(Scratch().StatIcon->enabled());
    LogCapture log;
    Scratch().Activated();
    // The single message shows that the upgrade asked the weapon panel for exactly one star.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{kStarAsked});
    EXPECT_EQ(LevelOf(squad->squad[1]), 2);
    EXPECT_TRUE(Scratch().PositiveGateActivatedVFX->isPlaying());
    EXPECT_FALSE(Scratch().Background->enabled());
    EXPECT_EQ(Played("Good"), 1);
}

TEST_F(RunnerGateTest, AWeaponGateForADeadMemberChangesNothingButStillShowsItsEffect) {
    PlayableChar* m1 = squad->squad[1];
    // Sets the half up directly, without a draw, so the chosen member is known.
    Scratch().InitWeaponUpgrade(nullptr, m1);
    // The member dies after the half was prepared, so the check has to happen on activation and
    // not only when the half is drawn.
    m1->CurrentHealth = 0.0f;
    LogCapture log;
    Scratch().Activated();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(LevelOf(m1), 1);
    EXPECT_TRUE(Scratch().PositiveGateActivatedVFX->isPlaying());
    EXPECT_EQ(Played("Good"), 0);
    // The effect still follows the kind of gate, but the sound follows the outcome: an upgrade
    // that changes nothing plays the bad one.
    EXPECT_EQ(Played("Bad"), 1);

    Scratch().InitWeaponDowngrade(nullptr, m1);
    Scratch().Activated();
    // The downgrade is skipped for the dead member too, so the level is still 1 when health is
    // restored for the last step.
    EXPECT_EQ(LevelOf(m1), 1);
    m1->CurrentHealth = 10.0f;
    Scratch().InitWeaponDowngrade(nullptr, m1);
    Scratch().Activated();
    EXPECT_EQ(LevelOf(m1), 0);
    EXPECT_TRUE(Scratch().NegativeGateActivatedVFX->isPlaying());
    // One bad sound each for the failed upgrade, the failed downgrade and the downgrade that
    // worked.
    EXPECT_EQ(Played("Bad"), 3);
}

TEST_F(RunnerGateTest, StatHalvesChangeHealthAndCritThroughTheSquad) {
    for (PlayableChar* m : squad->unlockedChars) {
        m->MaxHealth = 100.0f;
        m->CurrentHealth = 60.0f;
    }
    // An odd, small amount: halving it must give 0.75, without rounding and without lifting it to
    // 1.
    squad->squad[1]->CurrentHealth = 1.5f;
    Scratch().InitStatChange(Stat::Health, Pct::DividedByTwo);
    Scratch().Activated();
    EXPECT_FLOAT_EQ(leader->CurrentHealth, 30.0f);
    EXPECT_FLOAT_EQ(squad->squad[1]->CurrentHealth, 0.75f);
    EXPECT_TRUE(Scratch().NegativeGateActivatedVFX->isPlaying());

    leader->CritHitChance = 0.2f;
    Scratch().InitStatChange(Stat::Crit, Pct::PlusFiftyPct);
    Scratch().ApplyStatChange();
    // The percentage is relative to the current chance: 0.2 x 1.5 = 0.3. Adding fifty points would
    // give 0.7.
    EXPECT_FLOAT_EQ(leader->CritHitChance, 0.3f);
}

TEST_F(RunnerGateTest, NewCharacterDataWithoutAnObjectLogsAtInitAndDrawsAnEmptyHalf) {
    GateSpawnEvent event;
    event.GateData.LeftGate.NewCharacterWeight = 1.0f;
    event.GateData.RightGate.NewCharacterWeight = 1.0f;
    event.GateData.RightGate.DestructibleObjectID = "Crate";
    LogCapture log;
    // Init looks at both halves, yet only the left one lacks an object ID, so a single error is
    // expected.
    event.Init(0.0f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Gate setup data has a weighted chance for a new character, but no destructible object ID"});
    PlayableChar* locked = squad->squad[2];
    RunnerGate gate;
    gate.SetupVisuals(Scratch(), event.GateData.LeftGate);
    EXPECT_EQ(Scratch().type, Kind::None);
    EXPECT_FALSE(locked->IsActive());
    // A draw that fails must leave the character locked, so that a later gate can still offer it.
    EXPECT_EQ(squad->GetLockedChars(), std::vector<PlayableChar*>{locked});
    // A carrier the destructibles cannot spawn leaves the half empty too.
    gate.SetupVisuals(Scratch(), event.GateData.RightGate);
    EXPECT_EQ(Scratch().type, Kind::None);
    EXPECT_FALSE(locked->IsActive());
}

TEST_F(RunnerGateTest, ACharacterStillTrappedWhenTheGateLeavesIsLockedAgain) {
    PlayableChar* trapped = squad->squad[2];
    squad->PartiallyUnlockChar(*trapped, {1.0f, 5.0f}, 0.5f);
    Scratch().type = Kind::NewChar;
    // Type and character are set by hand, which puts the half in the state of a gate whose
    // character is still trapped.
    Scratch().charForUpgradeOrUnlock = trapped;
    Scratch().Disable();
    EXPECT_FALSE(trapped->IsActive());
    // Two members are left, the leader and M1; the trapped one no longer counts.
    EXPECT_EQ(squad->GetNumUnlocked(), 2);
    Scratch().ObjectDestroyed();  // the abandoned object destroyed later frees nobody
    EXPECT_FALSE(trapped->IsActive());
    EXPECT_EQ(squad->GetNumUnlocked(), 2);

    Scratch().type = Kind::NewChar;
    // The character is trapped again but not assigned again: the half still points to it from
    // before Disable.
    squad->PartiallyUnlockChar(*trapped, {1.0f, 5.0f}, 0.5f);
    Scratch().ObjectDestroyed();
    // Freeing the character clears the type. That is what keeps the following Disable from locking
    // a member who has already joined.
    EXPECT_EQ(Scratch().type, Kind::None);
    Scratch().Disable();
    EXPECT_TRUE(trapped->IsActive());
    EXPECT_EQ(trapped->ControlType, PlayableChar::ControlTypes::RunnerSquad);
}

}  // namespace
