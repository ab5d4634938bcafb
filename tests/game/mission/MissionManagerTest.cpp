/*
 * Exercises MissionManager with GoogleTest: taking over the chosen mission, starting and resuming
 * it, turning its end into a win or loss, the tap hint and control tutorials, the resume record
 * and the result report. The base fixture builds two campaigns of two missions whose MissionData
 * all point at one scripted mission, so a test steers play by setting its fields and reads back
 * which calls reached it. Managers, HUDs and session data are reached through statics, so the
 * scene is reset before and after a test, and a test sets the session up before it creates a
 * manager. One derived fixture runs a table of endings; the other adds rewards, a fixed clock and
 * merged server records.
 */
#include "game/mission/MissionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/Hash32.h"
#include "game/mission/GameManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A mission kind that notes its set-up and resume, and ends at a chosen mission time.
class ScriptedMission : public GameMissionBase {
public:
    // The base set-up runs before the note is taken, so the calls list holds set-up and resume in
    // the order the manager made them.
    void Init() override {
        GameMissionBase::Init();
        calls.push_back("Init");
    }
    // Keeps the snapshot text in the note, so a test can check both that a resume happened and
    // that the stored text came back unchanged.
    void ResumeMission(const std::string& json) override { calls.push_back("Resume " + json); }
    std::string GetSaveData() const override { return R"({"t":4})"; }
    // Both out-parameters are written on every call, also while the mission is still running; only
    // the return value says whether they count yet.
    bool HasMissionEnded(bool& victory, bool& lossWasTimer) override {
        victory = endVictory;
        lossWasTimer = endTimer;
        return CurMissionTime >= endAt;
    }

    std::vector<std::string> calls;
    // Far beyond any time the tests play, so a mission ends only in a test that lowers this value.
    float endAt = 1.0e9f;
    bool endVictory = false;
    bool endTimer = false;
};

// Writes bytes as upper-case hex pairs with single spaces between them and none at the ends; empty
// input gives an empty string. For example 0xFA becomes "FA", from 0xFA >> 4 = 15 and 0xFA & 15 =
// 10.
std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned char because plain char may be signed: a byte of 0x80 or more
    // would then be negative and index outside kDigits.
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The campaigns of a mission scene: the heroes' and the tutorial story campaigns, the campaign
// manager holding them, the modal manager and the scene root; the first heroes' mission chosen.
class MissionManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The reset comes before the new scene is built, so no manager left in a static counts as
        // already initialized.
        ResetScene();
        asset = std::make_shared<AllCampData>();
        for (auto type : {AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Tutorial}) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            entry->CampaignType = type;
            entry->Campaign = std::make_shared<CampData>();
            for (int i = 0; i < 2; ++i) {
                auto mission = std::make_shared<CampMissionData>();
                // Every mission of both campaigns points at the same scripted object, which the
                // fixture owns and the records only reference. Changing it affects whichever
                // mission a test selects.
                mission->MissionData = &mission_;
                entry->Campaign->Missions.push_back(mission);
            }
            asset->StoryCampaignData.push_back(entry);
        }
        // Runs once all entries are in the list, and before Select, which reads StoryCampaigns, an
        // array this fixture does not fill itself.
        asset->AwakeInit();
        engine::Object* object = engine::Object::Create("Campaigns");
        // A component on an active object starts up inside AddComponent, as the tests of
        // MissionManager rely on. Keeping the object inactive lets CampaignsSO be assigned before
        // the campaign manager starts up on activation.
        object->SetActive(false);
        object->AddComponent<CampaignManager>()->CampaignsSO = asset;
        object->SetActive(true);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        Select(AllCampData::StoryCampaign::Heros, 0);
    }
    void TearDown() override {
        // Goes in the opposite order to SetUp: the scene's statics are cleared before the base
        // fixture is taken down.
        ResetScene();
        MetaFixture::TearDown();
    }
    static void ResetScene() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        SquadsManager::ResetForTests();
        CampaignManager::ResetForTests();
        ModalManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        GameHUD::ResetForTests();
        DefenseHUD::ResetForTests();
    }
    // A hidden speech bubble with its container, as a HUD holds it.
    static TutorialSpeechBubble* MakeBubble() {
        auto* bubble = engine::Object::Create("Bubble")->AddComponent<TutorialSpeechBubble>();
        bubble->BubbleContainer = engine::Object::Create("BubbleContainer")->transform();
        return bubble;
    }
    // A bubble counts as shown only when its own object is active and the component is enabled;
    // either one being off means hidden.
    static bool Shown(const TutorialSpeechBubble* bubble) {
        return bubble->gameObject()->activeSelf() && bubble->enabled();
    }

    // Sets the campaign, the mission and its index together, since MissionManager uses all three
    // and they must agree. The indexes are not checked: only the Heros and Tutorial campaigns are
    // filled, with missions 0 and 1.
    void Select(AllCampData::StoryCampaign campaign, int32_t mission) {
        SessionData::CampaignData = asset->StoryCampaigns[static_cast<size_t>(campaign)];
        SessionData::CurrentMission = SessionData::CampaignData->Campaign->Missions[static_cast<size_t>(mission)];
        SessionData::IntDict["MissionKey"] = mission;
    }
    // Creating the component is enough to make it take over SessionData::CurrentMission, so the
    // mission must be selected before this call. Init, ResetObj and StartMission are left to the
    // caller.
    MissionManager* CreateManager() {
        return engine::Object::Create("Missions")->AddComponent<MissionManager>();
    }
    GameManager* CreateRoot() {
        // Set before the component is added, so that its start-up already finds the game mode.
        GameManager::Mode = GameManager::GameMode::Game;
        return engine::Object::Create("GameManager")->AddComponent<GameManager>();
    }
    // What a scene manager does: Init, then the reset with ResetObj and StartMission.
    MissionManager* StartScene() {
        MissionManager* manager = CreateManager();
        manager->Init();
        manager->ResetObj();
        manager->StartMission();
        return manager;
    }

    // One mission frame after an engine frame, as the scene manager steps the manager.
    static void Frame(MissionManager* manager) {
        // The engine tick comes first so that input fed before this call has been taken in when
        // the manager looks at it.
        engine::Engine::Tick(0.1f);
        manager->FrameUpdate(0.1f);
    }
    // A finger put down in one frame and lifted in the next.
    static void Tap(MissionManager* manager) {
        engine::InputFeed::TouchDown(0, engine::Vector2(10.0f, 10.0f));
        Frame(manager);
        engine::InputFeed::TouchUp(0);
        Frame(manager);
    }

    ScriptedMission mission_;
    std::shared_ptr<AllCampData> asset;
    ModalManager* modals = nullptr;
};

