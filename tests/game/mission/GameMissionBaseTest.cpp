/*
 * Steps a mission through its clock and checks what hangs on it: timer and funnel events, the HUD
 * timer, the end of the mission and the crate rolls, along with map loading at Init. Where a
 * campaign matters, SelectCampaign comes before Init, and Step then feeds time into FrameUpdate.
 * The managers involved are static, so the fixture clears them around a test. CrateRoll extends
 * the fixture with crate templates, an enemy manager and a leader whose speed the tests set.
 */
#include "game/mission/GameMissionBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "game/combat/Ability.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A mission of a chosen campaign entry and mission index, stepped in 1 s frames; the queued
// analytics are sent when the test asks for them.
class GameMissionBaseTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        engine::Random::InitState(11);
        SquadsManager::ResetForTests();
        EnemyManager::Instance = nullptr;
    }
    void TearDown() override {
        SquadsManager::ResetForTests();
        EnemyManager::Instance = nullptr;
        MapManager::ResetForTests();
        GameHUD::ResetForTests();
        GameManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Returns true as soon as the mission ends and skips the remaining frames. FrameUpdate writes
    // its outcome into the victory and lossWasTimer fields of the fixture.
    bool Step(int frames = 1) {
        bool ended = false;
        for (int i = 0; i < frames && !ended; ++i) ended = mission.FrameUpdate(1.0f, victory, lossWasTimer);
        return ended;
    }
    GameMissionBase mission;
    bool victory = false;
    bool lossWasTimer = false;
};

