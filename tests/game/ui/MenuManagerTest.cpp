/*
 * Drives the menu manager through a live object tree: a home object is built inactive, given its
 * screens, then switched on so that its start-up code runs. Menus are then opened and closed
 * through the manager or the navigation bar, and the checks read the stack, the active flags of
 * the objects, the routes sent to the server and the log. Registrations, player locks and the home
 * badge callback are static and so shared by all the tests, which is why the fixture clears them
 * before and after each one. Where the order of stack operations matters, recording screens write
 * it to a shared list; elsewhere ordinary screens are used.
 */
#include "game/ui/MenuManager.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AppRaterManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/InboxManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/presentation/InfoModal.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/ArenaBattleContainer.h"
#include "game/ui/ArenaDefenseContainer.h"
#include "game/ui/ArenaMainContainer.h"
#include "game/ui/ArenaMatchResultsContainer.h"
#include "game/ui/ArenaRewardsContainer.h"
#include "game/ui/ArenaSelectOpponentContainer.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/GachaMenu.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/NavigationHUD.h"
#include "game/ui/PlayerProfile.h"
#include "game/ui/SquadSelectUI.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Locks = PlayerLocks::Locks;
using Calls = std::vector<std::string>;

// A screen that notes every stack operation it is given, as "<name>.<operation>".
class RecordingScreen : public engine::Cloneable<RecordingScreen, MenuBase> {
public:
    void Open() override { Note("Open", [this] { MenuBase::Open(); }); }
    void ReOpen() override { Note("ReOpen", [this] { MenuBase::ReOpen(); }); }
    void Hide() override { Note("Hide", [this] { MenuBase::Hide(); }); }
    void Close() override { Note("Close", [this] { MenuBase::Close(); }); }

    // Not owned: it points at the fixture's list. While it is null the operations still run but
    // leave no entry.
    Calls* calls = nullptr;

private:
    // The entry is written before the base operation runs, so anything that operation sets off in
    // turn is listed after its cause.
    void Note(const char* operation, const std::function<void()>& base) {
        if (calls) calls->push_back(name() + "." + operation);
        base();
    }
};

// Holds raw pointers to objects that live in the engine's tree. The backdrop pointer follows the
// latest MakeHome call, so a test that builds two homes can ask about the second one's squad only.
class MenuManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Clearing comes before the app is created, so the new app starts from empty
        // registrations.
        Reset();
        app = CreateDormantApp();
    }
    void TearDown() override {
        Reset();
        // App::Instance is static and would otherwise still point at this test's app when the next
        // test begins.
        App::Instance = nullptr;
        MetaFixture::TearDown();
    }
    // Runs on both sides of a test: before, so that leftovers of any other suite in the process do
    // not count, and after, so that none are passed on.
    static void Reset() {
        PlayerLocks::ResetForTests();
        RedBadgeManager::ResetForTests();
        ModalManager::ResetForTests();
        BattlefieldManager::ResetForTests();
        CampaignManager::ResetForTests();
        // The callback list belongs to the class, not to a manager, so its subscribers would
        // outlast the home that was under test.
        MenuManager::HomeRedBadgeChangedCallback.Clear();
        App::Menu = {};
    }

    // A home screen wired while asleep, then woken as the scene would create it. The backdrop's
    // squad starts hidden, so its re-initialisation shows.
    MenuManager* MakeHome(const std::function<void(MenuManager&)>& wire = {}) {
        Object* object = Object::Create("Home");
        // Must come before AddComponent: on an active object the manager would start up at once,
        // with its screens and backdrop still unset.
        object->SetActive(false);
        auto* home = object->AddComponent<MenuManager>();
        backdrop = Object::Create("Backdrop")->AddComponent<BattlefieldManager>();
        backdrop->PatrolContainer = Object::Create("Squad");
        home->PatrolSceneMgr = backdrop;
        // The last chance to fill in fields before start-up reads them; an empty function leaves
        // the home without screens.
        if (wire) wire(*home);
        object->SetActive(true);
        // Comes after waking, so that whatever start-up did to the squad is undone and a later
        // BackdropShown() that is true must come from the step being tested.
        backdrop->HidePatrol();
        return home;
    }
    RecordingScreen* Screen(const char* name) {
        auto* screen = Object::Create(name)->AddComponent<RecordingScreen>();
        // Hidden first and linked to the list afterwards, so the set-up leaves no entries and the
        // first one noted is the manager's own.
        screen->gameObject()->SetActive(false);
        screen->calls = &calls;
        return screen;
    }
    // Makes a real screen of the given type, inactive as a closed menu is, for tests that look at
    // its fields and not at the order of calls.
    template <class T>
    static T* Plain(const char* name) {
        T* screen = Object::Create(name)->template AddComponent<T>();
        screen->gameObject()->SetActive(false);
        return screen;
    }
    // Reads the squad's own flag, which HidePatrol clears, and not whether the backdrop object is
    // active.
    bool BackdropShown() const { return backdrop->PatrolContainer->activeSelf(); }

    App* app = nullptr;
    BattlefieldManager* backdrop = nullptr;
    Calls calls;
};

