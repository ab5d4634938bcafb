// The road from the main menu to a won mission and back, as `make run` plays it: the same seed,
// content and taps. The player taps the campaign button, the tile, the battle button, the ready
// button, the autoplay button and the victory modal's menu button; the menus spend and start,
// the server hears of the start and the result once each, and the main menu comes back with the
// balances the replies and the grants give. Then what `make run` does not inject: an inbox push
// and a dropped connection while the menu shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "apps/game/HeadlessRun.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Time.h"
#include "game/mission/InboxMessageData.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/InboxManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/UIProgressBar.h"
#include "engine/ui/Text.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoNative.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/core.pb.h"
#include "protobuf/inbox.pb.h"
#include "tests/e2e/HeadlessRoad.h"
#include "tests/support/PumpUntil.h"

namespace {

constexpr const char* kStartup = "metagame.core.getStartupData";
constexpr const char* kComplete = "metagame.campaign.completeMission";

// The seed's player: 30 energy, 500 gold, 20 gems and 300 xp; the first story mission costs 5.
constexpr int64_t kSeedEnergy = 30;
constexpr int64_t kSeedGold = 500;
constexpr int64_t kSeedGems = 20;
constexpr int64_t kSeedXp = 300;
constexpr int64_t kEnergyCost = 5;

class MenuMissionRoadTest : public HeadlessRoadTest {
protected:
    // Boots and plays the road to its end in the main menu; the printed lines are kept.
    void PlayTheRoad() {
        Boot();
        if (HasFatalFailure()) return;
        HeadlessRun run(servers, HeadlessRun::Limits{});
        ::testing::internal::CaptureStdout();
        const int result = run.Play();
        printed = ::testing::internal::GetCapturedStdout();
        playedSeconds = run.PlayedSeconds();
        playedKills = run.PlayedKills();
        ASSERT_EQ(result, 0) << run.Failure() << "\n" << printed;
    }

    size_t Sent(const char* route) const { return servers.GameServer().Requests(route).size(); }

    // The one report the server received.
    protos::ProtoCampaignCompleteMissionRequest Report() const {
        protos::ProtoCampaignCompleteMissionRequest sent;
        const auto reports = servers.GameServer().Requests(kComplete);
        EXPECT_EQ(reports.size(), 1u);
        if (!reports.empty()) {
            EXPECT_TRUE(sent.ParseFromString(reports.front().body));
        }
        return sent;
    }

    // The played mission: the first of the first story campaign other than the tutorial.
    static const CampMissionData* FirstStoryMission() {
        if (!CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return nullptr;
        for (const auto& entry : CampaignManager::Instance->CampaignsSO->StoryCampaignData)
            if (entry && entry->CampaignType != AllCampData::StoryCampaign::Tutorial && entry->Campaign &&
                !entry->Campaign->Missions.empty())
                return entry->Campaign->Missions.front().get();
        return nullptr;
    }

    std::string printed;
    int32_t playedSeconds = 0;
    int32_t playedKills = 0;
};

TEST_F(MenuMissionRoadTest, TheTappedRoadStartsTheMissionWinsItAndReturnsToTheMenu) {
    PlayTheRoad();
    if (HasFatalFailure()) return;
    // The victory's menu button loads the main menu directly.
    EXPECT_EQ(printed.find("state: TermsOfService\nstate: Splash\nstate: Loading\nstate: MainMenu\nstate: Loading\n"
                           "state: Game\nmission: won\nstate: MainMenu\nsummary: mission \"First Contact\" (Outbreak) "
                           "won in "),
              0u)
        << printed;
    EXPECT_NE(printed.find("rewards: 150 gold, 40 xp, balances: 25 energy, 650 gold, 20 gems\n"), std::string::npos)
        << printed;

    // The start and the result reached the server once each; the entry cost was paid locally.
    EXPECT_EQ(Sent(kStartup), 1u);
    EXPECT_EQ(Sent("metagame.campaign.startMission"), 1u);
    EXPECT_EQ(Sent("metagame.wallet.spendCurrencies"), 0u);
    EXPECT_GE(Sent("metagame.inbox.refreshMessages"), 1u);
    // The home rank is asked for each time the menu comes home: at start-up and after the return.
    EXPECT_EQ(Sent("metagame.leaderboards.getRank"), 2u);
    EXPECT_TRUE(servers.UnservedRoutes().empty());

    // The report's bytes, from the played values: the first story campaign's first mission, its
    // whole seconds, the squad's kills, the victory and each grant signed.
    const CampMissionData* mission = FirstStoryMission();
    ASSERT_TRUE(mission);
    protos::ProtoCampaignCompleteMissionRequest expected;
    auto* id = expected.mutable_campaign_identifier();
    id->set_type(protos::Story);
    id->set_campaign(SessionData::CampaignData ? SessionData::CampaignData->CampIndex() : -1);
    id->set_mission(0);
    expected.set_time_in_seconds(playedSeconds);
    expected.set_number_of_kills(playedKills);
    expected.set_victory(true);
    auto* signature = expected.mutable_signature();
    *signature->mutable_missionid() = *id;
    signature->add_currency_reward(protos::GOLD_CURRENCY);
    signature->add_currency_reward_qty(150);
    signature->add_player_reward(protos::EXPERIENCE);
    signature->add_player_reward_qty(40);
    signature->set_star_count(0);
    expected.set_star_count(0);
    const auto reports = servers.GameServer().Requests(kComplete);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().body, expected.SerializeAsString());
    EXPECT_GT(playedKills, 0);