TEST_F(MissionManagerTest, TheFirstManagerTakesTheChosenMissionAndASecondOneOnlyWarns) {
    LogCapture log;
    ScriptedMission runner;
    runner.MissionType = GameMissionBase::GameplayType::Runner;
    SessionData::CurrentMission->MissionData = &runner;
    MissionManager* first = CreateManager();
    EXPECT_EQ(MissionManager::CurMission, &runner);
    EXPECT_TRUE(MissionManager::IsRunnerMode);
    EXPECT_FALSE(first->bActive);

    // The session now names a different mission than the first manager took, so a second manager
    // that wrongly took over would show up in CurMission.
    SessionData::CurrentMission->MissionData = &mission_;
    CreateManager();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"MissionManager has already been initialized!"});
    EXPECT_EQ(MissionManager::Instance.Get(), first);
    EXPECT_EQ(MissionManager::CurMission, &runner);

    // without a chosen mission the next scene keeps the mission it had
    engine::DestroyImmediate(first->gameObject());
    SessionData::CurrentMission.reset();
    CreateManager();
    EXPECT_EQ(MissionManager::CurMission, &runner);
}

TEST_F(MissionManagerTest, StartMissionSetsTheMissionUpAndCopiesItsCannotDieFlag) {
    GameManager* root = CreateRoot();
    mission_.CantDie = true;
    mission_.CurMissionTime = 50.0f;  // left over from the last play of the shared asset
    MissionManager* manager = CreateManager();
    // The time must stay at exactly 50 and not become 51, which shows that frames are ignored
    // until StartMission has run.
    manager->FrameUpdate(1.0f);  // not started: nothing runs
    EXPECT_EQ(mission_.CurMissionTime, 50.0f);

    manager->Init();
    manager->ResetObj();
    manager->StartMission();
    EXPECT_EQ(mission_.calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(mission_.CurMissionTime, 0.0f);
    EXPECT_TRUE(root->Invulnverable);
    EXPECT_TRUE(manager->bActive);
    manager->FrameUpdate(0.5f);
    // The stale 50 seconds are gone and one half-second frame has been added to zero. Since 0.5 is
    // exact in binary, comparing the floats for equality is sound here.
    EXPECT_EQ(mission_.CurMissionTime, 0.5f);
}

// One row of the ending table: the two flags the mission reports and the state the scene root must
// then be in.
struct EndCase {
    bool victory;
    bool lossWasTimer;
    GameManager::EndState state;
};

class MissionEnd : public MissionManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MissionEnd, TheMissionsEndBecomesAWinOrALossOfTheSceneRoot) {
    const EndCase c = GetParam();
    GameManager* root = CreateRoot();
    // With frames of one second the mission time reaches 2.0 after the second frame, which already
    // satisfies the >= test. The end is still expected only in the third frame, so the manager
    // must ask the mission before it adds the frame's own time.
    mission_.endAt = 2.0f;
    mission_.endVictory = c.victory;
    mission_.endTimer = c.lossWasTimer;
    MissionManager* manager = StartScene();
    manager->FrameUpdate(1.0f);
    manager->FrameUpdate(1.0f);
    EXPECT_FALSE(root->MissionEnded);
    manager->FrameUpdate(1.0f);
    EXPECT_TRUE(root->MissionEnded);
    EXPECT_EQ(root->CurEndState, c.state);
}