TEST_F(GameMissionBaseTest, TimerEventsEveryThirtySecondsAndTheFunnelUpToTwoMinutes) {
    SelectCampaign(protos::Story, 0, 0);
    mission.ResetObj();
    mission.Init();
    // The clock now stands at exactly 150 s and the 150 event is still absent, because a mark
    // counts only once it has been passed. That is why other tests step 31 frames to get the 30 s
    // event.
    Step(150);
    EXPECT_EQ(SentValues("MissionTimerEvent", "gameClock"), (std::vector<std::string>{"30", "60", "90", "120"}));
    EXPECT_EQ(SentValues("TutorialFunnelSteps", "stepName"),
              (std::vector<std::string>{"survivedFirst30sHeros0", "survivedFirst60sHeros0", "survivedFirst90sHeros0",
                                        "survivedFirst120sHeros0"}));
    Step();  // just past 150 s
    EXPECT_EQ(SentValues("MissionTimerEvent", "gameClock").back(), "150");
    EXPECT_EQ(SentValues("TutorialFunnelSteps", "stepName").size(), 4u);
    const auto keys = Keys(analytics->Named("MissionTimerEvent")[0].parameters);
    for (const char* key : {"campaignType", "campaign", "mission"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

TEST_F(GameMissionBaseTest, AFunnelStepIsSentOnceEverButTheTimerEventInEveryPlay) {
    SelectCampaign(protos::Story, 0, 1);
    for (int play = 0; play < 2; ++play) {
        // Resetting starts the clock over, so the 30 s mark is passed in both plays. The record of
        // funnel steps already sent is not part of this reset.
        mission.ResetObj();
        mission.Init();
        Step(31);
    }
    EXPECT_EQ(SentValues("TutorialFunnelSteps", "stepName"), std::vector<std::string>{"survivedFirst30sHeros1"});
    EXPECT_EQ(SentValues("MissionTimerEvent", "gameClock"), (std::vector<std::string>{"30", "30"}));
}

struct FunnelCase {
    protos::ProtoCampaignType type;
    int32_t campaign;
    int32_t mission;
    std::string stepName;  // empty: no funnel event
};

class TutorialFunnel : public GameMissionBaseTest, public ::testing::WithParamInterface<FunnelCase> {};

TEST_P(TutorialFunnel, OnlyCampaignZeroAndTheFirstTwoPatrolMissionsReport) {
    const FunnelCase c = GetParam();
    SelectCampaign(c.type, c.campaign, c.mission);
    mission.Init();
    Step(31);
    const auto steps = SentValues("TutorialFunnelSteps", "stepName");
    EXPECT_EQ(steps, c.stepName.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.stepName});
    EXPECT_EQ(SentValues("MissionTimerEvent", "gameClock"), std::vector<std::string>{"30"});  // in every mission
}

// The step name ends in a group and the mission index: campaign 0 gives Heros, so its mission 3
// becomes Heros3, and story campaign 4 gives Patrol, so its mission 1 becomes Patrol1. Mission 2
// of that campaign is past the limit, and a challenge numbered 4 is not the patrol campaign, so
// neither sends a step.
INSTANTIATE_TEST_SUITE_P(Table, TutorialFunnel, ::testing::Values(
    FunnelCase{protos::Story, 0, 0, "survivedFirst30sHeros0"},
    FunnelCase{protos::Challenge, 0, 3, "survivedFirst30sHeros3"},  // the story name of number 0
    FunnelCase{protos::Story, 4, 1, "survivedFirst30sPatrol1"},
    FunnelCase{protos::Story, 4, 2, ""},
    FunnelCase{protos::Challenge, 4, 0, ""},
    FunnelCase{protos::Story, 1, 0, ""}));

TEST_F(GameMissionBaseTest, TheTimerEventsNameTheLeadersPassivesAtTheirCurrentLevel) {
    SelectCampaign(protos::Story, 1, 0);
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    auto* leader = engine::Object::Create("Leader")->AddComponent<PlayableChar>();
    squads->LocalPlayer = leader;
    leader->PassiveAbilitiesManager = leader->gameObject()->AddComponent<PassiveAbilitiesManager>();
    PassiveAbility armor;
    armor.Data = {{"Armor I", "", nullptr}, {"Armor II", "", nullptr}};
    // Levels count from 0 as an index into Data, so level 1 names the second row, Armor II.
    armor.Level = 1;
    PassiveAbility speed;
    speed.Data = {{"Speed I", "", nullptr}};
    speed.Level = 3;  // past its table: named by its last level
    // The list holds the addresses of these two locals, which therefore have to live until the
    // frames below have run.
    leader->PassiveAbilitiesManager->unlockedPassives = {&armor, &speed};

    mission.Init();
    Step(31);
    // The events are queued, and this test reads the analytics directly, so it has to send the
    // queue first.
    AnalyticsWrapper::SendAllQueuedEvents();
    const auto events = analytics->Named("MissionTimerEvent");
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> passives;
    for (const auto& [key, value] : events[0].parameters) {
        if (key.rfind("passive", 0) == 0) passives.push_back(key + "=" + value);
    }
    // Only the name is held to the table's last row; the level is reported as it stands, 3.
    EXPECT_EQ(passives, (std::vector<std::string>{"passiveOne=Armor II", "passiveOneLevel=1", "passiveTwo=Speed I",
                                                  "passiveTwoLevel=3"}));
}

TEST_F(GameMissionBaseTest, InitLoadsACopyOfTheMissionsMapThroughTheMapManager) {
    SelectCampaign(protos::Story, 1, 0);
    auto* templ = engine::Object::CreateTemplate("Map")->AddComponent<MapBase>();
    // The mission holds a template. The check below for a different pointer shows that the map on
    // display is a copy and the template itself stays out of the scene.
    mission.Map = templ;
    {
        LogCapture log;  // a scene without a map manager cannot show the map
        mission.Init();
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    auto* maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
    maps->MapContainerTransform = engine::Object::Create("Container")->transform();
    // Init can be repeated on the same mission; this time the map manager exists and takes the
    // copy.
    mission.Init();
    ASSERT_NE(maps->CurMap.Get(), nullptr);
    EXPECT_NE(maps->CurMap.Get(), templ);
    EXPECT_EQ(maps->CurMap->transform()->parent(), maps->MapContainerTransform);
}

TEST_F(GameMissionBaseTest, InTheStandardModeEachFrameShowsTheMissionTimeOnTheHUDTimer) {
    SelectCampaign(protos::Story, 1, 0);
    auto* hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
    hud->Progress = engine::Object::Create("Progress")->AddComponent<MissionProgress>();
    hud->Progress->TimerText = engine::Object::Create("Timer")->AddComponent<engine::Text>();
    hud->Progress->AwakeInit();
    hud->Progress->SetType(MissionProgress::Type::Survival);
    GameHUD::Instance = hud;
    const std::string before = hud->Progress->TimerText->text;

    GameManager::Mode = GameManager::GameMode::Defense;
    mission.Init();
    // The text stays as it was for 65 s, but the mission clock runs on underneath.
    Step(65);
    EXPECT_EQ(hud->Progress->TimerText->text, before);  // other modes have their own clocks

    GameManager::Mode = GameManager::GameMode::Game;
    Step(2);
    // 65 s in the other mode and 2 s in this one make 67 s, shown as 1:07. The leading space fills
    // the place of a second minute digit.
    EXPECT_EQ(hud->Progress->TimerText->text, " 1:07");
}

TEST_F(GameMissionBaseTest, AStoppedClockStandsStillAndTheKindsEndTestEndsTheMission) {
    // Overrides only the end test, so the clock and the frame order under test are those of the
    // base class.
    struct Ending : GameMissionBase {
        bool HasMissionEnded(bool& victory, bool& lossWasTimer) override {
            victory = false;
            lossWasTimer = true;
            return CurMissionTime >= 3.0f;
        }
    } ending;
    ending.Init();
    ending.ClockStopped = true;
    EXPECT_FALSE(ending.FrameUpdate(1.0f, victory, lossWasTimer));
    EXPECT_EQ(ending.CurMissionTime, 0.0f);
    ending.ClockStopped = false;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ending.FrameUpdate(1.0f, victory, lossWasTimer));
    // The end test comes before the clock is advanced: three frames bring the time to 3.0, and the
    // fourth sees it and ends the mission.
    EXPECT_TRUE(ending.FrameUpdate(1.0f, victory, lossWasTimer));
    EXPECT_EQ(ending.CurMissionTime, 3.0f);  // the ending frame adds no time
    EXPECT_TRUE(lossWasTimer);
}

// The crate rolls of a mission with two crate types, a leader and the enemy manager.
class CrateRoll : public GameMissionBaseTest {
protected:
    void SetUp() override {
        GameMissionBaseTest::SetUp();
        SelectCampaign(protos::Story, 1, 0);
        mission.CrateData = {{"CrateA", 1.0f, {}}, {"CrateB", 3.0f, {}}};
        // A chance of 1 makes a roll succeed, so the tests depend on the wait and on the leader,
        // not on luck.
        mission.PercentChanceOfCrateSpawning = 1.0f;
        mission.MaxSimultaneousCrates = 2;
        for (const char* name : {"CrateA", "CrateB"}) {
            auto* crate = engine::Object::CreateTemplate(name)->AddComponent<EnemyBaseClass>();
            crate->InternalIdentifier = name;
            crate->IsCrate = true;
            mission.EnemyTemplates.push_back({crate, 3});
        }
        MissionManager::CurMission = &mission;
        enemies = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
        enemies->Init();
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        leader = engine::Object::Create("Leader")->AddComponent<PlayableChar>();
        squads->LocalPlayer = leader;
        // Runs last, once the crate data is in place, because it builds AllCrateHashes, which
        // Crates() counts by.
        mission.Init();
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture and would dangle once the test
        // object is gone.
        MissionManager::CurMission = nullptr;
        GameMissionBaseTest::TearDown();
    }
    int32_t Crates() const { return enemies->EnemyCountForTypes(mission.AllCrateHashes); }

    EnemyManager* enemies = nullptr;
    SquadsManager* squads = nullptr;
    PlayableChar* leader = nullptr;
};

TEST_F(CrateRoll, ArmedAfterTheWaitTheRollWaitsForTheLeaderToMove) {
    EXPECT_EQ(mission.AllCrateHashes[1], Hash32::Compute("CrateB"));
    // Hashes and weights share their index: CrateB is at 1 in both, with weight 3.
    EXPECT_EQ(mission.CrateWeightedChances, (std::vector<float>{1.0f, 3.0f}));
    // One frame short of the 10 s wait, so the next step is the one that arms the roll.
    Step(9);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);
    Step();
    EXPECT_TRUE(mission.bRollForCrateWhenPlayerMoving);
    leader->CurSpeed = 0.05f;  // not above the moving speed
    Step(5);
    EXPECT_EQ(Crates(), 0);

    leader->CurSpeed = 1.0f;
    // The roll stayed armed while the leader was slow, so a single frame of movement is enough to
    // spawn the crate. The same frame disarms the roll and sets the wait back to its full 10 s.
    Step();
    EXPECT_EQ(Crates(), 1);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);
    EXPECT_EQ(mission.fTimeLeftUntilCrateRoll, 10.0f);
}

