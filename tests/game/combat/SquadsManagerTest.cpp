/*
 * Builds squads for the different game modes and checks who leads, who is on the field, and how
 * members find, push and target one another. A test fills the static mission or arena data, sets
 * GameManager::Mode and then calls SetupSquadForMode, which reads both; the squad queries have
 * something to answer only after that. The arena tests stand two teams on one line, so plain x
 * distances decide their results. Other tests drive the manager's clock through FrameUpdate and
 * look at sounds, autoplay counts and reset. Mode, mission lists and manager instances are static,
 * so they are cleared around each test.
 */
#include "game/combat/SquadsManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/meta/SessionData.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundBank.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Object;
using Control = PlayableChar::ControlTypes;
using Mode = GameManager::GameMode;

class SquadsManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Statics outlive a test within the process, so they are cleared on entry as well as on
        // exit. Mode and mission data must be set after this point.
        Reset();
        // Adding the component does not run AwakeInit. Tests that depend on
        // SquadsManager::Instance or on the sound hashes call it themselves.
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        squads->PlayerHitSFX = "Hit";
        squads->UnlockSFX = "Unlock";
    }
    void TearDown() override {
        Reset();
        GameServerFixture::TearDown();
    }
    static void Reset() {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        ArenaSceneManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        SFXManager::Instance = nullptr;
    }

    // A sound manager that knows the hit and unlock sounds, and how often they started.
    void Sounds() { MakeSoundBank({"Hit", "Unlock"}); }
    // Needs Sounds() first, because Reset leaves SFXManager::Instance null. The count is looked up
    // by the hash of the sound's name.
    static int32_t Played(const char* id) { return SFXManager::Instance->PlayCount(Hash32::Compute(id)); }

    // Turns members into their identifiers in list order, so a comparison checks both who is there
    // and in which order, and a failure prints readable names.
    static std::vector<std::string> Names(const std::vector<PlayableChar*>& members) {
        std::vector<std::string> names;
        for (const PlayableChar* m : members) names.push_back(m->TheCharData->BaseData->InternalIdentifier);
        return names;
    }

    TempFolder folder;
    SquadsManager* squads = nullptr;
};

// One row of the mode table: the control type expected for the leader and the one expected for the
// members behind it.
struct ModeCase {
    Mode mode;
    Control leader;
    Control follower;
};

class SquadModes : public SquadsManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SquadModes, TheLocalSquadLeadsWithTheFirstMissionCharacterAndHidesTheRest) {
    const ModeCase c = GetParam();
    GameManager::Mode = c.mode;
    // The null entries are empty slots and are skipped, so "A" leads although it sits at index 1,
    // and the squad has three members rather than five.
    SessionData::MissionCharData = {nullptr, SquadRecord("A"), nullptr, SquadRecord("B"), SquadRecord("C")};
    // Defense takes its start positions from the map, so a map must exist before the squad is set
    // up. It has a single position here, and all three members are expected on it.
    if (c.mode == Mode::Defense) {
        auto* map = Object::Create("Map")->AddComponent<MapDefense>();
        Object* slot = Object::Create("Slot");
        slot->transform()->SetPosition({2.0f, 3.0f, 0.0f});
        map->CharPositions = {slot->transform()};
        DefenseSceneManager::TheMap = map;
    }
    squads->AwakeInit();
    squads->ResetObj();
    PlayableChar* leader = squads->SetupSquadForMode();

    // An assert, since the lines below dereference the squad at index 0.
    ASSERT_EQ(squads->squads.size(), 1u);
    SquadController* squad = squads->GetSquadAtIndex(0);
    EXPECT_EQ(squads->LocalSquad, squad);
    EXPECT_EQ(squads->GetSquadName(0), SquadsManager::LocalSquadName);
    // GetSquad lists the whole roster, while GetAllUnlockedChars lists those taking part, at first
    // the leader alone.
    EXPECT_EQ(Names(squad->GetSquad()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Names(squad->GetAllUnlockedChars()), std::vector<std::string>{"A"});
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader, squad->Leader);
    EXPECT_EQ(squads->LocalPlayer.Get(), leader);
    EXPECT_TRUE(leader->IsLeader);
    EXPECT_EQ(leader->ControlType, c.leader);
    EXPECT_EQ(leader->Squad, squad);
    // Defense starts at the slot's (2, 3), with z dropped; the other two modes start at the
    // origin.
    const engine::Vector2 start = c.mode == Mode::Defense ? engine::Vector2(2.0f, 3.0f) : engine::Vector2();
    for (PlayableChar* member : squad->GetSquad()) EXPECT_EQ(member->Pos, start);
    // Starts at 1 because index 0 is the leader, who stays in play. The others exist from the
    // start but are inactive until they join.
    for (size_t i = 1; i < squad->GetSquad().size(); ++i) {
        EXPECT_EQ(squad->GetSquad()[i]->ControlType, c.follower);
        EXPECT_FALSE(squad->GetSquad()[i]->IsActive());
    }
    // The text is the member count followed directly by the names joined with colons: three
    // members give "3" and then "A:B:C".
    EXPECT_EQ(squads->GetLocalSquadCharNames(), "3A:B:C");
}