// A timed-out loss and an ordinary loss lead to the same state, so the timer flag must not change
// the outcome.
INSTANTIATE_TEST_SUITE_P(Table, MissionEnd, ::testing::Values(
    EndCase{true, false, GameManager::EndState::DelayAfterWin},
    EndCase{false, false, GameManager::EndState::DelayAfterLoss},
    EndCase{false, true, GameManager::EndState::DelayAfterLoss}));

TEST_F(MissionManagerTest, AResumedMissionIsSetUpFirstThenGivenItsStoredSnapshot) {
    CreateRoot();
    MissionManager* manager = CreateManager();
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    // The squads are filled before storing so that the saved progress has a squad to hold. The
    // manager made above is never started, so it adds nothing to the calls list.
    FillSquads(*squads, {{"a", "b"}});
    LoadSaveProgress::StoreProgress();
    engine::DestroyImmediate(manager->gameObject());
    LoadSaveProgress::ResetForTests();  // as after a restart: the key is read again

    // Set before the scene starts, because StartMission is where the choice between a fresh start
    // and a resume shows. The expected order matters: the snapshot is applied to a mission that is
    // already set up, otherwise Init could wipe it.
    SessionData::IsResumingGame = true;
    StartScene();
    EXPECT_EQ(mission_.calls, (std::vector<std::string>{"Init", R"(Resume {"t":4})"}));

    // without a stored snapshot the mission starts from its beginning
    LoadSaveProgress::DeleteSaveData();
    LoadSaveProgress::ResetForTests();
    // Emptied so that the comparison below sees only the second start.
    mission_.calls.clear();
    MissionManager::Instance->StartMission();
    EXPECT_EQ(mission_.calls, std::vector<std::string>{"Init"});
}

