/*
 * Runs the callbacks of the debug menu's own buttons and checks what they cause: requests to the
 * recording server, changed session data, log lines and scene changes. AddLogScreen fills a static
 * queue, Rows reads that queue and Press runs one of its entries. The second fixture adds a live
 * menu with an input field, because account recovery starts from typed text. The leaderboard
 * configuration must be set before AddLogScreen, which builds one group per leaderboard from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <google/protobuf/wrappers.pb.h>
#include <nlohmann/json.hpp>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Services/Metagame/MetagameServerError.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/debug/Loggly.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/crash/CrashReporter.h"
#include "protobuf/account_recovery.pb.h"
#include "protobuf/feature_toggles.pb.h"
#include "protobuf/leaderboards.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/wallet.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAccountRetrievalFacade.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Row = std::tuple<std::string, std::string, bool>;  // group, label, closes the menu

// The menu's own buttons, taken from the start-up queue: no live menu exists, as in the game.
class OnScreenDebugButtonsTest : public MetaFixture {
protected:
    // The component is created but not assigned to OnScreenDebug::instance, so there is no live
    // menu and additions stay in the queue, where Rows and Press find them.
    void SetUp() override {
        MetaFixture::SetUp();
        OnScreenDebug::ResetForTests();
        debug = Object::Create("Debug")->AddComponent<OnScreenDebug>();
    }
    // The crash reporter is reset because ConnectionAndSceneButtons installs a handler that refers
    // to a local variable of the test. That handler must not run once the test body has ended. The
    // base fixture is torn down last.
    void TearDown() override {
        OnScreenDebug::ResetForTests();
        platform::crash::CrashReporter::ResetForTests();
        MetaFixture::TearDown();
    }

    // Empties the queue first, so a second call within one test gives a fresh list and not the old
    // one with more rows behind it.
    void AddLogScreen() {
        OnScreenDebug::ResetForTests();
        debug->AddLogScreen();
    }
    // Turns the queue into plain tuples, so that one comparison covers order, grouping and the
    // closing flag together. Callbacks are left out because they cannot be compared.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const auto& b : OnScreenDebug::QueuedButtons()) rows.emplace_back(b.Group, b.Name, b.ShouldClose);
        return rows;
    }
    // Runs the queued button's action.
    static void Press(const std::string& group, const std::string& name) {
        // The first match runs and ends the loop, and an exception from the callback passes
        // through to the test. FAIL leaves only this helper, so after a missing button the calling
        // test is marked failed but carries on.
        for (const auto& b : OnScreenDebug::QueuedButtons())
            if (b.Group == group && b.Name == name) return b.Callback();
        FAIL() << "no button " << group << " / " << name;
    }
    // Two leaderboards, "Weekly" (id "lb-weekly") and "Clans" (id "lb-clans").
    static void TwoLeaderboards() {
        auto config = std::make_shared<LeaderboardConfig>();
        for (const auto& [name, id] : {std::pair{"Weekly", "lb-weekly"}, std::pair{"Clans", "lb-clans"}}) {
            LeaderBoardConfigEntry entry;
            entry.Name = name;
            entry.Id = id;
            config->Leaderboards.push_back(entry);
        }
        // This only stores the configuration. Its buttons appear when AddLogScreen runs
        // afterwards.
        App::LeaderboardConfig = config;
    }

    OnScreenDebug* debug = nullptr;
};

TEST_F(OnScreenDebugButtonsTest, AddLogScreenAddsEveryButtonInOrderWithOneGroupPerLeaderboard) {
    AddLogScreen();
    const std::vector<Row> head = {
        {"", "<color=\"red\">Report Bug</color>", true},
        {"Debug", "View Logs", false},
        {"Debug", "Include Error Stacks", false},
        {"Debug", "Force Exception", true},
        {"Debug", "Force Crash", true},
        {"Debug", "Test Local Notif (5m)", true},
        {"Debug", "Resync Game", true},
        {"Debug", "Reboot Game", true},
        {"Debug", "Go to Main Menu", true},
        {"Debug", "Disconnect And Spawn Reconnecting Modal", true},
        {"Debug", "Disconnect And Attempt Reconnect Directly", true},
        {"Energy", "Buy 60 Energy", true},
        {"Experience", "Grant 5 XP", true},
        {"Experience", "Grant 10 XP", true},
        {"Experience", "Grant 100 XP", true},
        {"Experience", "Grant 1000 XP", true},
    };
    const std::vector<Row> tail = {
        {"Locks", "Unlock Events", true},
        {"Locks", "Unlock Challenges", true},
        {"Locks", "Unlock Arena", true},
        {"Locks", "Unlock Account Recovery Options", true},
        {"", "Send Purchase Event", true},
        {"App Rater", "Show App Rating Popup", false},
    };
    std::vector<Row> expected = head;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Rows(), expected);  // without a leaderboard configuration

    TwoLeaderboards();
    AddLogScreen();
    // Starts again from head because expected already ends with the tail. The leaderboard rows
    // belong between the two: 16 head rows, 2 groups of 5 and 6 tail rows make 32.
    expected = head;
    for (const char* group : {"Leaderboard : Weekly", "Leaderboard : Clans"})
        for (const char* name : {"Get Top", "Get Nearby", "Get Rank", "Increment Score", "Delete"})
            expected.emplace_back(group, name, false);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Rows(), expected);
}

TEST_F(OnScreenDebugButtonsTest, LeaderboardButtonsSendTheirEntrysRequestsAndLogTheOutcome) {
    TwoLeaderboards();
    AddLogScreen();
    // Uses the second entry, so a callback bound to the first one would be caught sending
    // "lb-weekly". The order of these presses also fixes the indices 0 to 4 used with
    // server->sent, Reply and Fail below.
    for (const char* name : {"Get Top", "Get Nearby", "Get Rank", "Increment Score", "Delete"})
        Press("Leaderboard : Clans", name);

    ASSERT_EQ(server->Routes(), (std::vector<std::string>{
                                    "metagame.leaderboards.getTop", "metagame.leaderboards.getNearby",
                                    "metagame.leaderboards.getRank", "metagame.leaderboardsCheats.incrementScore",
                                    "metagame.leaderboardsCheats.deleteLeaderboard"}));
    const auto top = server->sent[0].As<protos::ProtoLeaderboardGetTopRequest>();
    EXPECT_EQ(std::make_pair(top.leaderboard_id(), top.page_size()), std::make_pair(std::string("lb-clans"), 10));
    const auto nearby = server->sent[1].As<protos::ProtoLeaderboardGetNearbyRequest>();
    EXPECT_EQ(std::make_pair(nearby.leaderboard_id(), nearby.page_size()), std::make_pair(std::string("lb-clans"), 10));
    EXPECT_EQ(server->sent[2].As<protos::ProtoLeaderboardGetRankRequest>().leaderboard_id(), "lb-clans");
    const auto increment = server->sent[3].As<protos::ProtoLeaderboardDebugIncScoreRequest>();
    EXPECT_EQ(std::make_pair(increment.leaderboard_id(), increment.increment_amount()),
              std::make_pair(std::string("lb-clans"), 5));
    EXPECT_EQ(server->sent[4].As<protos::ProtoLeaderboardDebugDeleteRequest>().leaderboard_id(), "lb-clans");

    // Capturing starts after the requests were sent, so the exact comparison below sees only what
    // the replies cause.
    LogCapture log;
    protos::ProtoLeaderboardGetRankResponse rank;
    rank.set_success(true);
    rank.set_rank(3);
    // Index 2 is the third request, Get Rank. Its response is logged with one-space indentation
    // and the proto's lower-case field names.
    server->Reply(2, rank);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Get Leaderboard Rank Response: {\n \"success\": true,\n \"rank\": 3\n}\n"});
    server->Fail(3, "not a cheater");
    EXPECT_TRUE(log.Contains("Leaderboard Inc Score Error: not a cheater"));
    // Deleting reports nothing of its own either way.
    const size_t before = log.Infos().size();
    // Index 4 is the delete request. The count is compared with its earlier value and not with
    // zero, because the rank response has already been logged.
    server->ReplyEmpty(4);
    EXPECT_EQ(log.Infos().size(), before);
}

TEST_F(OnScreenDebugButtonsTest, GrantsGoThroughTheWalletAndOneRewardRecord) {
    auto* players = Object::Create("Players")->AddComponent<PlayerManager>();
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_xp(7);
    AddLogScreen();

    // The test gives the server no reply, so 7 + 100 = 107 shows that the experience is added to
    // the local player without waiting for one.
    Press("Experience", "Grant 100 XP");
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.player.grantXp"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().int64_val(), 100);
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), 107);

    // Drops the experience request, so that the route list and sent[0] below belong to the energy
    // press alone.
    server->sent.clear();
    Press("Energy", "Buy 60 Energy");
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 60);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.wallet.earnCurrencies"});
    const auto entry = server->sent[0].As<protos::ProtoWalletEntry>();
    EXPECT_EQ(std::make_pair(entry.type(), entry.amount()), std::make_pair(protos::ENERGY_CURRENCY, int64_t{60}));
    // Looks for one pair among the event's fields, so other fields can be added or reordered
    // without breaking this test.
    const auto variation = Only("CurrencyVariation");
    EXPECT_NE(std::find(variation.begin(), variation.end(), std::make_pair(std::string("reason"), std::string("Debug Cheat"))),
              variation.end());
    (void)players;
}

TEST_F(OnScreenDebugButtonsTest, UnlocksStoreTheFlagsAndRefreshTheHomeButtons) {
    auto* home = Object::Create("Home")->AddComponent<MenuManager>();
    // The home menu's five buttons are assigned by hand, before the first unlock refreshes them.
    auto button = [](const char* name) { return Object::Create(name)->AddComponent<DKButton>(); };
    home->ChallengeButton = button("Challenge");
    home->ArenaButton = button("Arena");
    home->EventsButton = button("Events");
    home->TasksButton = button("Tasks");
    home->StoreButton = button("Store");
    App::Menu.MenuManager = home;
    // Only Mission is unlocked at the start, so any further flag found later comes from a press.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::Mission));
    AddLogScreen();

    Press("Locks", "Unlock Arena");
    EXPECT_TRUE(PlayerLocks::AreUnlocked(PlayerLocks::Locks::Arena));
    EXPECT_EQ(server->sent.size(), 1u);
    // The order is challenge, arena, events, tasks, store. After the arena press the tasks button
    // is usable as well, while challenge, events and store stay off.
    const std::vector<bool> interactable = {home->ChallengeButton->Interactable, home->ArenaButton->Interactable,
                                            home->EventsButton->Interactable, home->TasksButton->Interactable,
                                            home->StoreButton->Interactable};
    EXPECT_EQ(interactable, (std::vector<bool>{false, true, false, true, false}));

    Press("Locks", "Unlock Events");
    Press("Locks", "Unlock Challenges");
    EXPECT_TRUE(home->EventsButton->Interactable);
    EXPECT_TRUE(home->ChallengeButton->Interactable);
    // Mission and the three pressed unlocks make four flags, 2 + 128 + 512 + 1024 = 1666. A press
    // that replaced the flags instead of adding to them would leave fewer bits.
    EXPECT_EQ(PlayerLocks::UnlockedFeatures(), 2 | 128 | 512 | 1024);
}

TEST_F(OnScreenDebugButtonsTest, AccountRecoveryOptionsAreEnabledInALocalCopyOnly) {
    // Keeps a second pointer to the same message, so the test can still look at it after the
    // button has put another object into App::FeatureToggles. Only Android starts enabled; the
    // other four flags have the proto default, false.
    auto held = std::make_shared<protos::ProtoFeatureToggles>();
    held->mutable_account_recovery_feature_toggles()->set_android_enabled(true);
    App::FeatureToggles = held;
    AddLogScreen();

    Press("Locks", "Unlock Account Recovery Options");
    // Fetched after the press on purpose: a reference taken earlier would still point into the
    // held message.
    const auto& flags = App::FeatureToggles->account_recovery_feature_toggles();
    EXPECT_TRUE(flags.apple_id_enabled() && flags.android_enabled() && flags.ios_enabled() &&
                flags.google_play_games_enabled() && flags.facebook_enabled());
    EXPECT_FALSE(held->account_recovery_feature_toggles().ios_enabled());  // the received snapshot is untouched
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(OnScreenDebugButtonsTest, ConnectionAndSceneButtons) {
    auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
    AddLogScreen();

    Press("Debug", "Disconnect And Spawn Reconnecting Modal");
    EXPECT_EQ(server->disconnects, std::vector<bool>{false});
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnReconnectingModal"});

    int crashes = 0;
    // The handler only counts. The press still ends in a ForcedCrash exception, so both the single
    // call and the throw are checked.
    platform::crash::CrashReporter::Get().SetForcedCrashHandler([&] { ++crashes; });
    EXPECT_THROW(Press("Debug", "Force Crash"), platform::crash::ForcedCrash);
    EXPECT_EQ(crashes, 1);
    EXPECT_THROW(Press("Debug", "Force Exception"), std::runtime_error);

    Press("Debug", "Go to Main Menu");  // last: the load destroys the menu's object
    // One frame runs before the active scene is read. The debug pointer must not be used from here
    // on.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(OnScreenDebugButtonsTest, SendPurchaseEventPostsTheTestPurchase) {
    platform::backend::LocalHttpBackend backend;
    // The backend has to be running before BaseUrl() is put into the configuration, and the
    // configuration has to be set before the press. The event is then posted to this local server.
    ASSERT_NE(backend.Start(), 0);
    Orvane::Platform::DeploymentConfig config;
    config.Set("loggly.base_url", backend.BaseUrl());
    config.Set("loggly.customer_token", "token");
    Orvane::Platform::DeploymentConfig::SetForTests(config);
    AddLogScreen();

    Press("", "Send Purchase Event");
    // The request finishes asynchronously, so the requests are drained before they are counted.
    DrainWebRequests();
    ASSERT_EQ(backend.Requests().size(), 1u);
    // The expected body comes from Loggly::PurchaseForm itself. This checks the name and price the
    // button passes on, not the layout of the form.
    EXPECT_EQ(backend.Requests()[0].body, Loggly::PurchaseForm("TestPuchase", 0.79f).Data());
    Orvane::Platform::DeploymentConfig::ResetForTests();
}

// Account recovery reads the menu's text input, so it needs a live menu.
class AccountRecoveryCheatTest : public OnScreenDebugButtonsTest {
protected:
    void SetUp() override {
        OnScreenDebugButtonsTest::SetUp();
        // The menu object and the input template are assigned before the instance, because
        // NewInput builds its element from them once a menu is live.
        debug->Menu = Object::Create("Menu");
        auto* field = Object::CreateTemplate("Field");
        field->AddComponent<engine::Image>();
        debug->BaseInputField = field->AddComponent<engine::InputField>();
        // From here on additions create elements at once instead of only being queued.
        OnScreenDebug::instance = debug;
        app = CreateStandInApp(server);
        // The fixture and the app share this facade, so the tests can read the recoveries the menu
        // asked for.
        facade = std::make_shared<RecordingAccountRetrievalFacade>();
        app->AccountRetrievalFacade = facade;
    }
    // Adds the input field and writes into it as a user would. ComponentExists hands the element
    // back through its last argument, and the assertion leaves the helper before a null pointer
    // could be used.
    void Type(const std::string& text) {
        OnScreenDebug::NewInput("Account", OnScreenDebug::RecoveryIdInput);
        Object* input = nullptr;
        ASSERT_TRUE(debug->ComponentExists("Account", OnScreenDebug::RecoveryIdInput, input));
        input->GetComponent<engine::InputField>()->SetText(text);
    }

    App* app = nullptr;
    std::shared_ptr<RecordingAccountRetrievalFacade> facade;
};

TEST_F(AccountRecoveryCheatTest, TheTypedShortIdIsLookedUpAndItsAccountRecovered) {
    // Type has not been called yet, so there is no field to read. That counts as an empty id and
    // no request goes out.
    debug->RecoverAccountWithId();  // nobody typed an id
    EXPECT_TRUE(server->sent.empty());

    Type("QX7K2");
    debug->RecoverAccountWithId();
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.accountRecoveryCheats.getAccountIdByShortId"});
    EXPECT_EQ(server->sent[0].As<google::protobuf::StringValue>().value(), "QX7K2");
    protos::ProtoGetAccountIDByShortIDResponse reply;
    reply.set_accountid("6f0e-account");
    // The reply is what starts the recovery. Its account id becomes the Id of otherwise default
    // login data, passed on with the provider type Null.
    server->Reply(0, reply);

    ASSERT_EQ(facade->recoveries.size(), 1u);
    EXPECT_EQ(facade->recoveries[0].first, AccountProviderType::Null);
    PlayerLoginData expected;
    expected.Id = "6f0e-account";
    EXPECT_EQ(facade->recoveries[0].second, expected);
}

TEST_F(AccountRecoveryCheatTest, FailuresAndBlankAccountsRecoverNothing) {
    Type("QX7K2");
    LogCapture log;
    debug->RecoverAccountWithId();
    Orvane::Platform::Utilities::ErrorMetadata data;
    data["reason"] = std::string("unknown short id");
    // The logged line joins the error's message and its metadata, "not found" and {reason: unknown
    // short id}. The code "404" does not appear in it.
    server->Fail(0, Orvane::Platform::MakeException<Orvane::Platform::Metagame::MetagameServerError>(
                        "404", "not found", data));
    EXPECT_TRUE(log.Contains("Error on account recovery cheat: not found - {reason: unknown short id}"));

    // The field still holds the typed id, so this sends a second request, which index 1 answers. A
    // successful reply with an empty account id is reported as an error too, with empty metadata
    // shown as {}.
    debug->RecoverAccountWithId();
    server->Reply(1, protos::ProtoGetAccountIDByShortIDResponse());
    EXPECT_TRUE(facade->recoveries.empty());
    EXPECT_TRUE(log.Contains("Error on account recovery cheat: No account has that id - {}"));
}

}  // namespace