// Arena has no row, since it builds two squads and hides nobody. In Defense the leader gets the
// same control type as the rest.
INSTANTIATE_TEST_SUITE_P(Table, SquadModes, ::testing::Values(
    ModeCase{Mode::Game, Control::LocalPlayer, Control::SquadAI},
    ModeCase{Mode::Runner, Control::RunnerPlayer, Control::RunnerSquad},
    ModeCase{Mode::Defense, Control::DefenseSquad, Control::DefenseSquad}));

TEST_F(SquadsManagerTest, OutsideTheFourModesNoSquadIsMade) {
    GameManager::Mode = Mode::None;
    SessionData::MissionCharData = {SquadRecord("A")};
    EXPECT_EQ(squads->SetupSquadForMode(), nullptr);
    EXPECT_TRUE(squads->squads.empty());
    EXPECT_TRUE(squads->IsPartOfLocalSquad(nullptr));  // nothing to belong to yet
}

// Two teams in Arena mode, home at index 0 and away at index 1, with every member placed at a
// known x.
class ArenaSquads : public SquadsManagerTest {
protected:
    void SetUp() override {
        // Must come first: it resets the mode and the team lists that are filled next.
        SquadsManagerTest::SetUp();
        GameManager::Mode = Mode::Arena;
        ArenaSceneManager::HomeTeam = {SquadRecord("H1"), SquadRecord("H2")};
        ArenaSceneManager::AwayTeam = {SquadRecord("W1"), SquadRecord("W2"), SquadRecord("W3")};
        squads->SetupSquadForMode();
        home = squads->GetSquadAtIndex(0);
        away = squads->GetSquadAtIndex(1);
        // One x per member, home team first: H1 at 0, H2 at 1, W1 at 5, W2 at 2, W3 at 9. The
        // index runs on across both teams, so the array needs as many entries as there are
        // members.
        const float xs[] = {0.0f, 1.0f, 5.0f, 2.0f, 9.0f};
        int i = 0;
        for (SquadController* squad : {home, away})
            for (PlayableChar* m : squad->GetSquad()) m->Pos = {xs[i++], 0.0f};
    }
    SquadController* home = nullptr;
    SquadController* away = nullptr;
};

TEST_F(ArenaSquads, BothTeamsFightWithEveryMemberAndTheHomeLeaderIsTheLocalPlayer) {
    ASSERT_EQ(squads->squads.size(), 2u);
    EXPECT_EQ(squads->LocalSquad, home);
    EXPECT_EQ(squads->GetSquadName(0), "Apples");
    EXPECT_EQ(squads->GetSquadName(1), "Oranges");
    // An index past the last squad gives an empty name.
    EXPECT_EQ(squads->GetSquadName(2), "");
    EXPECT_EQ(Names(away->GetAllUnlockedChars()), (std::vector<std::string>{"W1", "W2", "W3"}));
    EXPECT_EQ(squads->LocalPlayer.Get(), home->Leader);
    for (SquadController* squad : {home, away})
        for (PlayableChar* m : squad->GetSquad()) EXPECT_EQ(m->ControlType, Control::ArenaAI);
    EXPECT_NE(home->ID, away->ID);
    EXPECT_TRUE(squads->IsPartOfLocalSquad(home->GetSquad()[1]));
    EXPECT_FALSE(squads->IsPartOfLocalSquad(away->Leader));

    // The lookup covers both teams, not just the local one; an id that nobody has gives null.
    away->GetSquad()[2]->ColliderInstanceID = 77;
    EXPECT_EQ(squads->GetCharFromColliderID(77), away->GetSquad()[2]);
    EXPECT_EQ(squads->GetCharFromColliderID(78), nullptr);

    EXPECT_FALSE(squads->IsSquadDead(1));
    // Squad 1 counts as dead once all three of its members are at zero health, and squad 0 is
    // unaffected.
    for (PlayableChar* m : away->GetSquad()) m->CurrentHealth = 0.0f;
    EXPECT_TRUE(squads->IsSquadDead(1));
    EXPECT_FALSE(squads->IsSquadDead(0));
}