TEST_F(MissionManagerTest, TheDefenseHintShowsOnTheThirdTapThenEveryTenthAndAModalRestartsTheCount) {
    LogCapture log;
    mission_.MissionType = GameMissionBase::GameplayType::Defense;
    MissionManager* manager = StartScene();
    // No DefenseHUD exists in this test, so each attempt to show the hint logs this error.
    // Counting the errors counts the attempts.
    const std::string hint = "Tried to show Tutorial Speech Bubble in Defense Mode but found a null instead";
    auto tap = [&] { Tap(manager); };

    tap();
    tap();
    // Two taps came before the reset and two follow it. Four taps in a row would have passed the
    // third, so the absence of an error proves that the count went back to zero.
    manager->ResetTapCount();  // a modal was shown
    tap();
    tap();
    EXPECT_EQ(log.Errors().size(), 0u);
    tap();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{hint});
    // The first hint came at count 3. Nine more taps reach 12 and stay silent, and the tenth
    // reaches 13 and shows it again.
    for (int i = 0; i < 9; ++i) tap();
    EXPECT_EQ(log.Errors().size(), 1u);
    tap();
    EXPECT_EQ(log.Errors().size(), 2u);

    // The V key asks for the hint directly, without waiting for the tap count: the count is 13
    // here, and the next hint by taps would come at 23.
    engine::InputFeed::KeyPress(engine::KeyCode::V);
    Frame(manager);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(MissionManagerTest, TheDefenseHintIsTheDefenseHUDsBubbleFixedAtItsPlace) {
    LogCapture log;
    mission_.MissionType = GameMissionBase::GameplayType::Defense;
    auto* hud = engine::Object::Create("DefenseHUD")->AddComponent<DefenseHUD>();
    hud->TutorialSpeechBubble = MakeBubble();
    // The manager finds the bubble through this static, so it has to be set before the third tap.
    DefenseHUD::Instance = hud;
    MissionManager* manager = StartScene();
    for (int i = 0; i < 2; ++i) Tap(manager);
    EXPECT_FALSE(Shown(hud->TutorialSpeechBubble));
    Tap(manager);
    EXPECT_TRUE(Shown(hud->TutorialSpeechBubble));
    // With position updates off, the bubble stays where the manager put its container, at
    // speechBubblePos, and does not follow anything.
    EXPECT_FALSE(hud->TutorialSpeechBubble->bUpdatePos);
    EXPECT_EQ(hud->TutorialSpeechBubble->BubbleContainer->position(), manager->speechBubblePos);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MissionManagerTest, TapsCountOnlyInDefenseMissions) {
    LogCapture log;
    MissionManager* manager = StartScene();
    // Four taps go past the third, where a defense mission would have shown the hint and, having
    // no HUD here, logged an error.
    for (int i = 0; i < 4; ++i) Tap(manager);
    EXPECT_EQ(manager->tapCount, 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MissionManagerTest, TheJoystickTutorialOpensOnceForGroupAWhileTheControllerIsLocked) {
    ABTestManager::SetABTestOne(ABTestManager::TestValue::GroupA);
    MissionManager* manager = CreateManager();
    manager->Init();
    // The second Init finds the tutorial already shown, so a repeated Init must not open another
    // modal.
    manager->Init();
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnVirtualControllerTutorialModal"});

    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::VirtualController));
    // Clears the shown-once flag so that it cannot be what prevents the modal; the unlocked
    // controller alone has to. A set bit in the server's value means unlocked, so 0 further down
    // locks the controller again and leaves the group as the only obstacle.
    manager->bShownController = false;
    manager->Init();
    ABTestManager::SetABTestOne(ABTestManager::TestValue::GroupB);
    PlayerLocks::SetLocksFromServer(0);
    manager->Init();
    EXPECT_EQ(modals->Spawned().size(), 1u);
}

TEST_F(MissionManagerTest, OutsideGroupAThePlayerWhoCanMoveButHasNotCollectedIsTalkedTo) {
    ABTestManager::SetABTestOne(ABTestManager::TestValue::GroupB);
    auto* hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
    hud->TutorialSpeechBubble = MakeBubble();
    // A distinctive index, compared with CurrentDataIndex at the end to tell the crystals message
    // from the bubble's other ones.
    hud->TutorialSpeechBubble->MessageIdxCollectCrystals = 2;
    GameHUD::Instance = hud;
    MissionManager* manager = CreateManager();

    manager->Init();  // the controller is still locked
    EXPECT_FALSE(Shown(hud->TutorialSpeechBubble));
    // The value replaces the earlier locks as a whole: the first bit lets the player move and the
    // second marks the crystals message as done. The next call passes only the first bit, which
    // makes the message due again.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::VirtualController) |
                                    static_cast<int32_t>(PlayerLocks::Locks::CollectCrystalsMessage));
    manager->Init();  // the crystals were collected before
    EXPECT_FALSE(Shown(hud->TutorialSpeechBubble));
    // The manager holds a pointer to this same object, so the new type is seen by the next Init
    // without creating another manager.
    mission_.MissionType = GameMissionBase::GameplayType::Defense;
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::VirtualController));
    manager->Init();  // only survivor missions teach the first controls
    EXPECT_FALSE(Shown(hud->TutorialSpeechBubble));

    mission_.MissionType = GameMissionBase::GameplayType::Survivor;
    manager->Init();
    EXPECT_TRUE(Shown(hud->TutorialSpeechBubble));
    EXPECT_EQ(hud->TutorialSpeechBubble->CurrentDataIndex(), 2);  // the crystals message
    EXPECT_TRUE(modals->Spawned().empty());
}