// ---- The stack ----

TEST_F(MenuManagerTest, OpeningFromAScreenHidesThatScreenAndBackComesHomeWithTheBackdrop) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::TutorialCompleted));
    MenuManager* home = MakeHome([](MenuManager& m) { m.LeaderboardMenu = Plain<Leaderboard>("Leaderboard"); });
    // Start-up leaves the home hidden, so it has to be shown by hand before hiding it again can
    // prove anything.
    home->gameObject()->SetActive(true);
    RecordingScreen* a = Screen("A");
    RecordingScreen* b = Screen("B");

    home->OpenMenu(a);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    home->OpenMenu(b);
    // Opening A on an empty stack hides the home and touches no other screen. Opening B hides A
    // first and opens B second, which gives the three entries in this order.
    EXPECT_EQ(calls, (Calls{"A.Open", "A.Hide", "B.Open"}));
    EXPECT_FALSE(home->gameObject()->activeSelf()) << "a screen over a screen leaves home hidden";

    calls.clear();
    // The bar is given no reference to the home, yet its Back button has to act on the same stack.
    NavigationHUD* bar = Object::Create("Bar")->AddComponent<NavigationHUD>();
    bar->Back();
    EXPECT_EQ(calls, (Calls{"B.Close", "A.ReOpen"}));
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // A has merely been uncovered, so the home is still covered and the backdrop must stay hidden.
    EXPECT_FALSE(BackdropShown());

    // Drops what start-up and the earlier openings sent, so the list compared below holds just the
    // requests made by the return home.
    server->sent.clear();
    bar->Back();
    EXPECT_EQ(home->TopMenu(), nullptr);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_TRUE(BackdropShown());
    EXPECT_EQ(server->Routes(), Calls{"metagame.leaderboards.getRank"}) << "coming home asks for the home rank";

    calls.clear();
    bar->Back();  // nothing left to close
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuManagerTest, HomeClosesEveryScreenReopeningEachOneUncoveredOnTheWay) {
    MenuManager* home = MakeHome();
    for (const char* name : {"A", "B", "C"}) home->OpenMenu(Screen(name));
    calls.clear();

    Object::Create("Bar")->AddComponent<NavigationHUD>()->Home();
    // Closing C uncovers B, which is reopened before its own turn to close, and the same happens
    // to A. With nothing beneath A there is no third reopening: three closes and two reopenings
    // for three screens.
    EXPECT_EQ(calls, (Calls{"C.Close", "B.ReOpen", "B.Close", "A.ReOpen", "A.Close"}));
    EXPECT_EQ(home->OpenMenuCount(), 0u);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_TRUE(BackdropShown());
}

TEST_F(MenuManagerTest, OpenMenuByTypeHandsTheScreenBackOnlyAsItsOwnType) {
    MenuManager* home = MakeHome();
    auto* store = Plain<StoreMenu>("Store");
    EXPECT_EQ(home->OpenMenuByType<StoreMenu>(store), store);
    // A null result means that the screen is of another type, not that opening failed. The store
    // asked for as a campaign menu is still on the stack, so a caller must not open it again
    // because of the null.
    EXPECT_EQ(home->OpenMenuByType<CampaignMenu>(Plain<StoreMenu>("Store 2")), nullptr);
    EXPECT_EQ(home->OpenMenuCount(), 2u) << "the screen is pushed either way";
}