TEST_F(ArenaSquads, AMemberIsPushedOutOfItsOwnTeamFirstThenFurtherOutOfTheOpponents) {
    // Gives the five members distinct collider ids, 1 to 5, so that they can be told apart.
    int id = 1;
    for (SquadController* squad : {home, away})
        for (PlayableChar* m : squad->GetSquad()) m->ColliderInstanceID = id++;
    PlayableChar& mover = *home->GetSquad()[1];
    // The order of the two pushes decides the result. Team first: 0.15 becomes 0.2, then 0.5 - 0.6
    // = -0.1. With opponents first it would go to -0.1 and then, 0.1 from the team mate at 0, on
    // to -0.2.
    mover.Pos = {0.15f, 0.0f};
    away->GetSquad()[1]->Pos = {0.5f, 0.0f};
    squads->CheckSquadCollisions(mover);
    // To 0.2 from its team mate at 0, then to 0.6 from the opponent at 0.5.
    EXPECT_NEAR(mover.Pos.x, -0.1f, 1e-5f);
}

TEST_F(ArenaSquads, TheFightsCentreFollowsTheTeamsStillStanding) {
    float spread = 0.0f;
    // Home centre 0.5, away centre 16/3; the farthest member stands at 9.
    const float both = (0.5f + 16.0f / 3.0f) * 0.5f;
    // The midpoint is the mean of the two team centres, not of the five members: (0.5 + 5.333) / 2
    // = 2.917, while the mean over members would be 3.4. The spread is the distance to the
    // farthest member, 9 - 2.917 = 6.083.
    EXPECT_NEAR(squads->GetSquadsMidpoint(spread).x, both, 1e-5f);
    EXPECT_NEAR(spread, 9.0f - both, 1e-5f);

    // A dead team drops out of the mean and of the spread, leaving the away centre 5.333 and 9 -
    // 5.333 = 3.667.
    for (PlayableChar* m : home->GetSquad()) m->CurrentHealth = 0.0f;
    EXPECT_NEAR(squads->GetSquadsMidpoint(spread).x, 16.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(spread, 9.0f - 16.0f / 3.0f, 1e-5f);

    // Home must be revived first, so that exactly one team is standing again. Its members at 0 and
    // 1 are both 0.5 from their centre.
    for (PlayableChar* m : home->GetSquad()) m->CurrentHealth = 100.0f;
    for (PlayableChar* m : away->GetSquad()) m->CurrentHealth = 0.0f;
    EXPECT_NEAR(squads->GetSquadsMidpoint(spread).x, 0.5f, 1e-5f);
    EXPECT_NEAR(spread, 0.5f, 1e-5f);
}

TEST_F(ArenaSquads, TargetsSpreadOverTheOtherTeamThenFallBackToTheNearest) {
    PlayableChar* h1 = home->GetSquad()[0];  // at x 0; the other team stands at 5, 2 and 9
    // Each call marks the member it returns as targeted, and marked members are passed over while
    // an unmarked one is left. So the same question gives 2, then 5, then 9.
    EXPECT_EQ(squads->GetClosestEnemySquadChar(h1), away->GetSquad()[1]);
    EXPECT_EQ(squads->GetClosestEnemySquadChar(h1), away->GetSquad()[0]);
    EXPECT_EQ(squads->GetClosestEnemySquadChar(h1), away->GetSquad()[2]);
    for (PlayableChar* m : away->GetSquad()) EXPECT_TRUE(m->BeingTargeted);
    // With all three marked, distance alone decides and the member at 2 comes back.
    EXPECT_EQ(squads->GetClosestEnemySquadChar(h1), away->GetSquad()[1]);

    // A member of the away team looks at the home team.
    EXPECT_EQ(squads->GetClosestEnemySquadChar(away->GetSquad()[1]), home->GetSquad()[1]);
    away->GetSquad()[1]->CurrentHealth = 0.0f;
    // The pick is random, so it is repeated; the dead member at index 1 must not turn up in any of
    // the 20 draws.
    for (int i = 0; i < 20; ++i) {
        PlayableChar* random = squads->GetRandomEnemySquadChar(h1);
        EXPECT_TRUE(random == away->GetSquad()[0] || random == away->GetSquad()[2]);
    }
}

TEST_F(SquadsManagerTest, ASecondManagerWarnsAndTheFirstStays) {
    // The capture starts before both AwakeInit calls, so the single warning also shows that the
    // first call is silent.
    LogCapture log;
    squads->AwakeInit();
    auto* second = Object::Create("Squads 2")->AddComponent<SquadsManager>();
    second->AwakeInit();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"PlayableCharManager has already been initialized."});
    EXPECT_EQ(SquadsManager::Instance.Get(), squads);
    // The hashes are computed in AwakeInit from the names set on the component.
    EXPECT_EQ(squads->PlayerHitHash, Hash32::Compute("Hit"));
    EXPECT_EQ(squads->CharUnlockedHash, Hash32::Compute("Unlock"));
}

