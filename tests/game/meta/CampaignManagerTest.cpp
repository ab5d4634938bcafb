/*
 * Checks how the campaign manager finds missions, opens them by deep link, starts them, counts
 * attempts, prices refreshes, attaches server records and announces newly opened campaigns. The
 * fixture builds a small campaign asset and the menu scene, and CreateManager wires both into a
 * manager before it wakes. Mission starts take their input from SessionData, where Select puts it,
 * and their requests are recorded by a fake server that answers only when told to. Managers and
 * session values are shared state, so tests depend on the order of setup and on the resets in
 * TearDown.
 */
#include "game/meta/CampaignManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/Wallet.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/UnlockFeatureModal.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAttribution.h"

namespace {

using Story = AllCampData::StoryStorageData;
using Challenge = AllCampData::ChallengeStorageData;

// The order of the names fixes the mission indexes used throughout the tests. No server record is
// attached, so a new mission counts as never played.
std::shared_ptr<CampData> MakeCampaign(const std::string& name, std::vector<std::string> missions, int32_t attempts = 3) {
    auto campaign = std::make_shared<CampData>();
    campaign->CampaignName = name;
    for (auto& missionName : missions) {
        auto mission = std::make_shared<CampMissionData>();
        mission->MissionName = std::move(missionName);
        mission->NumberOfAttempts = attempts;
        campaign->Missions.push_back(mission);
    }
    return campaign;
}

// Campaign and mission are zero-based positions in the asset's lists, and attempts is the number
// already used, not the number left. The identifier's type is not set here.
protos::ProtoPlayerMission Record(int32_t campaign, int32_t mission, int32_t attempts) {
    protos::ProtoPlayerMission record;
    record.mutable_mission_identifier()->set_campaign(campaign);
    record.mutable_mission_identifier()->set_mission(mission);
    record.set_attempts(attempts);
    return record;
}

// The main-menu scene: the campaign asset, the menu stack with its screens, the patrol panel and
// the campaign manager, created in the order of the scene.
class CampaignManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        CampaignManager::ResetForTests();

        asset = std::make_shared<AllCampData>();
        auto heros = std::make_shared<Story>();
        heros->CampaignType = AllCampData::StoryCampaign::Heros;
        // The short names make the hash tests easy to follow: campaign "A" with mission "B" is
        // hashed as "AB". Five missions give the deep link table a last tile at index 4.
        heros->Campaign = MakeCampaign("A", {"B", "C", "D", "E", "F"});
        auto villains = std::make_shared<Story>();
        villains->CampaignType = AllCampData::StoryCampaign::Villains;
        villains->Campaign = MakeCampaign("Villains", {"V0", "V1"});
        // The unlock test depends on this threshold: the campaign is locked for a player at level
        // 1 and open at level 5.
        villains->Campaign->MinLevel = 5;
        auto tutorial = std::make_shared<Story>();
        tutorial->CampaignType = AllCampData::StoryCampaign::Tutorial;
        tutorial->Campaign = MakeCampaign("Tutorial", {"T0"});
        // Only StoryCampaignData and ChallengeCampaignData are filled here. The tests index
        // StoryCampaigns and ChallengeCampaigns only after CreateManager has run, and a new test
        // should keep that order.
        asset->StoryCampaignData = {heros, villains, tutorial};
        auto challenge = std::make_shared<Challenge>();
        challenge->CampaignType = AllCampData::ChallengeCampaign::Challenge1;
        challenge->Currency = protos::CHALLENGE2_ENERGY;
        challenge->Campaign = MakeCampaign("Daily", {"X0", "X1"});
        challenge->Campaign->IsChallengeCampaign = true;
        asset->ChallengeCampaignData = {challenge};
        // Indexed by the refresh strike: strike 0 costs 10, strike 1 costs 20, and strike 2 or
        // more costs 40.
        asset->AttemptRefreshCost = {10, 20, 40};