// ---- Creation and start-up ----

TEST_F(MenuManagerTest, TheFirstManagerRegistersAndASecondDestroysItself) {
    MenuManager* first = MakeHome();
    EXPECT_EQ(App::Menu.MenuManager.Get(), first);
    EXPECT_EQ(MenuManager::Instance.Get(), first) << "one registration, read under either name";

    LogCapture log;
    Object* loading = Object::Create("Loading");
    // Start-up shows the loading object, so finding it still inactive below proves that the second
    // manager stopped before that step.
    loading->SetActive(false);
    Object* secondObject = Object::Create("Second home");
    secondObject->SetActive(false);
    secondObject->AddComponent<MenuManager>()->Loading = loading;
    // The reference can be tested after the object is gone, which the raw pointer cannot.
    engine::ObjRef<Object> second(secondObject);
    secondObject->SetActive(true);
    EXPECT_EQ(log.Errors(), Calls{"More then one Menu Manager tried to register"});
    EXPECT_FALSE(loading->activeSelf()) << "nothing else happens";
    // The second manager's object is removed by the frame that runs here, not inside SetActive, so
    // the check has to wait for it.
    engine::Engine::PumpFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(App::Menu.MenuManager.Get(), first);

    // Once the first is gone the next scene's manager registers.
    engine::DestroyImmediate(first->gameObject());
    // The slot is empty as soon as the owner is destroyed, with no frame in between. Without that
    // the next manager would take itself for a second one and leave.
    EXPECT_FALSE(App::Menu.MenuManager);
    MenuManager* next = MakeHome();
    EXPECT_EQ(App::Menu.MenuManager.Get(), next);
}

TEST_F(MenuManagerTest, WithoutTheApplicationTheManagerStaysInert) {
    engine::DestroyImmediate(app->gameObject());
    // Player progress and the initialised flag are both in place, which leaves the missing
    // application as the reason for the hook not running.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::FirstMissionFinished));
    App::IsInitialized = true;
    MenuManager* home = MakeHome();
    EXPECT_FALSE(App::Menu.MenuManager);
    EXPECT_NE(App::CurState(), App::GameState::MainMenu) << "no start-up hook";
    // Normal start-up hides the home, so a home that is still active shows that this step was
    // skipped too.
    EXPECT_TRUE(home->gameObject()->activeSelf());
}

TEST_F(MenuManagerTest, CreationShowsLoadingHidesHomeAndSetsTheCameraAndInput) {
    for (const bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial completed" : "new player");
        // Each pass needs an empty registration, because a manager that finds another one
        // registered destroys itself.
        App::Menu = {};
        ModalManager::ResetForTests();
        PlayerLocks::SetLocksFromServer(tutorialDone ? static_cast<int32_t>(Locks::TutorialCompleted) : 0);
        auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
        modals->ModalCanvas = Object::Create("Modal canvas")->AddComponent<engine::Canvas>();
        auto* input = Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Input starts in the opposite state to the expected one, so the check cannot pass by
        // chance: a new player goes from enabled to disabled, a player past the tutorial from
        // disabled to enabled.
        input->SetEnabled(!tutorialDone);
        app->UIEventSystem = input;
        auto* camera = Object::Create("Menu camera")->AddComponent<engine::Camera>();
        Object* loading = Object::Create("Loading");
        loading->SetActive(false);

        MenuManager* home = MakeHome([&](MenuManager& m) {
            m.Loading = loading;
            m.TheCamera = camera;
        });
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_FALSE(home->gameObject()->activeSelf());
        EXPECT_EQ(modals->ModalCanvas->worldCamera, camera);
        EXPECT_EQ(input->enabled(), tutorialDone);
        // Destroyed at once and not at the next frame, so nothing of this pass is left when the
        // loop builds the next home.
        engine::DestroyImmediate(home->gameObject());
        engine::DestroyImmediate(modals->gameObject());
    }
}