TEST_F(SquadsManagerTest, HitSoundWaitsForTheCooldownAndNeedsALivingLeader) {
    Sounds();
    GameManager::Mode = Mode::Game;
    SessionData::MissionCharData = {SquadRecord("A"), SquadRecord("B")};
    squads->AwakeInit();
    PlayableChar* leader = squads->SetupSquadForMode();
    squads->FrameUpdate(0.01f);  // the cooldown starts at 0: the first hit needs one frame
    squads->PlayHitFeedback();
    // Only 0.2 seconds after the first hit, so this one is swallowed. After another 0.31, 0.51 in
    // total, the cooldown is over.
    squads->FrameUpdate(0.2f);
    squads->PlayHitFeedback();
    EXPECT_EQ(Played("Hit"), 1);
    squads->FrameUpdate(0.31f);
    squads->PlayHitFeedback();
    EXPECT_EQ(Played("Hit"), 2);

    // Waits longer than the 0.51 seconds that were enough before, so only the leader's death can
    // keep the third hit silent.
    squads->FrameUpdate(0.6f);
    leader->CurrentHealth = 0.0f;
    squads->PlayHitFeedback();
    EXPECT_EQ(Played("Hit"), 2);
}

TEST_F(SquadsManagerTest, DuringTheTutorialPanNothingCountsDownOrPlays) {
    Sounds();
    auto* gm = Object::Create("Game")->AddComponent<GameManager>();
    auto* cam = Object::Create("Cam")->AddComponent<GameplayCam>();
    gm->GameCam = cam;
    cam->InTutorialPan = true;
    // A request flag: it survives the pan unplayed and is cleared by the frame that plays the
    // sound.
    squads->PlayCharUnlockSFX = true;
    squads->FrameUpdate(1.0f);
    EXPECT_EQ(squads->PlayerHitFeedbackCooldown(), 0.0f);
    EXPECT_EQ(Played("Unlock"), 0);

    cam->InTutorialPan = false;
    squads->AwakeInit();
    squads->FrameUpdate(1.0f);
    squads->FrameUpdate(1.0f);
    // The cooldown is not stopped at zero: two frames of one second take it from 0 to -2. The
    // frame inside the pan took nothing off.
    EXPECT_EQ(squads->PlayerHitFeedbackCooldown(), -2.0f);
    EXPECT_EQ(Played("Unlock"), 1);  // once
    EXPECT_FALSE(squads->PlayCharUnlockSFX);
}

TEST_F(SquadsManagerTest, AutoplayPressesAreCountedEvenWhenTheSwitchIsBlocked) {
    squads->ToggleAutoplay();
    EXPECT_TRUE(squads->AutoPlayMode);
    squads->AutoPlayToggleDisabled = true;
    squads->ToggleAutoplay();
    EXPECT_TRUE(squads->AutoPlayMode);
    squads->AutoPlayToggleDisabled = false;
    squads->ToggleAutoplay();
    EXPECT_FALSE(squads->AutoPlayMode);
    // Three presses give 2 + 1. The blocked one was made while autoplay was on and counts as "on";
    // counting by the state it asked for would give 1 and 2.
    EXPECT_EQ(SessionData::IntDict.at("AutoPlayOn"), 2);
    EXPECT_EQ(SessionData::IntDict.at("AutoPlayOff"), 1);
}

TEST_F(SquadsManagerTest, ResetClearsTheUpgradeFlagsAndWhoTakesPart) {
    GameManager::Mode = Mode::Game;
    SessionData::MissionCharData = {SquadRecord("A")};
    squads->SetupSquadForMode();
    squads->SecondWeaponSelected = squads->SecondPassiveSelected = true;
    squads->ResetObj();
    EXPECT_FALSE(squads->SecondWeaponSelected);
    EXPECT_FALSE(squads->SecondPassiveSelected);
    // Reset empties the list of those taking part but keeps the squad and its roster of one.
    EXPECT_TRUE(squads->LocalSquad->GetAllUnlockedChars().empty());
    EXPECT_EQ(squads->LocalSquad->GetSquad().size(), 1u);
}

}  // namespace