        engine::Object::Create("Modals")->AddComponent<ModalManager>();
        engine::Object* menuObject = engine::Object::Create("MainMenu");
        menu = menuObject->AddComponent<MenuManager>();
        menu->CampaignMenu = engine::Object::Create("Campaigns")->AddComponent<CampaignMenu>();
        menu->MissionMenu = engine::Object::Create("Missions")->AddComponent<MissionMenu>();
        menu->ChallengesMenu = engine::Object::Create("Challenges")->AddComponent<ChallengesMenu>();
        menu->ChallengeMissionMenu =
            engine::Object::Create("ChallengeMissions")->AddComponent<ChallengeMissionMenu>();
        menu->Loading = engine::Object::Create("Loading");
        menu->Loading->SetActive(false);
        patrol = engine::Object::Create("Patrol")->AddComponent<PatrolUI>();
    }
    // The order matters: pending requests are answered first, one frame lets the results be
    // handled, and only then are the managers and the base fixture torn down.
    void TearDown() override {
        // every request gets its answer, so no request is left waiting when the test ends
        for (size_t i = 0; i < server->sent.size(); ++i) {
            // Requests that a test has already answered, such as the failed one in the failure
            // test, are skipped so that none gets a second reply. The loop reads the size on each
            // pass, so a request sent in response to a reply is answered too.
            if (!server->sent[i].answered) server->ReplyEmpty(i);
        }
        engine::Engine::Tick(0.016f);
        CampaignManager::ResetForTests();
        MissionManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Creates the manager with its designer references set before it wakes.
    CampaignManager* CreateManager(std::shared_ptr<AllCampData> campaigns) {
        engine::Object* object = engine::Object::Create("Campaigns");
        // On an active object the component would wake inside AddComponent, with CampaignsSO still
        // null, and would log the missing-asset error. Keeping the object inactive delays that
        // until SetActive(true).
        object->SetActive(false);
        auto* manager = object->AddComponent<CampaignManager>();
        manager->CampaignsSO = std::move(campaigns);
        manager->MenuManager = menu;
        manager->Patrol = patrol;
        object->SetActive(true);
        return manager;
    }
    CampaignManager* CreateManager() { return CreateManager(asset); }

    // StartMission has no parameters, so these three session values are its input and must
    // describe the same mission. The index is not range-checked here and must exist in the
    // campaign.
    void Select(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign, int32_t mission) {
        SessionData::CampaignData = campaign;
        SessionData::CurrentMission = campaign->Campaign->Missions[static_cast<size_t>(mission)];
        SessionData::IntDict["MissionKey"] = mission;
    }

    // Shared with the manager rather than copied, so a test can change a campaign or mission after
    // CreateManager and the manager sees the change.
    std::shared_ptr<AllCampData> asset;
    MenuManager* menu = nullptr;
    PatrolUI* patrol = nullptr;
};

TEST_F(CampaignManagerTest, MissionHashIsTheHashOfCampaignNameThenMissionName) {
    EXPECT_EQ(Hash32::Compute("AB").GetHashAsUint(), 752165258u);
    // The two names are joined without a separator, so "A" with "BC" would hash the same as "AB"
    // with "C". Renaming a campaign or a mission changes its hash.
    EXPECT_EQ(CampaignManager::GetMissionHashCode(*asset->StoryCampaignData[0]->Campaign, 0), 752165258u);
}

TEST_F(CampaignManagerTest, FindsMissionsByHashStoryFirstThenChallenge) {
    CampaignManager* manager = CreateManager();
    CampaignManager::CampaignEntry campaign;
    // Starts at a value that no lookup here returns, so the checks prove that the method writes
    // the index itself.
    int32_t index = 7;
    auto found = manager->GetCampMissionDataFromHash(Hash32::Compute("DailyX1").GetHashAsUint(), campaign, index);
    EXPECT_EQ(found, asset->ChallengeCampaignData[0]->Campaign->Missions[1]);
    EXPECT_EQ(campaign, asset->ChallengeCampaignData[0]);
    EXPECT_EQ(index, 1);

    EXPECT_EQ(manager->GetCampMissionDataFromHash(Hash32::Compute("AD").GetHashAsUint()),
              asset->StoryCampaignData[0]->Campaign->Missions[2]);

    // Both outputs still hold the previous hit, the challenge campaign and index 1. Finding null
    // and -1 afterwards shows that a miss clears them instead of leaving stale values.
    EXPECT_EQ(manager->GetCampMissionDataFromHash(Hash32::Compute("nothing").GetHashAsUint(), campaign, index), nullptr);
    EXPECT_EQ(campaign, nullptr);
    EXPECT_EQ(index, -1);
    // An unknown hash is ignored: no mission screen receives a campaign.
    manager->DeeplinkMissionFromHash(Hash32::Compute("nothing").GetHashAsUint(), true);
    EXPECT_FALSE(menu->MissionMenu->campaign);
}