TEST_F(MenuManagerTest, TheBackdropAndTheVaultArePreparedWhenTheHomeScreenFirstRuns) {
    MenuManager* home = MakeHome([](MenuManager& m) { m.GachaMenu = Plain<GachaMenu>("Vault"); });
    // A frame that passes while the home is inactive must not use up its first run; the
    // preparation has to wait until the home is shown.
    engine::Engine::PumpFrames(1);
    EXPECT_FALSE(BackdropShown()) << "the home screen is still hidden";
    home->gameObject()->SetActive(true);  // the campaign manager's patrol set-up
    engine::Engine::PumpFrames(1);
    EXPECT_TRUE(BackdropShown());
    // The vault was never opened and is still inactive, so its set-up must have been done by the
    // home and not by the vault's own waking.
    EXPECT_TRUE(home->GachaMenu->bAwakeInitDone);
}

TEST_F(MenuManagerTest, StartupDataPreparesChallengesAndFollowsTheInboxOnce) {
    // The inbox has to exist before the server data arrives, since that is the moment the home
    // subscribes to it.
    App::Menu.InboxManager = std::make_shared<InboxManager>();
    auto& inbox = *App::Menu.InboxManager;
    MenuManager* home = MakeHome([](MenuManager& m) {
        m.ChallengesMenu = Plain<ChallengesMenu>("Challenges");
        Object* dot = Object::Create("Inbox dot");
        m.InboxButtonRedBadge = dot->AddComponent<RedBadgeComponent>();
        m.InboxButtonRedBadge->RedBadgeObject = Object::Create("dot", dot->transform());
    });
    home->OnServerInitialized();
    // The second call must not subscribe again; a count of 2 below would mean that every refresh
    // is handled twice.
    home->OnServerInitialized();
    EXPECT_EQ(App::CurState(), App::GameState::MainMenu);
    EXPECT_TRUE(home->ChallengesMenu->bAwakeInitDone);
    EXPECT_EQ(inbox.OnInboxRefreshed.Count(), 1u);

    auto unread = std::make_shared<protos::ProtoInboxMessage>();
    unread->set_message_id("m1");
    // The message goes into the list directly, which tells nobody. The badge changes on the event
    // that follows, so the handler must read the list at that point.
    inbox.Messages.push_back({unread, nullptr});
    inbox.OnInboxRefreshed.Raise();
    EXPECT_TRUE(home->InboxButtonRedBadge->GetRedBadged());

    engine::DestroyImmediate(home->gameObject());
    // The inbox is held by App::Menu and outlives the home, so a subscription left behind would
    // call into a destroyed manager.
    EXPECT_EQ(inbox.OnInboxRefreshed.Count(), 0u);
}

// The rating is asked for on returning to the menu after winning the fifth mission of the fifth
// story campaign, and after nothing else.
struct RatingCase {
    const char* name;
    std::optional<bool> won;  // none: the session never said
    // Whether the session points at the very record stored in slot 4, or at a separate one with
    // the same campaign type.
    bool sameRecord;
    // Counted from zero, so 4 is the fifth mission. None leaves the session without the entry,
    // which is not the same as storing 0.
    std::optional<int32_t> missionKey;
    // The expected outcome, compared with the number of times the flow is logged as started.
    bool asks;
};

// Inherits the whole menu fixture, so every row of the table runs as a test of its own with a new
// app and cleared registrations.
class AppRating : public MenuManagerTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(AppRating, AsksOnlyAfterThatWin) {
    const RatingCase c = GetParam();
    App::Menu.AppRaterManager = std::make_shared<AppRaterManager>();
    auto* campaigns = Object::Create("Campaigns")->AddComponent<CampaignManager>();
    campaigns->CampaignsSO = std::make_shared<AllCampData>();
    // Fills slots 0 to 4, with each record's type equal to its slot number, so that choosing the
    // wrong slot yields a real record and not a null.
    for (int32_t i = 0; i < 5; ++i) {
        auto entry = std::make_shared<AllCampData::StoryStorageData>();
        entry->CampaignType = static_cast<AllCampData::StoryCampaign>(i);
        campaigns->CampaignsSO->StoryCampaigns[static_cast<size_t>(i)] = entry;
    }
    if (c.sameRecord) {
        SessionData::CampaignData = campaigns->CampaignsSO->StoryCampaigns[4];
    } else {
        auto lookalike = std::make_shared<AllCampData::StoryStorageData>();
        // With the type equal to that of the record in slot 4, nothing but the identity of the
        // object tells the two apart. A comparison by type would wrongly ask for a rating here.
        lookalike->CampaignType = AllCampData::StoryCampaign::Patrol;  // index 4, another record
        SessionData::CampaignData = lookalike;
    }
    // Written only when the row has a value, so a missing answer stays distinct from a stored
    // false.
    if (c.won) SessionData::BoolDict["WonLastMission"] = *c.won;
    if (c.missionKey) SessionData::IntDict["MissionKey"] = *c.missionKey;