TEST_F(CrateRoll, FullCratesOrAFailedChanceRestartTheWholeWait) {
    // Two crates reach MaxSimultaneousCrates, so the wait runs out without arming a roll.
    for (int i = 0; i < 2; ++i) enemies->SpawnEnemyAt(Hash32::Compute("CrateA"), {}, leader, UniqueID::Get());
    Step(10);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);  // two alive: the wait starts again
    EXPECT_EQ(mission.fTimeLeftUntilCrateRoll, 10.0f);

    enemies->RemoveAllEnemies(true);
    // A chance of 0 makes the roll fail even though there is room again and the leader is moving.
    mission.PercentChanceOfCrateSpawning = 0.0f;
    leader->CurSpeed = 1.0f;
    Step(11);  // armed at 10 s, rolled and failed at 11 s
    EXPECT_EQ(Crates(), 0);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);
    Step(9);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);
    // Arming and rolling take separate frames, so the flag can be seen set here although the
    // leader is moving.
    Step();
    EXPECT_TRUE(mission.bRollForCrateWhenPlayerMoving);
}

TEST_F(CrateRoll, AMissionWithoutCratesRunsNoCrateLogic) {
    mission.CrateData.clear();
    // A second Init rebuilds the crate hashes from the emptied data, so those from SetUp do not
    // linger.
    mission.Init();
    leader->CurSpeed = 1.0f;
    Step(30);
    // After 30 s the wait is still at its full length: without crate data the countdown does not
    // run at all.
    EXPECT_EQ(mission.fTimeLeftUntilCrateRoll, 10.0f);
    EXPECT_FALSE(mission.bRollForCrateWhenPlayerMoving);
    EXPECT_TRUE(mission.AllCrateHashes.empty());
}

}  // namespace