    // The balances: the snapshot's, less the entry, plus the grants the report signed.
    const auto sent = Report();
    EXPECT_TRUE(sent.victory());
    int64_t gold = 0;
    for (int i = 0; i < sent.signature().currency_reward_size(); ++i)
        if (sent.signature().currency_reward(i) == protos::GOLD_CURRENCY) gold += sent.signature().currency_reward_qty(i);
    int64_t xp = 0;
    for (int i = 0; i < sent.signature().player_reward_size(); ++i)
        if (sent.signature().player_reward(i) == protos::EXPERIENCE) xp += sent.signature().player_reward_qty(i);
    EXPECT_EQ(gold, 150);
    EXPECT_EQ(xp, 40);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), kSeedEnergy - kEnergyCost);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), kSeedGold + gold);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), kSeedGems);
    ASSERT_TRUE(SessionData::ServerPlayerData);
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), kSeedXp + xp);

    // The mission's record: one attempt more, completed, with the played time as its best.
    ASSERT_TRUE(mission->ServerCampaignMissionData);
    EXPECT_EQ(mission->ServerCampaignMissionData->attempts(), 1);
    EXPECT_NE(mission->ServerCampaignMissionData->completed_at(), 0);
    EXPECT_EQ(mission->ServerCampaignMissionData->best_time_in_seconds(), sent.time_in_seconds());

    // The home screen shows the player record after the grant: level 3, its bar 90 of the 200
    // from 250 to 450 experience.
    ASSERT_TRUE(MenuManager::Instance && MenuManager::Instance->PlayerLevelText && MenuManager::Instance->PlayerXPProgressBar);
    EXPECT_EQ(MenuManager::Instance->PlayerLevelText->text, "3");
    EXPECT_FLOAT_EQ(MenuManager::Instance->PlayerXPProgressBar->CurrentAmount(), static_cast<float>(kSeedXp + xp - 250));
    EXPECT_FLOAT_EQ(MenuManager::Instance->PlayerXPProgressBar->GoalAmount(), 200.0f);

    // The menu: one registered manager, the campaign screen and the mission list on its stack,
    // the next mission highlighted; back twice returns home.
    EXPECT_EQ(App::CurState(), App::GameState::MainMenu);
    MenuManager* menu = MenuManager::Instance.Get();
    ASSERT_TRUE(menu);
    EXPECT_EQ(App::Menu.MenuManager.Get(), menu);
    // The home rank block shows the seed server's rank.
    ASSERT_TRUE(menu->LeaderboardMenu && menu->LeaderboardMenu->MenuRankText);
    EXPECT_EQ(menu->LeaderboardMenu->MenuRankText->text, "42");
    ASSERT_EQ(menu->OpenMenuCount(), 2u);
    EXPECT_EQ(menu->TopMenu(), menu->MissionMenu.Get());
    ASSERT_TRUE(MissionMenu::Instance);
    EXPECT_EQ(MissionMenu::Instance->iSnapToIdx, 1);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    menu->CloseMenu();
    EXPECT_EQ(menu->TopMenu(), menu->CampaignMenu.Get());
    menu->CloseMenu();
    EXPECT_EQ(menu->OpenMenuCount(), 0u);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
}