    // Capture has to begin before the home is made, because the flow starts while the home is
    // being created.
    LogCapture log;
    MakeHome();
    const Calls infos = log.Infos();
    // The count is exact, so a flow started twice after the right win fails as well.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Starting app rater flow"), c.asks ? 1 : 0);
}

// The first row meets every condition and each later row spoils one of them, so a failing row
// names the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(Table, AppRating, ::testing::Values(
    RatingCase{"Win", true, true, 4, true},
    RatingCase{"Loss", false, true, 4, false},
    RatingCase{"NeverSaid", std::nullopt, true, 4, false},
    RatingCase{"OtherMission", true, true, 3, false},
    RatingCase{"NoMissionKey", true, true, std::nullopt, false},
    RatingCase{"OtherRecordOfIndexFour", true, false, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Openers ----

TEST_F(MenuManagerTest, EachOpenerSetsItsScreenUpAndPushesIt) {
    MenuManager* home = MakeHome([](MenuManager& m) {
        m.CharacterMenu = Plain<CharacterMenu>("Character");
        m.CampaignMenu = Plain<CampaignMenu>("Campaigns");
        m.StoreMenu = Plain<StoreMenu>("Store");
        m.GachaMenu = Plain<GachaMenu>("Vault");
        m.CollectionMenu = Plain<CollectionMenu>("Collection");
        m.SquadSelectMenu = Plain<SquadSelectUI>("Squad select");
        m.FinderMenu = Plain<FinderMenu>("Finder");
        m.LeaderboardMenu = Plain<Leaderboard>("Leaderboard");
        m.ChallengesMenu = Plain<ChallengesMenu>("Challenges");
        m.ArenaMainContainer = Plain<ArenaMainContainer>("Arena");
        m.ArenaDefenseContainer = Plain<ArenaDefenseContainer>("Arena defense");
        m.ArenaSelectOpponentContainer = Plain<ArenaSelectOpponentContainer>("Arena opponents");
        m.ArenaBattleContainer = Plain<ArenaBattleContainer>("Arena battle");
        m.ArenaMatchResultsContainer = Plain<ArenaMatchResultsContainer>("Arena results");
        m.ArenaRewardsContainer = Plain<ArenaRewardsContainer>("Arena rewards");
    });
    auto hero = std::make_shared<CharData>(std::make_shared<CharBaseData>());
    auto* vaultView = Object::Create("Vault view")->AddComponent<GachaSlotUI>();
    protos::ProtoArenaOpponent opponent;
    opponent.set_rank(12);
    // Set by the callback handed to the squad screen. The check for that step calls the stored
    // callback itself, which proves that the one passed in was kept.
    bool started = false;

    // One row of the table: what to call, which screen must end up on top, and a check that the
    // arguments reached it. The check runs after the opener, so it sees the state the screen was
    // left in.
    struct Step {
        const char* name;
        std::function<void()> open;
        MenuBase* screen;
        std::function<bool()> setUp;
    };
    // The functions hold the locals above by reference, so the table must not outlive them. The
    // screen pointers are read as it is built, which is why the home has to be wired first.
    const std::vector<Step> steps = {
        {"character", [&] { home->OpenCharacterMenu(hero, true); }, home->CharacterMenu.Get(),
         [&] { return home->CharacterMenu->charData == hero && home->CharacterMenu->FromSquadSelect; }},
        {"campaigns", [&] { home->OpenCampaignMenu(); }, home->CampaignMenu.Get(), [] { return true; }},
        {"store", [&] { home->OpenStoreMenu(); }, home->StoreMenu.Get(),
         [&] { return !home->StoreMenu->bInternalRefresh; }},
        {"vault", [&] { home->OpenGachaMenu(vaultView); }, home->GachaMenu.Get(),
         [&] { return home->GachaMenu->gachaSlotUI.Get() == vaultView; }},
        {"collection", [&] { home->OpenCollectionsMenu(); }, home->CollectionMenu.Get(), [] { return true; }},
        {"squad select", [&] { home->OpenSquadSelectMenu([&] { started = true; }); }, home->SquadSelectMenu.Get(),
         [&] {
             home->SquadSelectMenu->startGameCallback();
             return started;
         }},
        {"finder: shards", [&] { home->OpenFinderMenu(hero); }, home->FinderMenu.Get(),
         [&] { return home->FinderMenu->Character == hero && !home->FinderMenu->Currency; }},
        {"finder: currency", [&] { home->OpenFinderMenu(protos::GOLD_CURRENCY); }, home->FinderMenu.Get(),
         [&] { return home->FinderMenu->Currency == protos::GOLD_CURRENCY && !home->FinderMenu->Character; }},
        {"finder: experience", [&] { home->OpenFinderMenuPlayerXP(); }, home->FinderMenu.Get(),
         [&] { return home->FinderMenu->bPlayerXP && !home->FinderMenu->Currency; }},
        {"leaderboard", [&] { home->OpenLeaderboardMenu(); }, home->LeaderboardMenu.Get(),
         [&] { return home->LeaderboardMenu->CurrentLeaderboardType == 1; }},
        {"challenges", [&] { home->OpenChallengesMenu(); }, home->ChallengesMenu.Get(), [] { return true; }},
        {"arena", [&] { home->OpenArenaMainContainer(); }, home->ArenaMainContainer.Get(),
         [&] { return server->Routes().back() == "metagame.arena.getArenaData"; }},
        {"arena defense", [&] { home->OpenArenaDefenseContainer(); }, home->ArenaDefenseContainer.Get(),
         [&] { return home->ArenaDefenseContainer->Slots().iSelectedCharacterCount == 0; }},
        {"arena opponents", [&] { home->OpenArenaSelectOpponentContainer(); },
         home->ArenaSelectOpponentContainer.Get(),
         [&] { return server->Routes().back() == "metagame.arena.getMatches"; }},
        {"arena battle", [&] { home->OpenArenaBattleContainer(opponent); }, home->ArenaBattleContainer.Get(),
         [&] { return home->ArenaBattleContainer->Opponent().rank() == 12; }},
        {"arena results", [&] { home->OpenArenaMatchResultsContainer(); }, home->ArenaMatchResultsContainer.Get(),
         [&] { return home->ArenaMatchResultsContainer->Rows().empty(); }},
        {"arena rewards", [&] { home->OpenArenaRewardsContainer(); }, home->ArenaRewardsContainer.Get(),
         [] { return true; }},
    };
    // Nothing is closed between steps, so each screen opens over the one before. The three finder
    // steps push one screen on top of itself and the count still grows by one each time. They also
    // show that a new target clears the old one: after the hero, opening for a currency must leave
    // no character.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const size_t before = home->OpenMenuCount();
        step.open();
        EXPECT_EQ(home->OpenMenuCount(), before + 1);
        EXPECT_EQ(home->TopMenu(), step.screen);
        EXPECT_TRUE(step.screen->gameObject()->activeSelf());
        EXPECT_TRUE(step.setUp());
    }
}