TEST_F(MissionManagerTest, TheResumeRecordNamesTheCampaignByHashAndTheMissionByIndex) {
    Select(AllCampData::StoryCampaign::Tutorial, 1);
    MissionManager* manager = CreateManager();
    // The hash is taken over the campaign's name, which ends in its index: the tutorial campaign
    // is number 3 and the heroes' campaign number 0. The record writes it as an unsigned decimal
    // number.
    const uint32_t hash = Hash32::Compute("StoryCampaign3").GetHashAsUint();
    const std::string text = MissionManager::ToJson(manager->GetMissionInfo());
    EXPECT_EQ(text, R"({"campHash":)" + std::to_string(hash) + R"(,"iMissionIdx":1})");

    // The session already holds exactly the values expected below. Without clearing it, the checks
    // would pass even if the record were never applied.
    SessionData::ResetForTests();
    ASSERT_TRUE(MissionManager::SetMissionForResume(text));
    EXPECT_EQ(SessionData::CampaignData, asset->StoryCampaigns[3]);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    EXPECT_EQ(SessionData::CurrentMission, asset->StoryCampaigns[3]->Campaign->Missions[1]);
}

TEST_F(MissionManagerTest, AResumeRecordNamingNoMissionOfThisBuildIsRefusedAndChangesNothing) {
    LogCapture log;
    const std::string hash = std::to_string(Hash32::Compute("StoryCampaign0").GetHashAsUint());
    // Each text breaks a different rule: an unknown hash, an index equal to the mission count of
    // 2, a negative index, a negative hash, an array in place of an object, and cut-off JSON.
    const std::vector<std::string> texts = {
        R"({"campHash":12,"iMissionIdx":0})",                  // no such campaign
        R"({"campHash":)" + hash + R"(,"iMissionIdx":2})",     // past the campaign's missions
        R"({"campHash":)" + hash + R"(,"iMissionIdx":-1})",
        R"({"campHash":-1})",                                   // not an unsigned hash
        "[1,2]",
        "{"};
    for (const std::string& text : texts) {
        EXPECT_FALSE(MissionManager::SetMissionForResume(text)) << text;
        // The session must still hold what SetUp selected, so a record has to be checked
        // completely before any of its parts are written.
        EXPECT_EQ(SessionData::CampaignData, asset->StoryCampaigns[0]) << text;
        EXPECT_EQ(SessionData::Int("MissionKey"), 0) << text;
    }
    // One error for each of the six texts, neither silent nor logged twice.
    EXPECT_EQ(log.Errors().size(), 6u);
}

TEST_F(MissionManagerTest, AttemptsOfAnUnplayedMissionStartAtZeroOnAnEmptyRecord) {
    EXPECT_EQ(MissionManager::GetAttempts(false), 0);
    // Merely asking for the attempts leaves a record on the mission, so later code finds one even
    // if the mission was never played.
    ASSERT_TRUE(SessionData::CurrentMission->ServerCampaignMissionData);
    EXPECT_EQ(MissionManager::GetAttempts(true), 1);
    SessionData::IntDict.erase("MissionKey");
    // Passing true gives one more than the stored count, and with the key gone the answer is again
    // 0 + 1. The result does not climb to 2 over the two calls.
    EXPECT_EQ(MissionManager::GetAttempts(true), 1);  // nothing selected
}

// The result report of the first heroes' mission, which rewards 250 gold and 40 XP on a win and
// 10 gold on a loss.
class MissionResults : public MissionManagerTest {
protected:
    void SetUp() override {
        MissionManagerTest::SetUp();
        // Covers the missions of both campaigns, so tests that switch to the tutorial get the same
        // rewards.
        for (const auto& entry : asset->StoryCampaignData) {
            for (const auto& mission : entry->Campaign->Missions) {
                mission->Rewards = {Reward(RewardData::RewardTypes::Currency, 250),
                                    Reward(RewardData::RewardTypes::Player, 40)};
                mission->LossMissionRewards = {Reward(RewardData::RewardTypes::Currency, 10)};
            }
        }
        // Stands for the server's records having been merged; while it is false, results are
        // dropped entirely.
        CampaignManager::serverEnriched = true;
        engine::Clock::SetNowForTests(kFixedNow);
    }
    // Fills in both the currency and the player kind whatever the type is; RewardType decides
    // which of them applies.
    static MissionRewardData Reward(RewardData::RewardTypes type, int32_t qty) {
        MissionRewardData reward;
        reward.Reward = std::make_shared<RewardData>();
        reward.Reward->RewardType = type;
        reward.Reward->CurrencyReward = protos::GOLD_CURRENCY;
        reward.Reward->PlayerReward = protos::EXPERIENCE;
        reward.Reward->Qty = qty;
        return reward;
    }
    // Returns a reference to the pointer itself, so a test can install a record as well as read
    // one. It follows the current selection and needs a mission to be selected.
    std::shared_ptr<protos::ProtoPlayerMission>& Record() { return SessionData::CurrentMission->ServerCampaignMissionData; }
};

