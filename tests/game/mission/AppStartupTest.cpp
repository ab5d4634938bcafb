/*
 * Feeds start-up replies to the application through a fake server and checks what reaches the
 * session data, the locks, the menus, the analytics and the modals. Once start-up has finished, a
 * reply is applied as soon as it arrives; before that it is stored and applied at the next scene
 * load. A reply without a player or an energy record is refused, while missing tasks or a missing
 * store are only logged and the rest is applied. The results are mostly statics of App and
 * SessionData, which the tests can read straight after the fake server's answer without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/ChatContainer.h"
#include "game/ui/MenuManager.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/core.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

class AppStartup : public MetaFixture {
protected:
    // A snapshot the game can apply: a player, an energy record and a wallet.
    static protos::ProtoCoreResponse Snapshot() {
        protos::ProtoCoreResponse reply;
        reply.mutable_player()->set_id("player-7");
        // The time lies 30 seconds past a round base, which gives a server offset of 30 when the
        // clock is pinned to kFixedNow.
        reply.mutable_proto_energy()->set_server_time(1709294400 + 30);
        // Calling the mutable accessor is enough to make a protobuf sub-message present, even when
        // it stays empty. Presence is what the checks for tasks and store go by.
        reply.mutable_player_tasks();
        reply.mutable_store();
        return reply;
    }

    // Sends the request in place (as a reset without a menu load after the start-up does) and
    // answers it.
    void ApplyInPlace(const protos::ProtoCoreResponse& reply) {
        // Without this flag the reply would be taken as the first one and held until a scene load,
        // and the expectations that follow the call would see no data.
        App::startupFinished = true;
        App::ResetGame(false);
        server->Reply(server->Latest(), reply);
    }
};

TEST_F(AppStartup, AppliesTheSnapshotAndReportsThePlayerStatus) {
    engine::Clock::SetNowForTests(kFixedNow);
    auto reply = Snapshot();
    // Two more flags than the ten that are kept, alternating from true, so that both the cut and
    // the order show in the result.
    for (int i = 0; i < 12; ++i) reply.mutable_player()->add_dailies_claimed(i % 2 == 0);
    reply.mutable_player()->add_weeklies_claimed(true);
    reply.set_player_unlocks(64);
    auto* gold = reply.mutable_player_wallet()->add_entries();
    gold->set_type(protos::GOLD_CURRENCY);
    gold->set_amount(250);

    ApplyInPlace(reply);

    EXPECT_TRUE(App::StartupDataReady());
    EXPECT_EQ(App::ServerOffset(), 30);
    EXPECT_EQ(SessionData::MetagamePlayerId, "player-7");
    EXPECT_EQ(PlayerLocks::UnlockedFeatures(), 64);
    // Twelve flags came in and ten remain: those at indexes 10 and 11 are dropped.
    EXPECT_EQ(SessionData::DailyChaseTasksClaimed,
              (std::vector<bool>{true, false, true, false, true, false, true, false, true, false}));
    // Short input is filled up instead: the single true that was sent is followed by nine values
    // of false.
    EXPECT_EQ(SessionData::WeeklyChaseTasksClaimed,
              (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    // The reply carries no toggles, so what is found here are defaults, and code that reads them
    // after start-up does not meet a null pointer.
    ASSERT_NE(App::FeatureToggles, nullptr);
    EXPECT_TRUE(App::FeatureToggles->has_account_recovery_feature_toggles());
    EXPECT_NE(App::StoreResponse, nullptr);

    const auto status = Only("PlayerStatus");
    // Returns a marker for a missing key, so that a failure tells a key that was never sent from
    // one sent with an empty value.
    auto value = [&](const std::string& key) {
        for (const auto& [k, v] : status)
            if (k == key) return v;
        return std::string("<absent>");
    };
    // Neither energy nor gems were given an amount, yet both are reported, with "0", rather than
    // left out.
    EXPECT_EQ(value("currencyEnergyCurrencybalance"), "0");
    EXPECT_EQ(value("currencyGemCurrencybalance"), "0");
    EXPECT_EQ(value("currencyGoldCurrencybalance"), "250");
    EXPECT_EQ(value("availablePatrolRewards"), "0");
    const auto keys = Keys(status);
    const auto energy = std::find(keys.begin(), keys.end(), "currencyEnergyCurrencybalance");
    // Guards the iterator arithmetic below, which must not start from the end of the list.
    ASSERT_NE(energy, keys.end());
    // The order of the keys is part of the contract: energy, gems, gold, then the patrol rewards.
    EXPECT_EQ(*(energy + 1), "currencyGemCurrencybalance");
    EXPECT_EQ(*(energy + 2), "currencyGoldCurrencybalance");
    EXPECT_EQ(*(energy + 3), "availablePatrolRewards");
}

TEST_F(AppStartup, MissingTasksAndStoreAreLoggedAndTheRestApplied) {
    auto reply = Snapshot();
    reply.clear_player_tasks();
    reply.clear_store();
    LogCapture log;
    ApplyInPlace(reply);
    const auto errors = log.Errors();
    // Searches for the message instead of comparing the whole list, so further errors in the log
    // do not matter to this test.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "PlayerTasks came back Null"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Store was received as null"), errors.end());
    EXPECT_TRUE(App::StartupDataReady());
    EXPECT_EQ(SessionData::MetagamePlayerId, "player-7");
}

TEST_F(AppStartup, TheSyncClearsTheChatLineAndTimesTheStoreReset) {
    App::chatBoxValue = "old line";
    auto* chat = engine::Object::Create("Chat")->AddComponent<ChatContainer>();
    auto* button = engine::Object::Create("ChatButton");
    chat->ChatButton = button;
    if (!App::Instance) CreateDormantApp();  // the manager registers only with the application
    auto* menu = engine::Object::Create("Menu")->AddComponent<MenuManager>();
    menu->StoreMenu = engine::Object::Create("Store")->AddComponent<StoreMenu>();
    auto reply = Snapshot();
    // A single section with a reset time is enough; its value is expected unchanged in the store
    // menu, which the menu manager must already reference when the reply arrives.
    reply.mutable_store()->mutable_storedata()->add_sections()->set_reset_time(1709300000);

    ApplyInPlace(reply);

    EXPECT_TRUE(App::chatBoxValue.empty());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(menu->StoreMenu->StoreResetTimeUnix, 1709300000);
}

TEST_F(AppStartup, APendingDailyRewardIsKeptUntilClaimed) {
    auto pending = Snapshot();
    // A reward set to true means one is waiting to be claimed, so the record is stored and both
    // claimed flags stay false.
    pending.mutable_daily_login()->set_reward(true);
    pending.mutable_daily_login()->set_days(3);
    ApplyInPlace(pending);
    ASSERT_NE(SessionData::DailyLoginData, nullptr);
    EXPECT_FALSE(SessionData::Flag("ClaimedDailyReward"));
    EXPECT_FALSE(SessionData::Flag("ClaimedTotalDayReward"));

    auto claimed = Snapshot();
    // Here the reward keeps its protobuf default of false, which is read as already claimed.
    claimed.mutable_daily_login()->set_days(4);
    ApplyInPlace(claimed);
    // The claimed reply only raises the flags. The stored record is still the pending one, with
    // its reward and day 3, not the 4 that has just arrived.
    EXPECT_TRUE(SessionData::DailyLoginData->reward());
    EXPECT_EQ(SessionData::DailyLoginData->days(), 3);
    EXPECT_TRUE(SessionData::Flag("ClaimedDailyReward"));
    EXPECT_TRUE(SessionData::Flag("ClaimedTotalDayReward"));

    // Without a daily-login record the stored one stays as it is.
    ApplyInPlace(Snapshot());
    EXPECT_EQ(SessionData::DailyLoginData->days(), 3);
}

TEST_F(AppStartup, FailedOrUnusableRepliesClearTheCallOut) {
    struct Case {
        const char* name;
        std::function<void(FakeMetagameConnection&)> answer;
        std::string error;
    };
    // Two copies of a good snapshot, each short of one required record, so that the refusal can be
    // put down to that record alone.
    auto noPlayer = Snapshot();
    noPlayer.clear_player();
    auto noEnergy = Snapshot();
    noEnergy.clear_proto_energy();
    const std::vector<Case> cases = {
        {"failure", [](FakeMetagameConnection& s) { s.Fail(s.Latest(), "timed out"); }, "Error: timed out"},
        {"no player", [&](FakeMetagameConnection& s) { s.Reply(s.Latest(), noPlayer); },
         "Error: the start-up reply has no player or energy record"},
        {"no energy", [&](FakeMetagameConnection& s) { s.Reply(s.Latest(), noEnergy); },
         "Error: the start-up reply has no player or energy record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass sends a new request, which raises callOut again after the previous failure has
        // cleared it.
        App::ResetGame(false);
        ASSERT_TRUE(App::callOut);
        // Opened after the request, so that the message looked for belongs to this case's answer
        // and not to an earlier pass that logs the same text.
        LogCapture log;
        c.answer(*server);
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_FALSE(App::callOut);
        EXPECT_FALSE(App::StartupDataReady());
        EXPECT_FALSE(App::IsInitialized);
    }
}

TEST_F(AppStartup, AReplyOutsideTheMainMenuIsAppliedAtTheNextSceneLoad) {
    // Registers the scene names so that MainMenu can be loaded by name further down.
    engine::SceneManager::SetBuildScenes({"Boot", "MainMenu", "Intro"});
    auto* modalsObject = engine::Object::Create("Modals");
    // The modal manager has to survive the scene change, since it is asked afterwards which modals
    // it spawned.
    engine::DontDestroyOnLoad(modalsObject);
    auto* modals = modalsObject->AddComponent<ModalManager>();
    auto reply = Snapshot();
    reply.set_client_need_update(true);
    App::GetStartupData(false);
    server->Reply(server->Latest(), reply);

    EXPECT_TRUE(App::startupFinished);
    EXPECT_NE(App::coreResponse, nullptr);
    // The call stays marked as out while the reply is held, and is cleared only when the reply is
    // applied.
    EXPECT_TRUE(App::callOut);
    EXPECT_FALSE(App::StartupDataReady());

    engine::SceneManager::LoadScene("MainMenu");
    // LoadScene only queues the load. This call carries it out, and the held reply is applied as
    // part of it.
    engine::SceneManager::ProcessPendingLoads();
    EXPECT_FALSE(App::callOut);
    EXPECT_TRUE(App::StartupDataReady());
    // The update notice is held back with the rest of the reply, so it appears once, after the
    // load.
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnMustUpgradeModal"});
}

TEST_F(AppStartup, InitializedSubscribersRunOnceAndReplaceTheirOwnSubscription) {
    int first = 0, second = 0, other = 0;
    // Only the addresses of these two variables matter: they identify the subscribers, and their
    // equal values play no part.
    const int key = 0, otherKey = 0;
    App::OnInitialized(&key, [&] { ++first; });
    App::OnInitialized(&key, [&] { ++second; });
    App::OnInitialized(&otherKey, [&] { ++other; });
    // Setting the flag by hand runs no stored callback, which is why second is still 0 at the end.
    App::IsInitialized = true;
    // With the flag already set, the callback runs at once. The count ends at 1 and not 2 because
    // the one stored earlier under the same key does not run as well.
    App::OnInitialized(&otherKey, [&] { ++other; });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