TEST_F(MenuManagerTest, AnOpenerWithoutItsScreenPushesNothing) {
    // No screen is wired, so each opener below finds its field unset and must return before
    // touching the stack.
    MenuManager* home = MakeHome();
    home->OpenStoreMenu();
    home->OpenFinderMenuPlayerXP();
    home->OpenPlayerProfile(0);
    home->OpenArenaMainContainer();
    EXPECT_EQ(home->OpenMenuCount(), 0u);
}

TEST_F(MenuManagerTest, ThePlayerProfileIsNeverPushedWhileItShows) {
    MenuManager* home = MakeHome([](MenuManager& m) { m.PlayerProfile = Plain<PlayerProfile>("Profile"); });
    home->OpenPlayerProfile(3);
    // The same call while the profile is showing leaves the count at 1, unlike the finder, which
    // may be stacked on itself.
    home->OpenPlayerProfile(3);
    EXPECT_EQ(home->OpenMenuCount(), 1u);
    EXPECT_TRUE(home->PlayerProfile->bLocalPlayer);

    // Closing takes the count back to 0, so the 1 expected below comes from a real second push.
    home->CloseMenu();
    home->OpenPlayerProfile(0);
    EXPECT_EQ(home->OpenMenuCount(), 1u) << "a closed profile opens again";
}