// The mission count replaces the length of the campaign's list, and a highlight of -1 means that
// no tile is snapped to.
struct DeepLink { int32_t missionIndex; size_t missions; int32_t highlighted; };
// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as DeepLink. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DeepLink& d, std::ostream* os) {
    *os << "index " << d.missionIndex << " of " << d.missions << " tiles";
}

class CampaignDeepLink : public CampaignManagerTest, public ::testing::WithParamInterface<DeepLink> {};

TEST_P(CampaignDeepLink, HighlightsTheMissionOrTheLastTile) {
    const DeepLink c = GetParam();
    CampaignManager* manager = CreateManager();
    auto entry = asset->StoryCampaignData[0];
    // The campaign starts with five missions, so values up to 5 only trim the list. A larger value
    // would append null missions.
    entry->Campaign->Missions.resize(c.missions);
    manager->DeepLinkMissionFromIndex(entry, c.missionIndex, false);
    // An index past the end falls back to the last tile: index 5 of 5 gives 4. With an empty list
    // the last tile would be 0 - 1 = -1, which is also the value for no highlight.
    EXPECT_EQ(menu->MissionMenu->iSnapToIdx, c.highlighted);
    // Only a negative index stops the screen from opening. Index 0 of an empty list still opens
    // it, with nothing highlighted.
    EXPECT_EQ(menu->MissionMenu->campaign, c.missionIndex >= 0 ? entry : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, CampaignDeepLink, ::testing::Values(
    DeepLink{5, 5, 4},     // past the end: the last tile
    DeepLink{0, 0, -1},    // empty list: no highlight
    DeepLink{2, 5, 2},
    DeepLink{-1, 5, -1}),  // negative: nothing opens
    [](const ::testing::TestParamInfo<DeepLink>& info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so a minus
        // sign has to be spelled out: index -1 of 5 becomes "Minus1Of5".
        const int32_t index = info.param.missionIndex;
        return (index < 0 ? "Minus" + std::to_string(-index) : "Index" + std::to_string(index)) + "Of" +
               std::to_string(info.param.missions);
    });

TEST_F(CampaignManagerTest, DeepLinkOpensTheScreenOfTheCampaignKind) {
    CampaignManager* manager = CreateManager();
    // Passing true also places the parent list under the mission screen, so closing the mission
    // screen reveals the list instead of an empty stack.
    manager->DeepLinkMissionFromIndex(asset->ChallengeCampaignData[0], 1, true);
    EXPECT_EQ(menu->TopMenu(), menu->ChallengeMissionMenu.Get());
    EXPECT_EQ(menu->ChallengeMissionMenu->campaign, asset->ChallengeCampaignData[0]);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    menu->CloseMenu();
    EXPECT_EQ(menu->TopMenu(), menu->ChallengesMenu.Get());
    // Closes the challenge list as well, so the story link below starts without screens left over
    // from the first link.
    menu->CloseMenu();

    manager->DeepLinkMissionFromIndex(asset->StoryCampaignData[1], 1, true);
    EXPECT_EQ(menu->TopMenu(), menu->MissionMenu.Get());
    EXPECT_TRUE(menu->MissionMenu->bFromDeeplink);
    EXPECT_EQ(menu->MissionMenu->iSnapToIdx, 1);
    menu->CloseMenu();
    EXPECT_EQ(menu->TopMenu(), menu->CampaignMenu.Get());
}

TEST_F(CampaignManagerTest, StartMissionSendsTheIdentifierAndLoadsTheMission) {
    CampaignManager* manager = CreateManager();
    Select(asset->StoryCampaigns[1], 1);
    GameMissionBase runner;
    runner.MissionType = GameMissionBase::GameplayType::Runner;
    // The mission keeps the address of a local object, so runner has to stay alive through
    // StartMission and the tick that loads the scene. Its gameplay type selects the "Runner"
    // scene.
    SessionData::CurrentMission->MissionData = &runner;
    manager->StartMission();

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.startMission"});
    const auto sent = server->sent[0].As<protos::ProtoMissionIdentifier>();
    EXPECT_EQ(sent.type(), protos::Story);
    EXPECT_EQ(sent.campaign(), 1);
    EXPECT_EQ(sent.mission(), 1);
    EXPECT_TRUE(menu->Loading->activeSelf());
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    // The loading screen and the Loading state are set at once, but the scene is checked after a
    // frame. The request has not been answered yet, so loading does not wait for the server.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Runner");
    // the attempt is counted on the mission record, made when there was none
    ASSERT_TRUE(SessionData::CurrentMission->ServerCampaignMissionData);
    EXPECT_EQ(SessionData::CurrentMission->ServerCampaignMissionData->total_attempts(), 1);
}

TEST_F(CampaignManagerTest, FirstMissionOfCampaignZeroFiresAttributionTokenThree) {
    auto adjust = std::make_shared<RecordingAdjustService>();
    auto singular = std::make_shared<RecordingSingularService>();
    // The services must be in place before StartMission runs. They are static, so they are cleared
    // at the end of the test to keep the recorders out of later tests.
    GameInitializer::Adjust = adjust;
    GameInitializer::Singular = singular;
    CampaignManager* manager = CreateManager();
    struct Case { std::shared_ptr<AllCampData::CampaignStorageData> campaign; int32_t mission; bool fires; };
    const Case cases[] = {
        {asset->StoryCampaigns[0], 0, true},
        {asset->ChallengeCampaigns[0], 0, true},  // the challenge campaign with index 0 too
        {asset->StoryCampaigns[0], 1, false},
        {asset->StoryCampaigns[1], 0, false},
    };
    for (const auto& c : cases) {
        // All four cases share the recorders, so without clearing them an event from one case
        // would be counted in the next. The event needs both indexes to be 0: campaign 0 with
        // mission 1 and campaign 1 with mission 0 stay silent.
        adjust->events.clear();
        singular->names.clear();
        Select(c.campaign, c.mission);
        manager->StartMission();
        EXPECT_EQ(adjust->Tokens(), c.fires ? std::vector<std::string>{"w2pm6j"} : std::vector<std::string>{});
        EXPECT_EQ(singular->names, c.fires ? std::vector<std::string>{"StartHeroOne"} : std::vector<std::string>{});
    }
    GameInitializer::Adjust.reset();
    GameInitializer::Singular.reset();
}

TEST_F(CampaignManagerTest, StartMissionReportsTheMissionAndItsAttemptNumber) {
    CampaignManager* manager = CreateManager();
    Select(asset->ChallengeCampaigns[0], 1);
    auto record = std::make_shared<protos::ProtoPlayerMission>();
    // Six earlier attempts make this start the seventh. The event reports the number after
    // counting, and the same record then holds 7.
    record->set_total_attempts(6);
    SessionData::CurrentMission->ServerCampaignMissionData = record;
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = "Ombry";
    protos::ProtoCharacter server;
    server.set_level(3);
    // Only slot 0 is filled. The character's identifier and level appear as the first two parts of
    // "Ombry:3:0".
    SessionData::MissionCharData[0] = std::make_shared<CharData>(base, server);
    manager->StartMission();

    const auto parameters = Only("MissionStart");
    auto value = [&](const std::string& key) {
        for (const auto& [k, v] : parameters) {
            if (k == key) return v;
        }
        // Returns a marker instead of an empty string, so a parameter that was not sent can be
        // told from one sent empty.
        return std::string("<absent>");
    };
    EXPECT_EQ(value("campaignType"), "1");
    EXPECT_EQ(value("campaign"), "0");
    EXPECT_EQ(value("mission"), "1");
    EXPECT_EQ(value("attemptNumber"), "7");
    EXPECT_EQ(value("rosterCharacterOne"), "Ombry:3:0");
    EXPECT_EQ(value("rosterCharacterTwo"), "<absent>");  // the roster ends at the first empty slot
    EXPECT_EQ(record->total_attempts(), 7);
}

TEST_F(CampaignManagerTest, StartMissionFailureLogsAndResetsTheGame) {
    CampaignManager* manager = CreateManager();
    Select(asset->StoryCampaigns[0], 2);
    manager->StartMission();
    // Capturing begins after StartMission, so the messages checked below come from handling the
    // failed reply and not from the start itself.
    LogCapture log;
    server->Fail(0, "no energy");
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(log.Contains("Failed To Start Mission Reason: no energy"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

TEST_F(CampaignManagerTest, RemainingAttempts) {
    CampaignManager* manager = CreateManager();
    const CampData& heros = *asset->StoryCampaigns[0]->Campaign;
    EXPECT_EQ(manager->GetMissionRemainingAttempts(heros, 0), 3);  // no record yet
    // Remaining attempts are the mission's limit minus the attempts used: 3 - 3 = 0 here, and 3 -
    // 5 = -2 below. The result is not clamped at zero, so callers must treat negative values as
    // none left.
    heros.Missions[0]->ServerCampaignMissionData = std::make_shared<protos::ProtoPlayerMission>(Record(0, 0, 3));
    int32_t reported = -1;
    // The optional callback receives the same number that the method returns.
    EXPECT_EQ(manager->GetMissionRemainingAttempts(heros, 0, [&](int32_t n) { reported = n; }), 0);
    EXPECT_EQ(reported, 0);
    heros.Missions[0]->ServerCampaignMissionData->set_attempts(5);
    EXPECT_EQ(manager->GetMissionRemainingAttempts(heros, 0), -2);

    // A challenge: the balance of the session campaign's play currency.
    Wallet::UpdateValueFromServer(protos::CHALLENGE2_ENERGY, 4);
    // The currency is read from the session campaign, not from the CampData argument, so this must
    // be set before the call. The result is the wallet balance of 4, although the mission itself
    // allows 3 attempts.
    SessionData::CampaignData = asset->ChallengeCampaigns[0];
    EXPECT_EQ(manager->GetMissionRemainingAttempts(*asset->ChallengeCampaigns[0]->Campaign, 1), 4);
}

TEST_F(CampaignManagerTest, RefreshCostFollowsTheStrikeAndStopsAtTheLastEntry) {
    CampaignManager* manager = CreateManager();
    const CampData& heros = *asset->StoryCampaigns[0]->Campaign;
    EXPECT_EQ(manager->GetRefreshStrike(heros, 0), 0);
    EXPECT_EQ(manager->GetRefreshCost(heros, 0), 10);
    auto record = std::make_shared<protos::ProtoPlayerMission>();
    heros.Missions[0]->ServerCampaignMissionData = record;
    // The strike is used as an index limited to the last entry of {10, 20, 40}. Strike 1 gives 20,
    // strike 2 gives 40, and strikes 3 and 9 stay at 40 instead of reading past the list.
    for (auto [strike, cost] : {std::pair{1, 20}, {2, 40}, {3, 40}, {9, 40}}) {
        record->set_reset_strike(strike);
        EXPECT_EQ(manager->GetRefreshCost(heros, 0), cost) << strike;
    }
}

TEST_F(CampaignManagerTest, AttachesServerRecordsAndSetsThePatrolUpOnce) {
    CampaignManager* manager = CreateManager();
    EXPECT_FALSE(App::Menu.PatrolUI);  // the panel registers itself when it is set up
    auto reply = std::make_shared<protos::ProtoPlayerCampaigns>();
    *reply->add_story_campaigns() = Record(1, 1, 2);
    *reply->add_story_campaigns() = Record(9, 0, 1);   // no such campaign
    *reply->add_story_campaigns() = Record(0, 17, 1);  // no such mission
    *reply->add_challenge_campaigns() = Record(0, 1, 1);
    manager->SetAllCampData(reply);

    // The mission points at the record inside the reply, not at a copy, so a change made through
    // one is visible through the other.
    EXPECT_EQ(asset->StoryCampaigns[1]->Campaign->Missions[1]->ServerCampaignMissionData.get(),
              &reply->story_campaigns(0));
    EXPECT_EQ(asset->ChallengeCampaigns[0]->Campaign->Missions[1]->ServerCampaignMissionData.get(),
              &reply->challenge_campaigns(0));
    // The records with a campaign or mission out of range are dropped, not moved to a valid index,
    // so the first mission stays without a record.
    EXPECT_FALSE(asset->StoryCampaigns[0]->Campaign->Missions[0]->ServerCampaignMissionData);
    EXPECT_TRUE(CampaignManager::ServerEnriched());
    EXPECT_EQ(App::Menu.PatrolUI.Get(), patrol);

    // Clearing the registration makes a second setup visible. The next call attaches data again
    // but must leave this empty.
    App::Menu.PatrolUI = nullptr;
    manager->SetAllCampData(*reply);
    EXPECT_FALSE(App::Menu.PatrolUI);
}

TEST_F(CampaignManagerTest, DataBeforeTheManagerSetsThePatrolUpAtCreation) {
    CampaignManager* first = CreateManager();
    first->SetAllCampData(protos::ProtoPlayerCampaigns());
    // The fact that server data has arrived must survive both Reset and the destruction of the
    // manager, since the next manager relies on it.
    first->Reset();
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(CampaignManager::Instance);

    // Cleared so that the check below can only pass if creating the new manager registers the
    // panel, without another SetAllCampData call.
    App::Menu.PatrolUI = nullptr;
    CreateManager();
    EXPECT_EQ(App::Menu.PatrolUI.Get(), patrol);
}

TEST_F(CampaignManagerTest, SecondManagerWarnsAndMissingAssetLogsAnError) {
    LogCapture log;
    CampaignManager* first = CreateManager();
    CreateManager();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"CampaignManager already initialized"});
    // The first manager keeps the role of Instance; the second one only warns and does not replace
    // it.
    EXPECT_EQ(CampaignManager::Instance.Get(), first);

    // With the first manager gone, the next one created goes through setup and reaches the check
    // for its asset. A null asset gives one error and does not stop creation.
    engine::DestroyImmediate(first->gameObject());
    CreateManager(nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No Campaigns Set up, Campaigns won't work"});
}

TEST_F(CampaignManagerTest, DeveloperButtonsOpenTheFirstMissionAndTheChallenges) {
    // The manager queues its buttons while it is being created, so leftovers have to be removed
    // before that for the count of two to hold.
    OnScreenDebug::ResetForTests();
    [[maybe_unused]] CampaignManager* manager = CreateManager();
    // Holds the same two actions in both builds, taken from the queued buttons when debug tools
    // are compiled in and from direct calls otherwise, so the checks at the end are shared.
    std::vector<std::function<void()>> actions;
#if GAME_DEBUG_TOOLS
    const auto& buttons = OnScreenDebug::QueuedButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].Group, "Test");
    EXPECT_EQ(buttons[0].Name, "DeepLink");
    EXPECT_EQ(buttons[1].Group, "Challenges");
    EXPECT_EQ(buttons[1].Name, "All Challenges Available");
    EXPECT_TRUE(buttons[0].ShouldClose && buttons[1].ShouldClose);
    for (const auto& button : buttons) actions.push_back(button.Callback);
#else
    EXPECT_TRUE(OnScreenDebug::QueuedButtons().empty());
    actions = {[manager] { manager->TestDeepLink(); }, &CampaignManager::AllChallengesAvailable};
#endif

    actions[0]();  // mission 0 of the first story campaign, the campaign screen left shut
    EXPECT_EQ(menu->MissionMenu->campaign, asset->StoryCampaignData[0]);
    EXPECT_EQ(menu->MissionMenu->iSnapToIdx, 0);
    EXPECT_EQ(menu->TopMenu(), menu->MissionMenu.Get());
    actions[1]();
    EXPECT_TRUE(SessionData::Flag("ChallengesUnlocked"));
    OnScreenDebug::ResetForTests();
}

TEST_F(CampaignManagerTest, NewlyOpenedCampaignsQueueTheUnlockModal) {
    // The unlock modal needs a parent and a template with a name label before the manager can
    // spawn it, so both are set up ahead of the first check.
    ModalManager* modals = ModalManager::Instance.Get();
    modals->ModalParent = engine::Object::Create("Modal parent")->transform();
    engine::Object* unlockTemplate = engine::Object::CreateTemplate("Unlock feature");
    auto* unlockModal = unlockTemplate->AddComponent<UnlockFeatureModal>();
    unlockModal->Name = MakeLocalizedLabel("Name", unlockTemplate->transform());
    modals->UnlockFeatureModalTemplate = unlockModal;
    // Gives the most recently opened modal, or null when none is open or the last one is of
    // another kind.
    const auto shown = [modals]() -> const UnlockFeatureModal* {
        return modals->OpenModals().empty() ? nullptr
                                            : dynamic_cast<const UnlockFeatureModal*>(modals->OpenModals().back().Modal.Get());
    };
    CampaignManager* manager = CreateManager();
    auto player = std::make_shared<protos::ProtoPlayer>();
    player->set_level(1);
    SessionData::ServerPlayerData = player;
    // The first check builds the campaign buttons and records their lock state. Later checks
    // compare against that state, so only a change from locked to open is announced.
    manager->CheckCampaignsUnlocked();
    ASSERT_EQ(menu->CampaignMenu->nodes.size(), 2u);  // the tutorial has no button
    EXPECT_TRUE(ModalManager::Instance->Spawned().empty());  // building the buttons announces nothing
    const size_t before = ModalManager::Instance->Spawned().size();

    // The session shares this player object, so the new level is seen without assigning it again.
    // Level 5 meets a minimum of 5, so the limit is inclusive.
    player->set_level(5);
    manager->CheckCampaignsUnlocked();
    ASSERT_EQ(ModalManager::Instance->Spawned().size(), before + 1);
    EXPECT_EQ(ModalManager::Instance->Spawned().back(), "SpawnUnlockFeatureModal");
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->Name->Key(), "Villains<BR>Campaign Unlocked");
    EXPECT_EQ(shown()->UnlockOnClose, 2);  // the Mission feature
    // Closes the villains modal so that shown() returns the next one. The spawn history is kept,
    // which is why the later counts go on from before + 1.
    modals->CloseAllModals({});

    // A campaign that needs two unlocked characters opens when the second one is unlocked.
    manager->CampaignsSO->StoryCampaigns[0]->Campaign->MinCharacters = 2;
    auto* roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
    // Creates one unlocked and one locked character. Only unlocked ones count, so the total is 1
    // of the 2 required and the first campaign becomes locked.
    for (bool locked : {false, true}) {
        protos::ProtoCharacter server;
        server.set_locked(locked);
        roster->chars.push_back(std::make_shared<CharData>(std::make_shared<CharBaseData>(), server));
    }
    manager->CheckCampaignsUnlocked();
    EXPECT_TRUE(menu->CampaignMenu->nodes[0]->IsLocked());
    ASSERT_EQ(ModalManager::Instance->Spawned().size(), before + 1);  // a newly locked campaign is no news
    // Raises the unlocked total to 2, which meets the minimum. The campaign goes from locked back
    // to open, and that change queues the second modal.
    roster->chars[1]->ServerData.set_locked(false);
    manager->CheckCampaignsUnlocked();
    ASSERT_EQ(ModalManager::Instance->Spawned().size(), before + 2);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->Name->Key(), "A<BR>Campaign Unlocked");
}

}  // namespace