// The splash lasts at least 1.5 s of game time, and ends only once the first start-up reply is in.
TEST_F(MenuMissionRoadTest, TheSplashLastsItsMinimumTime) {
    Boot();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([] { return App::CurState() == App::GameState::Splash; }));
    const int32_t splashFrom = engine::Time::frameCount;
    ASSERT_TRUE(PumpUntil([] { return App::CurState() != App::GameState::Splash; }));
    // 1.5 s at 60 frames a second.
    EXPECT_GE(engine::Time::frameCount - splashFrom, 90);
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    EXPECT_EQ(Sent(kStartup), 1u);
}

TEST_F(MenuMissionRoadTest, TheSplashWaitsForTheFirstStartupReplyAndThenTheRoadGoesOn) {
    Boot();
    if (HasFatalFailure()) return;
    servers.GameServer().Hold(kStartup);
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    // Logged in, the request out, and 3 s later still no reply: the splash stays.
    HeadlessRun::Settle(3 * 60);
    EXPECT_EQ(App::CurState(), App::GameState::Splash);
    EXPECT_FALSE(App::StartupFinished());
    servers.GameServer().DeliverNow();
    ASSERT_TRUE(PumpUntil([] { return App::CurState() != App::GameState::Splash; }));
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    HeadlessRun run(servers, HeadlessRun::Limits{});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run.Play(), 0) << run.Failure();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Sent(kStartup), 1u);
    EXPECT_EQ(App::CurState(), App::GameState::MainMenu);
}

// The menu's prompt chain opens the prompt that applies, once: a daily-login reward waiting in the
// start-up data opens its modal in the first menu, and not again after the mission's return.
TEST_F(MenuMissionRoadTest, ThePromptChainOpensTheWaitingDailyLoginOnceOnTheRoad) {
    auto& startup = seed->routes.at(kStartup);
    protos::ProtoCoreResponse reply;
    ASSERT_TRUE(reply.ParseFromString(startup.binary));
    reply.mutable_daily_login()->set_days(2);
    reply.mutable_daily_login()->set_reward(true);
    startup.binary = reply.SerializeAsString();
    Boot();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([] { return App::CurState() == App::GameState::MainMenu; }));
    ASSERT_TRUE(ModalManager::Instance);
    auto dailyLogins = [] {
        const auto& spawned = ModalManager::Instance->Spawned();
        return std::count(spawned.begin(), spawned.end(), "SpawnDailyLoginModal 2");
    };
    EXPECT_EQ(dailyLogins(), 1);
    EXPECT_TRUE(SessionData::Flag("ShownDailyReward"));
    HeadlessRun run(servers, HeadlessRun::Limits{});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run.Play(), 0) << run.Failure();
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ModalManager::Instance);
    EXPECT_EQ(dailyLogins(), 0);
}

// The report's reply is not read: another reply, or a failed call, changes nothing and resets
// nothing (the play fails on a reset).
struct ReportAnswer {
    const char* name;
    std::function<void(platform::quelmo::LoopbackGameServer&)> serve;
};

class MenuMissionRoadReportAnswer : public MenuMissionRoadTest,
                                    public ::testing::WithParamInterface<ReportAnswer> {};