TEST_F(MenuManagerTest, OmbryOpensTheCharacterScreenWithTheFirstMatchOrNone) {
    auto* roster = Object::Create("Players")->AddComponent<PlayerManager>();
    auto base = [](const char* id) {
        auto data = std::make_shared<CharBaseData>();
        data->InternalIdentifier = id;
        return std::make_shared<CharData>(data);
    };
    MenuManager* home = MakeHome([](MenuManager& m) { m.CharacterMenu = Plain<CharacterMenu>("Character"); });
    // Nobody in this roster has the identifier that is looked for. The screen must open all the
    // same, with no character, rather than the call being dropped.
    roster->chars = {base("Brute"), base("Medic")};
    home->OpenOmbry();
    EXPECT_EQ(home->TopMenu(), home->CharacterMenu.Get());
    EXPECT_EQ(home->CharacterMenu->charData, nullptr);
    EXPECT_FALSE(home->CharacterMenu->FromSquadSelect);
    EXPECT_EQ(Only(AnalyticsStrings::TutorialStep)[0], (std::pair<std::string, std::string>{"openCharacter", "true"}));
    EXPECT_EQ(Only(AnalyticsStrings::TutorialStep)[1], (std::pair<std::string, std::string>{"stepName", "openCharacter"}));
    // The key is "TutorialFunnelSteps" followed directly by the step name, so each step has a
    // marker of its own.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFunnelStepsopenCharacter"), 1) << "sent once per install";

    // Two entries share the identifier but are separate objects, so comparing pointers with index
    // 1 shows that the search stops at the first match.
    roster->chars = {base("Brute"), base("Ombry"), base("Ombry")};
    home->OpenOmbry();
    EXPECT_EQ(home->CharacterMenu->charData, roster->chars[1]);
}

TEST_F(MenuManagerTest, TheCollectionScreenSendsItsTutorialStep) {
    MenuManager* home = MakeHome([](MenuManager& m) { m.CollectionMenu = Plain<CollectionMenu>("Collection"); });
    home->OpenCollectionsMenu();
    const auto params = Only(AnalyticsStrings::TutorialStep);
    // Fatal on purpose: the next lines index the list and must not run on a shorter one.
    ASSERT_GE(params.size(), 2u);
    EXPECT_EQ(params[0], (std::pair<std::string, std::string>{"openCollection", "true"}));
    EXPECT_EQ(params[1], (std::pair<std::string, std::string>{"stepName", "openCollection"}));
}

TEST_F(MenuManagerTest, TheHerosMissionListIsTheFirstStoryCampaign) {
    auto* campaigns = Object::Create("Campaigns")->AddComponent<CampaignManager>();
    campaigns->CampaignsSO = std::make_shared<AllCampData>();
    auto heros = std::make_shared<AllCampData::StoryStorageData>();
    heros->Campaign = std::make_shared<CampData>();
    // Slot 0 is the one slot filled here, so the opener can find this record only by taking the
    // first story campaign.
    campaigns->CampaignsSO->StoryCampaigns[0] = heros;
    MenuManager* home = MakeHome([](MenuManager& m) { m.MissionMenu = Plain<MissionMenu>("Missions"); });
    home->OpenHerosMissionMenu();
    EXPECT_EQ(home->TopMenu(), home->MissionMenu.Get());
    EXPECT_EQ(home->MissionMenu->campaign, heros);
    EXPECT_FALSE(home->MissionMenu->bFromDeeplink);
}

// ---- Modal openers ----

