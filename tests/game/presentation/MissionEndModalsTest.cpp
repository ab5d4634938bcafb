/*
 * Runs the defeat and victory screens against a small made-up campaign and checks what they show,
 * report, store and open next. The fixture builds the managers, a timed mission and a squad of
 * one; a test then makes a modal, calls Init or lets the modal manager spawn it, and inspects the
 * recorded server requests, analytics events and spawns. Much of the state is static (session
 * data, locks, prefs, the manager instances), so the scene is reset before and after a test.
 * Leaving a modal for the main menu takes several engine ticks, since the scene loads after the
 * button call returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/WinModal.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/RewardScrollView.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Locks = PlayerLocks::Locks;
using Params = std::vector<std::pair<std::string, std::string>>;

// Its save data gives a time of 75.5 s, separate from the CurMissionTime that tests set, so a test
// can tell whether a modal took the time from the save or from the running mission.
class TimedMission : public GameMissionBase {
public:
    std::string GetSaveData() const override { return R"({"fMissionTime":75.5})"; }
};

// The GUID is the number of the task kind as text, which is the key TaskQty looks up. A goal of 10
// stays well above the single win that a case adds.
TaskPtr CountingTask(protos::ProtoSpecificTask kind) {
    auto task = std::make_shared<Task>();
    task->taskGUID = std::to_string(static_cast<int>(kind));
    task->TaskTypeInt = protos::Daily;
    task->SpecificTask = kind;
    task->SpecificTaskInt = kind;
    task->Goal = 10;
    return task;
}

// A running regular mission of the heroes' campaign (a patrol and a challenge campaign beside
// it) with a one-member local squad, the modal manager recording its spawns, and win and loss
// rewards of 250 and 10 gold.
class MissionEndModals : public MetaFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then the reset clears static state left by earlier tests,
        // before any manager is created.
        MetaFixture::SetUp();
        ResetScene();
        // A fixed seed makes random results, such as the banner's jitter and the fireworks'
        // places, repeat from run to run.
        engine::Random::InitState(5);
        asset = std::make_shared<AllCampData>();
        for (auto type : {AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Patrol}) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            entry->CampaignType = type;
            entry->Campaign = Campaign(false);
            asset->StoryCampaignData.push_back(entry);
        }
        auto challenge = std::make_shared<AllCampData::ChallengeStorageData>();
        challenge->Campaign = Campaign(true);
        asset->ChallengeCampaignData.push_back(challenge);
        Object* campaigns = Object::Create("Campaigns");
        // The object stays inactive until CampaignsSO is set, so the manager finds its campaigns
        // when it wakes.
        campaigns->SetActive(false);
        campaigns->AddComponent<CampaignManager>()->CampaignsSO = asset;
        campaigns->SetActive(true);
        CampaignManager::serverEnriched = true;
        // Selected after the campaign manager is active, because the tests read StoryCampaigns,
        // while the loop above fills StoryCampaignData.
        Select(asset->StoryCampaigns[0], 0);

        App::TaskConfig = std::make_shared<Tasks>();
        App::TaskConfig->Dailies = {CountingTask(protos::WinMission), CountingTask(protos::WinMissionFirstTime),
                                    CountingTask(protos::BeatPatrol)};
        // TaskQty reads from AllClientTasks, so the configured tasks have to be set up before a
        // modal can advance them.
        App::TaskConfig->SetupTasks();

        modals = Object::Create("Modals")->AddComponent<ModalManager>();
        modals->FullScreenBlackBackground = Object::Create("Black");
        modals->FullScreenEffectImage = Object::Create("Effect")->AddComponent<engine::Image>();
        modals->TimesUpImage = Object::Create("TimesUp")->AddComponent<engine::Image>();
        GameManager::Mode = GameManager::GameMode::Game;
        Object::Create("Game")->AddComponent<GameManager>();
        Object::Create("Missions")->AddComponent<MissionManager>();
        // The current mission and the local squad are members of this fixture, which owns them;
        // the managers only point at them.
        MissionManager::CurMission = &mission;
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        squads->LocalSquad = &squad;
        member = Object::Create("Member")->AddComponent<PlayableChar>();
        member->NumEnemyKills = 17;
        squad.unlockedChars.push_back(member);
    }
    void TearDown() override {
        // The squad outlives the scene objects within a test, so its member is dropped before the
        // scene is cleared.
        squad.unlockedChars.clear();
        ResetScene();
        MetaFixture::TearDown();
    }
    // Clears the static state of the managers. It is called from both SetUp and TearDown, so a
    // test neither inherits state nor leaves any behind. A newly used manager with static state
    // needs its reset added here.
    static void ResetScene() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        SquadsManager::ResetForTests();
        CampaignManager::ResetForTests();
        ModalManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        MainMenuTasks::ResetForTests();
        engine::SceneManager::ResetForTests();
    }
    // Two missions are needed so that a win in mission 0 has a next mission to link to. The
    // different win and loss rewards show which list a modal used.
    static std::shared_ptr<CampData> Campaign(bool challenge) {
        auto campaign = std::make_shared<CampData>();
        campaign->IsChallengeCampaign = challenge;
        for (int i = 0; i < 2; ++i) {
            auto m = std::make_shared<CampMissionData>();
            m->MissionName = "Mission" + std::to_string(i);
            m->Rewards = {Gold(250)};
            m->LossMissionRewards = {Gold(10)};
            campaign->Missions.push_back(m);
        }
        return campaign;
    }
    static MissionRewardData Gold(int32_t qty) {
        MissionRewardData reward;
        reward.Reward = std::make_shared<RewardData>();
        reward.Reward->RewardType = RewardData::RewardTypes::Currency;
        reward.Reward->CurrencyReward = protos::GOLD_CURRENCY;
        reward.Reward->Qty = qty;
        return reward;
    }
    // Campaign, mission and index describe one choice and have to change together; the modals'
    // links work from this session data. The index must be 0 or 1, as the vector access is not
    // range-checked.
    static void Select(std::shared_ptr<AllCampData::CampaignStorageData> campaign, int32_t index) {
        SessionData::CampaignData = campaign;
        SessionData::CurrentMission = campaign->Campaign->Missions[static_cast<size_t>(index)];
        SessionData::IntDict["MissionKey"] = index;
    }
    // Throws if no task of that kind was set up, so a missing task cannot pass as a count of zero.
    static int64_t TaskQty(protos::ProtoSpecificTask kind) {
        return Tasks::AllClientTasks->at(std::to_string(static_cast<int>(kind)))->Qty;
    }
    // Returns the first mission report found, not the latest. A test that ends several missions
    // therefore clears server->sent before each one. With no report the test is marked as failed
    // and goes on with an empty message.
    protos::ProtoCampaignCompleteMissionRequest Report() const {
        for (const auto& sent : server->sent)
            if (sent.route == "metagame.campaign.completeMission")
                return sent.As<protos::ProtoCampaignCompleteMissionRequest>();
        ADD_FAILURE() << "no mission report";
        return {};
    }
    static std::string Value(const Params& params, const std::string& key) {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return "<none>";
    }
    static bool Has(const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
    // Builds the parts that both kinds of modal share, as children of the modal's own object. The
    // modal is not initialised here, so a test can still change session data, mode or locks first.
    template <class T>
    static T* Modal(const char* name) {
        Object* o = Object::Create(name);
        auto* modal = o->AddComponent<T>();
        modal->RewardScrollView = Object::Create("Rewards", o->transform())->AddComponent<RewardScrollView>();
        modal->MissionNode.Title = Object::Create("Title", o->transform())->AddComponent<Orvane::Localization::LocalizedText>();
        modal->MissionNode.KeyArt = Object::Create("KeyArt", o->transform())->AddComponent<engine::Image>();
        return modal;
    }
    GameOverModal* Defeat() {
        auto* modal = Modal<GameOverModal>("Defeat");
        modal->TimeText = Object::Create("Time")->AddComponent<engine::Text>();
        modal->NewRecordText = Object::Create("Record");
        // Hidden from the start, like the pointer below, so that finding either one active proves
        // that Init switched it on.
        modal->NewRecordText->SetActive(false);
        modal->StatsButtonObj = Object::Create("Stats");
        Object* upgrade = Object::Create("Upgrade");
        // UpgradeButton is the label, while the button that is shown or hidden is the label's
        // parent object. UpgradeButtonOf takes that step up.
        modal->UpgradeButton =
            Object::Create("Label", upgrade->transform())->AddComponent<Orvane::Localization::LocalizedText>();
        modal->HomeButton = Object::Create("Home");
        modal->NUEPointer = Object::Create("Pointer");
        modal->NUEPointer->SetActive(false);
        return modal;
    }
    static Object* UpgradeButtonOf(GameOverModal* modal) { return modal->UpgradeButton->transform()->parent()->gameObject(); }

    // A main-menu scene with the challenge and collection screens.
    static void BuildMainMenuOnLoad() {
        // The builder runs when the scene is loaded, not here, so this must be called before a
        // modal is left. The menu stays inactive until both screens are assigned, because the
        // manager needs them when it wakes.
        engine::SceneManager::RegisterBuilder("MainMenu", [](engine::Scene) {
            Object* menu = Object::Create("Menu");
            menu->SetActive(false);
            if (!App::Instance) CreateDormantApp();  // the manager registers only with the application
            if (!App::Instance) CreateDormantApp();  // the manager registers only with the application
    auto* manager = menu->AddComponent<MenuManager>();
            manager->ChallengesMenu = Object::Create("Challenges")->AddComponent<ChallengesMenu>();
            manager->CollectionMenu = Object::Create("Collection")->AddComponent<CollectionMenu>();
            menu->SetActive(true);
        });
    }
    // Ticks for up to 3 seconds of engine time and stops as soon as the main menu is the active
    // scene. If the menu is already active it does not tick at all, so it can't be used to wait
    // for a second load. It returns null when there is no menu manager.
    static MenuBase* TopMenuAfterLeaving() {
        for (int i = 0; i < 30 && engine::SceneManager::GetActiveScene().name() != "MainMenu"; ++i)
            engine::Engine::Tick(0.1f);
        return MenuManager::Instance ? MenuManager::Instance->TopMenu() : nullptr;
    }

    std::shared_ptr<AllCampData> asset;
    TimedMission mission;
    SquadController squad;
    SquadsManager* squads = nullptr;
    PlayableChar* member = nullptr;
    ModalManager* modals = nullptr;
};

// ---- defeat

TEST_F(MissionEndModals, ADefeatShowsReportsAndTellsItsTimeInWholeSeconds) {
    LogCapture log;
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::Collection | Locks::Mission));
    mission.CurMissionTime = 125.7f;
    // A non-zero count shows both that the event carries the value and that it is set back to 0
    // after sending.
    SessionData::IntDict["AutoPlayOn"] = 3;
    auto* modal = Defeat();
    modal->Init(false);

    // The fraction is cut, not rounded: 125.7 s becomes 125, which is 2 × 60 + 5. The record, the
    // report and the event use the same whole number.
    EXPECT_EQ(modal->TimeText->text, "02:05");
    EXPECT_TRUE(modal->NewRecordText->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TimeRecord"), 125);
    const auto report = Report();
    EXPECT_FALSE(report.victory());
    EXPECT_EQ(report.time_in_seconds(), 125);
    EXPECT_EQ(report.number_of_kills(), 17);
    EXPECT_EQ(modal->RewardScrollView->Groups().size(), 1u);  // the loss gold

    const Params params = Only("MissionComplete");
    EXPECT_EQ(Value(params, "successful"), "False");
    EXPECT_EQ(Value(params, "gameClock"), "125");
    EXPECT_EQ(Value(params, "kills"), "17");
    EXPECT_EQ(Value(params, "autoPlayEnabled"), "3");
    EXPECT_EQ(SessionData::IntDict.at("AutoPlayOn"), 0);
    const auto keys = Keys(params);
    // Gives a key's position in the event, because the order of the parameters is checked as well
    // as their values.
    const auto at = [&keys](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_LT(at("mission"), at("kills"));
    EXPECT_LT(at("successful"), at("gameClock"));
    EXPECT_LT(at("gameClock"), at("attemptNumber"));
    // The fixture supplies no key art, so this one warning is expected; a further warning would
    // fail the comparison.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No key art found for |Mission0|, using blank sprite"});
    EXPECT_EQ(modal->MissionNode.Title->Key(), "Mission0");
    // The upgrade and home buttons stay for a player with the collection and missions.
    EXPECT_TRUE(UpgradeButtonOf(modal)->activeSelf());
    EXPECT_TRUE(modal->HomeButton->activeSelf());

    // A longer stored record is kept and no note shows.
    engine::Prefs::SetInt("TimeRecord", 130);
    auto* second = Defeat();
    second->Init(false);
    EXPECT_FALSE(second->NewRecordText->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TimeRecord"), 130);
}

TEST_F(MissionEndModals, NewPlayersAreGuidedByWhetherTheFirstBossFell) {
    auto* beforeBoss = Defeat();
    beforeBoss->Init(false);
    EXPECT_EQ(beforeBoss->UpgradeButton->Key(), "Retry");
    EXPECT_FALSE(beforeBoss->HomeButton->activeSelf());
    EXPECT_FALSE(beforeBoss->bCollectionDeeplinkAllowed);
    EXPECT_FALSE(beforeBoss->NUEPointer->activeSelf());

    SessionData::BoolDict["FirstBossCleared"] = false;  // present counts, whatever its value
    auto* afterBoss = Defeat();
    afterBoss->Init(false);
    EXPECT_FALSE(UpgradeButtonOf(afterBoss)->activeSelf());
    EXPECT_TRUE(afterBoss->NUEPointer->activeSelf());
    EXPECT_TRUE(afterBoss->bCollectionDeeplinkAllowed);
    // The second call must add no further step, so exitDefeatScreen appears once in the list
    // below.
    afterBoss->BackToMenu();
    afterBoss->BackToMenu();  // ignored once closed
    std::vector<std::string> steps;
    for (const auto& event : analytics->Named("TutorialFunnelSteps")) steps.push_back(Value(event.parameters, "stepName"));
    // The events of both modals are gathered here, so the list also shows that the defeat before
    // the boss sent no step.
    EXPECT_EQ(steps, (std::vector<std::string>{"gameOverAfterBoss1", "exitDefeatScreen"}));
}

TEST_F(MissionEndModals, TheTimesUpBannerJittersUntilTheAnimationEndsThenGrowsAndFadesOverFourSeconds) {
    auto* modal = Defeat();
    modal->Init(true);
    engine::Image* banner = modals->TimesUpImage.Get();
    ASSERT_TRUE(banner->gameObject()->activeSelf());
    // Two seconds of jitter, during which the offset stays within 32 units on x and y and never
    // touches z.
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Tick(0.1f);
        const auto p = banner->transform()->localPosition;
        EXPECT_TRUE(p.x >= -32.0f && p.x <= 32.0f && p.y >= -32.0f && p.y <= 32.0f && p.z == 0.0f);
    }
    // The end of the animation stops the jitter and puts the banner back in the centre before it
    // starts to grow.
    modal->OnAnimComplete();
    EXPECT_EQ(banner->transform()->localPosition, engine::Vector3::zero);
    for (int i = 0; i < 20; ++i) engine::Engine::Tick(0.1f);  // half way, on the linear designer curve
    EXPECT_NEAR(banner->transform()->localScale.x, 2.0f, 1e-3f);
    EXPECT_NEAR(banner->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(banner->transform()->localPosition, engine::Vector3::zero);
    // The 20 ticks above and these 21 make 4.1 s, one tick past the four seconds, so rounding in
    // the summed time steps can't leave the fade unfinished.
    for (int i = 0; i < 21; ++i) engine::Engine::Tick(0.1f);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(modal->bShowingTimesUp);

    auto* notOnTime = Defeat();
    // Switched on by hand, so that finding it off proves that a defeat not caused by time hides a
    // banner left over from before.
    banner->gameObject()->SetActive(true);
    notOnTime->Init(false);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

TEST_F(MissionEndModals, ADefeatAfterTheTutorialMarksTheFirstLossOffer) {
    struct Case { bool tutorialDone; int32_t stored; int32_t expected; };
    // Without the tutorial the stored 0 stays, and with it 0 becomes 1. A stored 2 is kept, so a
    // later defeat does not set the mark back to 1.
    for (const Case c : {Case{false, 0, 0}, Case{true, 0, 1}, Case{true, 2, 2}}) {
        PlayerLocks::SetLocksFromServer(c.tutorialDone ? static_cast<int32_t>(Locks::TutorialCompleted) : 0);
        engine::Prefs::SetInt("OfferFirstLoss", c.stored);
        Defeat()->Init(false);
        EXPECT_EQ(engine::Prefs::GetInt("OfferFirstLoss"), c.expected) << c.tutorialDone << " " << c.stored;
    }
}

TEST_F(MissionEndModals, ADefeatFromTheMenuUsesTheResumeSaveSendsNoEventAndClosesInPlace) {
    // The save has to be written while the mission and its managers still exist; they are
    // destroyed next to imitate a defeat shown from the menu.
    LoadSaveProgress::StoreProgress();
    int32_t attempts = 0;
    ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    engine::DestroyImmediate(GameManager::Instance->gameObject());
    engine::DestroyImmediate(MissionManager::Instance->gameObject());
    // With no running mission left, the time must come from the save: 75.5 s is cut to 75, shown
    // as 01:15.
    MissionManager::CurMission = nullptr;

    auto* modal = Defeat();
    modals->QueueModal(modal);
    modal->Init(false);
    EXPECT_EQ(modal->TimeText->text, "01:15");
    EXPECT_FALSE(modal->StatsButtonObj->activeSelf());
    EXPECT_TRUE(analytics->Named("MissionComplete").empty());
    // Showing the defeat uses up the save, so the lost mission can't be resumed or ended a second
    // time.
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(Report().time_in_seconds(), 75);

    // Nothing leaves before a button; then the modal closes where it is.
    for (int i = 0; i < 5; ++i) engine::Engine::Tick(0.1f);
    EXPECT_FALSE(modal->bClosing);
    // The reference can be tested after its object is destroyed, while the plain pointer would
    // dangle. The check below accepts both outcomes: already destroyed, or still closing.
    const engine::ObjRef<GameOverModal> held(modal);  // closing destroys it
    modal->BackToMenu();
    for (int i = 0; i < 5; ++i) engine::Engine::Tick(0.1f);
    EXPECT_TRUE(!held || held->bClosing);
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(MissionEndModals, TheSpawnedDefeatIsSetUpAndSkipsItsAnimationWhenAsked) {
    auto* defeatTemplate = Defeat();
    // The template itself stays inactive; the modal that appears has to be another object, which
    // is checked below.
    defeatTemplate->gameObject()->SetActive(false);
    modals->GameOverModalTemplate = defeatTemplate;
    for (const bool skip : {false, true}) {
        // Cleared in each round, otherwise Report would return the request of the first round
        // again.
        server->sent.clear();
        mission.CurMissionTime = 65.0f;
        modals->SpawnGameOverModal(false, skip);
        // Stops the test here if nothing was spawned, since back() on an empty list is undefined.
        ASSERT_FALSE(modals->OpenModals().empty());
        auto* shown = dynamic_cast<GameOverModal*>(modals->OpenModals().back().Modal.Get());
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, defeatTemplate);
        EXPECT_EQ(shown->IsAppearing(), !skip);
        EXPECT_EQ(shown->TimeText->text, "01:05");
        // The test never calls Init on this modal, so the report proves that the spawn set it up.
        EXPECT_FALSE(Report().victory());
        modals->CloseAllModals({});
    }
}

TEST_F(MissionEndModals, LeavingADefeatReturnsToTheMissionOrToTheChallengeList) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::TutorialCompleted | Locks::Mission));
    // The challenge campaign decides the destination: leaving it has to open the challenge list in
    // the menu.
    Select(asset->ChallengeCampaigns[0], 1);
    BuildMainMenuOnLoad();
    auto* modal = Defeat();
    modals->QueueModal(modal);
    modal->Init(false);
    // This only starts the departure; the scene changes during the ticks of the helper called
    // next.
    modal->BackToMenu();
    MenuBase* top = TopMenuAfterLeaving();
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    ASSERT_TRUE(MenuManager::Instance);
    EXPECT_EQ(top, MenuManager::Instance->ChallengesMenu.Get());
}

TEST_F(MissionEndModals, TheVictoryLinksToTheNextMissionAndTheDefeatToTheSameOne) {
    Object* menu = Object::Create("Menu");
    auto* manager = menu->AddComponent<MenuManager>();
    manager->MissionMenu = Object::Create("Missions")->AddComponent<MissionMenu>();
    CampaignManager::Instance->MenuManager = manager;
    struct Case { void (*link)(); Locks unlocked; int32_t highlighted; };
    // The session stands at mission 0, so the victory link highlights 1 and the defeat link 0.
    // Each link also depends on its own lock: tutorial completed for the victory, missions for the
    // defeat. With the other lock alone, nothing is highlighted.
    const Case cases[] = {
        {WinModal::DeepLinkToLastMission, Locks::TutorialCompleted, 1},
        {WinModal::DeepLinkToLastMission, Locks::Mission, -1},
        {GameOverModal::DeepLinkToLastMission, Locks::Mission, 0},
        {GameOverModal::DeepLinkToLastMission, Locks::TutorialCompleted, -1},
    };
    for (const Case& c : cases) {
        // Minus one marks "nothing highlighted", and setting it again keeps one case's result from
        // passing as the next one's.
        manager->MissionMenu->iSnapToIdx = -1;
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(c.unlocked));
        c.link();
        EXPECT_EQ(manager->MissionMenu->iSnapToIdx, c.highlighted) << static_cast<int32_t>(c.unlocked);
    }
}

// ---- victory

TEST_F(MissionEndModals, WinsAdvanceTheWinTasksByCampaignAndFirstCompletion) {
    struct Case {
        const char* name;
        int campaign;  // 0 heroes, 1 patrol, 2 challenge
        int32_t mission;
        bool completedBefore;
        int64_t win, firstWin, patrol;
        bool wonLast;
        const char* patrolStep;
    };
    // A first story win counts for both win tasks, a repeated one only for the plain task, and a
    // challenge win for neither. The patrol missions count as already completed, so they advance
    // the plain and the patrol task but not the first-time one.
    const Case cases[] = {
        {"first story win", 0, 0, false, 1, 1, 0, true, nullptr},
        {"repeated story win", 0, 0, true, 1, 0, 0, false, nullptr},
        {"challenge win", 2, 0, false, 0, 0, 0, false, nullptr},
        {"patrol mission 0", 1, 0, true, 1, 0, 1, false, "victoryPatrol0"},
        {"patrol mission 1", 1, 1, true, 1, 0, 1, false, "victoryPatrol1"},
    };
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::VirtualController));
    for (const Case& c : cases) {
        // Sets the task counts back, so each case is compared with its own progress and not with a
        // running total.
        App::TaskConfig->SetupTasks();
        analytics->events.clear();
        // Patrol is found at index 4 although it was added second, so the index does not follow
        // the order of adding. The explicit base pointer gives both arms of the choice a common
        // type.
        const auto campaign = c.campaign == 2 ? std::shared_ptr<AllCampData::CampaignStorageData>(asset->ChallengeCampaigns[0])
                                              : asset->StoryCampaigns[c.campaign == 0 ? 0 : 4];
        Select(campaign, c.mission);
        auto& record = SessionData::CurrentMission->ServerCampaignMissionData;
        // The record belongs to campaign data shared by the cases, so it is emptied before a case
        // decides whether the mission was completed before.
        record.reset();
        if (c.completedBefore) {
            record = std::make_shared<protos::ProtoPlayerMission>();
            record->set_completed_at(99);
        }
        MainMenuTasks::WonLastMission = true;  // cleared by every mission end
        Modal<WinModal>("Win")->Init();
        EXPECT_EQ(TaskQty(protos::WinMission), c.win) << c.name;
        EXPECT_EQ(TaskQty(protos::WinMissionFirstTime), c.firstWin) << c.name;
        EXPECT_EQ(TaskQty(protos::BeatPatrol), c.patrol) << c.name;
        EXPECT_EQ(MainMenuTasks::WonLastMission, c.wonLast) << c.name;
        const auto steps = analytics->Named("TutorialFunnelSteps");
        if (c.patrolStep) {
            ASSERT_EQ(steps.size(), 1u) << c.name;
            // For patrol wins the step name is itself the parameter key, with "true" as its value,
            // unlike the steps sent under "stepName".
            EXPECT_EQ(Value(steps[0].parameters, c.patrolStep), "true") << c.name;
        } else {
            EXPECT_TRUE(steps.empty()) << c.name;
        }
    }
}

TEST_F(MissionEndModals, AWinReportsSuccessWithoutAClockAndStartsTheMenuRoad) {
    mission.CurMissionTime = 61.9f;
    SessionData::IntDict["CoinPickupInMission"] = 7;
    // With the connection down, the win must still be recorded and credited, and the reconnecting
    // modal has to be asked for.
    server->connected = false;
    auto* modal = Modal<WinModal>("Win");
    modal->KillsText = Object::Create("Kills")->AddComponent<engine::Text>();
    modal->Init();

    const auto report = Report();
    EXPECT_TRUE(report.victory());
    EXPECT_EQ(report.time_in_seconds(), 61);
    EXPECT_EQ(modal->KillsText->text, "17");
    // The wallet gets 250 from the mission reward and 7 picked up on the way. The pickup key is
    // then removed, which is what keeps it from being credited twice.
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 257);  // the reward and the picked-up gold
    EXPECT_FALSE(SessionData::IntDict.contains("CoinPickupInMission"));
    // The list filled again credits the picked-up gold no second time.
    modal->RewardScrollView->Initialize({}, nullptr, 0.0f, true, false);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 257);
    EXPECT_TRUE(SessionData::Flag("FirstBossCleared"));
    EXPECT_TRUE(PlayerLocks::AreUnlocked(Locks::FirstMissionFinished));
    const Params params = Only("MissionComplete");
    EXPECT_EQ(Value(params, "successful"), "True");
    // A win leaves the clock out of the event, while the report to the server still carries the
    // time, 61.9 s cut to 61.
    EXPECT_EQ(Value(params, "gameClock"), "<none>");
    EXPECT_TRUE(Has(modals->Spawned(), "SpawnReconnectingModal"));

    // One call in Game mode and one in Defense mode must together record both kinds of damage
    // modal.
    modal->ShowTotalDamageModal();
    GameManager::Mode = GameManager::GameMode::Defense;
    modal->ShowTotalDamageModal();
    EXPECT_TRUE(Has(modals->Spawned(), "SpawnTotalDamageModal"));
    EXPECT_TRUE(Has(modals->Spawned(), "SpawnRunnerTotalDamageModal"));
}

TEST_F(MissionEndModals, DefenseStarsAreNeverFewerThanTheStoredOnes) {
    GameManager::Mode = GameManager::GameMode::Defense;
    auto* defense = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    struct Case { int32_t earned; int32_t stored; int32_t reported; };
    // The larger of the earned and the stored count is reported: 1 earned with 3 stored gives 3,
    // and 3 earned with 1 stored also gives 3. A poorer repeat therefore takes no stars away.
    for (const Case c : {Case{1, 3, 3}, Case{3, 1, 3}, Case{2, 0, 2}}) {
        server->sent.clear();
        defense->NumStarsEarned = c.earned;
        auto& record = SessionData::CurrentMission->ServerCampaignMissionData;
        record = std::make_shared<protos::ProtoPlayerMission>();
        record->set_star_count(c.stored);
        Modal<WinModal>("Win")->Init();
        EXPECT_EQ(Report().star_count(), c.reported) << c.earned << " " << c.stored;
    }
}

TEST_F(MissionEndModals, TheVictoryButtonsOpenTheChallengeListOrTheCollection) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::TutorialCompleted | Locks::Mission));
    BuildMainMenuOnLoad();
    Select(asset->ChallengeCampaigns[0], 0);
    auto* toMenu = Modal<WinModal>("Win");
    modals->QueueModal(toMenu);
    toMenu->Init();
    toMenu->GoToMenu();
    EXPECT_EQ(Value(Only("TutorialFunnelSteps"), "stepName"), "victoryModalClosed");
    MenuBase* top = TopMenuAfterLeaving();
    ASSERT_TRUE(MenuManager::Instance);
    EXPECT_EQ(top, MenuManager::Instance->ChallengesMenu.Get());

    // Back in a mission: the collection button leads to the collection screen.
    Object::Create("Modals2")->AddComponent<ModalManager>();
    // The second modal belongs to the modal manager made just above, not to the one from SetUp,
    // which was used before the menu loaded.
    auto* toCollection = Modal<WinModal>("Win");
    toCollection->Init();
    toCollection->BackToCollectionScreen();
    // Waits for the collection screen itself. The main menu is already the active scene from the
    // first half, so waiting for its name would end at once.
    const auto collectionOnTop = [] {
        return MenuManager::Instance && MenuManager::Instance->TopMenu() == MenuManager::Instance->CollectionMenu.Get();
    };
    for (int i = 0; i < 30 && !collectionOnTop(); ++i) engine::Engine::Tick(0.1f);
    EXPECT_TRUE(collectionOnTop());
}

TEST_F(MissionEndModals, TheSpawnedVictoryLeadsToTheMenuAndItsLinkRunsOnlyOnce) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::TutorialCompleted | Locks::Mission));
    BuildMainMenuOnLoad();
    Select(asset->ChallengeCampaigns[0], 0);
    auto* winTemplate = Modal<WinModal>("Win");
    // The template is made inactive and never initialised, so a victory report can only come from
    // the spawned modal.
    winTemplate->gameObject()->SetActive(false);
    modals->WinModalTemplate = winTemplate;
    modals->SpawnWinModal();
    ASSERT_EQ(modals->OpenModals().size(), 1u);
    auto* shown = dynamic_cast<WinModal*>(modals->OpenModals().back().Modal.Get());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, winTemplate);
    EXPECT_TRUE(Report().victory());  // set up by the spawn

    shown->GoToMenu();
    MenuBase* top = TopMenuAfterLeaving();
    ASSERT_TRUE(MenuManager::Instance);
    EXPECT_EQ(top, MenuManager::Instance->ChallengesMenu.Get());

    // A later menu load opens no screen of its own.
    engine::SceneManager::LoadScene("MainMenu");
    for (int i = 0; i < 5; ++i) engine::Engine::Tick(0.1f);
    ASSERT_TRUE(MenuManager::Instance);
    EXPECT_NE(MenuManager::Instance->TopMenu(), MenuManager::Instance->ChallengesMenu.Get());
}

TEST_F(MissionEndModals, FireworksGoOffInsideTheirAreaAfterTheirCountdown) {
    auto* modal = Modal<WinModal>("Win");
    // Equal ends turn the random delay into a fixed 0.25 s, which makes the countdown below exact.
    modal->DelayBetweenFireworks = {0.25f, 0.25f};
    auto* firework = Object::Create("Firework")->AddComponent<engine::ParticleSystem>();
    // Starting by itself is turned off, so isPlaying can become true only through the modal's
    // countdown.
    firework->main.playOnAwake = false;
    firework->main.loop = false;
    firework->main.duration = 1.0f;
    // The particle system, its place and its delay belong together by index, so each list gets one
    // entry here.
    modal->FireworksTop = {firework};
    auto* place = Object::Create("Place", modals->gameObject()->transform())->AddComponent<engine::RectTransform>();
    modal->FireworksTopTransforms = {place};
    // The area and the place have the same parent, so their anchored positions can be compared
    // directly.
    auto* area = Object::Create("Area", modals->gameObject()->transform())->AddComponent<engine::RectTransform>();
    area->SetSizeDelta({100.0f, 40.0f});
    area->SetAnchoredPosition({10.0f, 500.0f});
    modal->FireworksAreaTop = area;
    modal->Init();
    EXPECT_FLOAT_EQ(modal->fireworksTopDelay[0], 0.75f);  // the first waits half a second more

    // Seven ticks make 0.7 s, just short of 0.75; the eighth passes it and sets the firework off.
    for (int i = 0; i < 7; ++i) engine::Engine::Tick(0.1f);
    EXPECT_FALSE(firework->isPlaying());
    engine::Engine::Tick(0.1f);
    EXPECT_TRUE(firework->isPlaying());
    const auto p = place->anchoredPosition();
    // The area is centred on (10, 500) and measures 100 by 40, so x may run from 10 - 50 to 10 +
    // 50 and y from 500 - 20 to 500 + 20.
    EXPECT_TRUE(p.x >= -40.0f && p.x <= 60.0f && p.y >= 480.0f && p.y <= 520.0f) << p.x << " " << p.y;
    // The next countdown starts from the full 0.25 s: the extra half second applies only to the
    // first, and the 0.05 s overshoot is not taken off.
    EXPECT_FLOAT_EQ(modal->fireworksTopDelay[0], 0.25f);
}

}  // namespace