TEST_P(MenuMissionRoadReportAnswer, LeavesTheLocalGrantsStanding) {
    GetParam().serve(servers.GameServer());
    PlayTheRoad();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Sent(kStartup), 1u);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), kSeedEnergy - kEnergyCost);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), kSeedGold + 150);
    ASSERT_TRUE(SessionData::ServerPlayerData);
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), kSeedXp + 40);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuMissionRoadReportAnswer,
    ::testing::Values(ReportAnswer{"OtherValues",
                                   [](platform::quelmo::LoopbackGameServer& server) {
                                       server.On<protos::ProtoCampaignCompleteMissionRequest,
                                                 protos::ProtoCampaignCompleteMissionResponse>(
                                           kComplete, [](const protos::ProtoCampaignCompleteMissionRequest&) {
                                               protos::ProtoCampaignCompleteMissionResponse reply;
                                               reply.set_new_best_time(false);
                                               return reply;
                                           });
                                   }},
                      ReportAnswer{"FailedCall",
                                   [](platform::quelmo::LoopbackGameServer& server) {
                                       server.Fail(kComplete, "500", "the test refuses the report");
                                   }}),
    [](const ::testing::TestParamInfo<ReportAnswer>& info) { return std::string(info.param.name); });

// A push is merged at once; the dot follows at the menu's next inbox refresh, a minute later.
TEST_F(MenuMissionRoadTest, AnInboxPushWhileTheMenuShowsIsMergedAndTheNextRefreshLightsTheInboxDot) {
    PlayTheRoad();
    if (HasFatalFailure()) return;
    MenuManager* menu = MenuManager::Instance.Get();
    ASSERT_TRUE(menu && menu->InboxButtonRedBadge);
    EXPECT_FALSE(menu->InboxButtonRedBadge->GetRedBadged());
    protos::ProtoNewInboxMessageNotification push;
    push.mutable_message()->set_message_id("pushed-1");
    push.mutable_message()->set_message_key("welcome");
    servers.GameServer().Push(InboxManager::PushRoute, push);
    ASSERT_TRUE(App::Menu.InboxManager);
    const InboxManager& inbox = *App::Menu.InboxManager;
    ASSERT_TRUE(PumpUntil([&] { return !inbox.Messages.empty(); }));
    ASSERT_EQ(inbox.Messages.size(), 1u);
    ASSERT_TRUE(inbox.Messages.front().ProtoInboxMessage);
    EXPECT_EQ(inbox.Messages.front().ProtoInboxMessage->message_id(), "pushed-1");
    ASSERT_TRUE(inbox.Messages.front().InboxMessageConfigData);
    EXPECT_EQ(inbox.Messages.front().InboxMessageConfigData->Header, "Welcome, survivor!");
    EXPECT_FALSE(menu->InboxButtonRedBadge->GetRedBadged());
    const size_t refreshes = Sent("metagame.inbox.refreshMessages");
    engine::Clock::SetNowForTests(kFixedNow + 61 * 1000);
    ASSERT_TRUE(PumpUntil([&] { return menu->InboxButtonRedBadge->GetRedBadged(); }));
    EXPECT_EQ(Sent("metagame.inbox.refreshMessages"), refreshes + 1);
    EXPECT_EQ(inbox.Messages.size(), 1u);
}

TEST_F(MenuMissionRoadTest, ADroppedConnectionInTheMenuReconnectsAndReloadsTheMenuFromTheServer) {
    PlayTheRoad();
    if (HasFatalFailure()) return;
    // The game's own reconnect fails, so the drop leaves the game without a connection.
    servers.GameServer().RejectConnects(QC_EV_CONNECT_FAILED, "connection refused", "by the test");
    servers.GameServer().Drop("connection lost", "by the test");
    ASSERT_TRUE(PumpUntil([] { return static_cast<bool>(ReconnectingModal::Instance); }));
    servers.GameServer().AcceptConnects();
    // The modal's retry rebuilds the connection, resets the game and reloads the menu.
    ASSERT_TRUE(PumpUntil([&] {
        return !ReconnectingModal::Instance && Sent(kStartup) == 2 && App::CurState() == App::GameState::MainMenu &&
               App::IsInitialized;
    }));
    EXPECT_EQ(Sent(kStartup), 2u);
    // The balances are the server's snapshot again.
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), kSeedEnergy);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), kSeedGold);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), kSeedGems);
    EXPECT_TRUE(MenuManager::Instance);
}

}  // namespace