TEST_F(MenuManagerTest, TheTaskModalWaitsForMissionsUnlessForced) {
    auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
    MenuManager* home = MakeHome();
    // Without the Mission lock set the request is dropped, not kept for later: the final list has
    // a single entry for task 2, and it comes from the call made once the lock is set.
    home->OpenTasksModal(2);
    EXPECT_TRUE(modals->Spawned().empty());
    // Passes without the lock and names no task, which reaches the modal manager as -1.
    home->OpenTasksModalForce();
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::Mission));
    home->OpenTasksModal(2);
    EXPECT_EQ(modals->Spawned(), (Calls{"SpawnTaskModal -1", "SpawnTaskModal 2"}));
}

TEST_F(MenuManagerTest, TheLockedInfoBoxesCarryTheirTexts) {
    auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
    modals->ModalParent = Object::Create("Modal parent")->transform();
    Object* info = Object::CreateTemplate("Info");
    auto* infoModal = info->AddComponent<InfoModal>();
    // The labels are children of the template, so a modal spawned from it has its own title and
    // text to fill in.
    infoModal->Title = Object::Create("Title", info->transform())->AddComponent<engine::Text>();
    infoModal->Info = Object::Create("Text", info->transform())->AddComponent<engine::Text>();
    modals->InfoModalTemplate = infoModal;
    MenuManager* home = MakeHome();

    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { home->OpenComingSoonModal(); }, "Coming soon!"},
        {[&] { home->OpenChallengesRequirementsModal(); }, "Unlocks at Player Level 7"},
    };
    for (const auto& [open, text] : cases) {
        SCOPED_TRACE(text);
        // Closes the box of the previous case, so that the one examined below was opened by this
        // case.
        modals->CloseAllModals({});
        open();
        InfoModal* shown = nullptr;
        // Fatal on failure, because the pointer it fills in is read straight afterwards.
        ASSERT_TRUE(modals->IsModalOpenedAndHighest(shown));
        EXPECT_EQ(shown->Title->text, "Locked");
        EXPECT_EQ(shown->Info->text, text);
    }
}

// ---- The home dot on the screens ----

TEST_F(MenuManagerTest, ScreensFollowTheHomeDotExceptCharacterAndLeaderboardWhichRefreshOnOpening) {
    // Gives a screen its own badge and returns it as a MenuBase, the type the opening calls take.
    auto dotted = [](MenuBase* screen) {
        Object* dot = Object::Create("Home dot", screen->transform());
        screen->HomeRedBadge = dot->AddComponent<RedBadgeComponent>();
        return screen;
    };
    MenuManager* home = MakeHome();
    MenuBase* store = dotted(Plain<StoreMenu>("Store"));
    MenuBase* character = dotted(Plain<CharacterMenu>("Character"));
    MenuBase* board = dotted(Plain<Leaderboard>("Leaderboard"));

    // Called on the class with no manager named. The store follows although it is inactive and was
    // never opened, so listening does not depend on being shown.
    MenuManager::HomeRedBadgeActive(true);
    EXPECT_TRUE(store->HomeRedBadge->GetRedBadged()) << "hidden screens follow too";
    EXPECT_FALSE(character->HomeRedBadge->GetRedBadged());
    EXPECT_FALSE(board->HomeRedBadge->GetRedBadged());

    home->OpenMenu(character);
    home->OpenMenu(board);
    // Neither screen reacted to the change itself; each took the current value, true, when it was
    // opened.
    EXPECT_TRUE(character->HomeRedBadge->GetRedBadged());
    EXPECT_TRUE(board->HomeRedBadge->GetRedBadged());

    MenuManager::HomeRedBadgeActive(false);
    home->CloseMenu();  // the character screen comes back and refreshes
    EXPECT_FALSE(character->HomeRedBadge->GetRedBadged());
    // The board was on top when the value became false and was then closed. Closing does not
    // refresh, so it keeps the old true until it is next opened, while the character screen
    // beneath was reopened and now reads false.
    EXPECT_TRUE(board->HomeRedBadge->GetRedBadged());

    engine::DestroyImmediate(store->gameObject());
    // Zero also shows that the store was the last listener: the character screen, the leaderboard
    // and the home are all still alive here and none of them is subscribed.
    EXPECT_EQ(MenuManager::HomeRedBadgeChangedCallback.Count(), 0u) << "a destroyed screen lets go";
}

}  // namespace