TEST_F(MissionResults, AWonFirstStoryMissionIsRecordedGrantedAndReportedInTwentyNineBytes) {
    const auto granted = MissionManager::UpdateServerWithMissionResults(95, 120, true, 3);
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 250);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->best_time_in_seconds(), 95);
    // The clock counts in milliseconds and the record in seconds, hence the division.
    EXPECT_EQ(Record()->completed_at(), kFixedNow / 1000);
    EXPECT_EQ(Record()->star_count(), 3);

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.completeMission"});
    // Protobuf wire format, a key before each value: 10 5F is a time of 95, 18 78 the 120, 20 01
    // the victory and the closing 40 03 the three stars. 2A 11 opens a nested message of 17 bytes
    // with the rewards, where FA 01 is the varint 250 (0x7A + 1 * 128) and 28 is 40.
    EXPECT_EQ(Hex(server->sent[0].Bytes()),
              "0A 00 10 5F 18 78 20 01 2A 11 0A 00 22 01 02 2A 02 FA 01 32 01 01 3A 01 28 58 03 40 03");
    server->ReplyEmpty(0);  // the reply changes nothing
    EXPECT_EQ(Record()->best_time_in_seconds(), 95);
}

TEST_F(MissionResults, TheBestTimeIsTheLongestAndADefeatLeavesCompletionAndStars) {
    Record() = std::make_shared<protos::ProtoPlayerMission>();
    Record()->set_best_time_in_seconds(200);
    Record()->set_completed_at(1234);
    Record()->set_star_count(1);

    // A win in 95 seconds leaves the longer 200 in place but raises the stars from 1 to 2.
    MissionManager::UpdateServerWithMissionResults(95, 10, true, 2);
    EXPECT_EQ(Record()->best_time_in_seconds(), 200);
    EXPECT_EQ(Record()->star_count(), 2);

    // Put back to a known value, since the win has just stamped its own completion time; otherwise
    // a defeat that left it alone could not be told from one that wrote it.
    Record()->set_completed_at(1234);
    const auto granted = MissionManager::UpdateServerWithMissionResults(300, 10, false, 3);
    EXPECT_EQ(Record()->best_time_in_seconds(), 300);
    EXPECT_EQ(Record()->completed_at(), 1234);
    EXPECT_EQ(Record()->star_count(), 2);
    ASSERT_EQ(granted.size(), 1u);  // the loss rewards
    EXPECT_EQ(granted[0]->Qty, 10);
    // Index 1 is the second report, after that of the win. It carries the three stars of this run
    // although the record keeps 2, so the report describes the run and not the stored best.
    const auto report = server->sent.at(1).As<protos::ProtoCampaignCompleteMissionRequest>();
    EXPECT_FALSE(report.victory());
    EXPECT_EQ(report.time_in_seconds(), 300);
    EXPECT_EQ(report.star_count(), 3);
}

TEST_F(MissionResults, ATutorialRunIsRecordedAndGrantedButNotSent) {
    // The new selection makes Record() refer to the tutorial mission from here on.
    Select(AllCampData::StoryCampaign::Tutorial, 1);
    const auto granted = MissionManager::UpdateServerWithMissionResults(40, 5, true, 1);
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(Record()->best_time_in_seconds(), 40);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(MissionResults, NothingIsGrantedRecordedOrSentBeforeTheServersRecordsAreMerged) {
    CampaignManager::serverEnriched = false;
    EXPECT_TRUE(MissionManager::UpdateServerWithMissionResults(95, 120, true, 3).empty());
    // Not even an empty record may appear, so the check for merged records has to come before
    // anything is created or granted.
    EXPECT_FALSE(Record());
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
    EXPECT_TRUE(server->sent.empty());
}

}  // namespace
