// The result road of a won story mission over the real game-server connection: the game boots
// against the loopback game server and the local account backend, takes the server's start-up
// data (balances, experience, campaign records), loads the campaign's mission scene and plays it
// to the victory modal. The modal grants the mission rewards into the wallet and the player
// record and sends "metagame.campaign.completeMission", whose bytes at the server are those of
// the request built here from the played values, the granted rewards signed in it. A connection
// lost during the mission stores the resume save; after a kick the report is kept and reaches the
// server once the game has reconnected.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/EnvironmentData.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/ObjectiveMission.h"
#include "game/presentation/WinModal.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/core.pb.h"
#include "protobuf/gear_inventory.pb.h"
#include "tests/e2e/GameBoot.h"
#include "tests/e2e/GameMissionRoad.h"
#include "tests/e2e/GameRoadFixtures.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;

constexpr const char* kStartupRoute = "metagame.core.getStartupData";
constexpr const char* kReportRoute = "metagame.campaign.completeMission";
constexpr int kMaxFrames = 30 * 30;

// What the server holds for the player before the mission.
constexpr int64_t kGoldBefore = 500;
constexpr int64_t kGemsBefore = 20;
constexpr int64_t kXpBefore = 100;

class MissionReportRoad : public EngineFixture, protected GameMissionScene {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sdk_road::ResetState();
        ResetStatics();
        auto config = DeploymentConfig::Load(SourcePath("config/deploy.json"));
        ASSERT_TRUE(config.has_value());
        DeploymentConfig::SetForTests(*config);
        sdk_road::ServeAccounts(accounts);
        if (HasFatalFailure()) return;
        ServeStartupData();
        savedEnvironment = Core::Defines::CurrentEnvironmentData();
        Core::Defines::CurrentEnvironmentData().MetagameUrl = server.Host();
        Core::Defines::CurrentEnvironmentData().MetagamePort = server.Port();
        engine::Clock::SetLocaleSourceForTests([] { return std::string("en"); });
        CreateStandInApp(nullptr);
    }
    void TearDown() override {
        game_boot::ShutDown();
        ResetStatics();
        Core::Defines::CurrentEnvironmentData() = savedEnvironment;
        accounts.Stop();
        sdk_road::ResetState();
        engine::Clock::SetLocaleSourceForTests({});
        EngineFixture::TearDown();
    }

    // A start-up reply the game takes: the player's balances and experience; the campaign
    // records are the server's (none played yet).
    void ServeStartupData() {
        server.On<protos::ProtoCoreMetadata, protos::ProtoCoreResponse>(kStartupRoute, [](const protos::ProtoCoreMetadata&) {
            protos::ProtoCoreResponse reply;
            reply.mutable_player()->set_id("road-player");
            reply.mutable_player()->set_xp(kXpBefore);
            reply.mutable_proto_energy();
            auto* gold = reply.mutable_player_wallet()->add_entries();
            gold->set_type(protos::GOLD_CURRENCY);
            gold->set_amount(kGoldBefore);
            auto* gems = reply.mutable_player_wallet()->add_entries();
            gems->set_type(protos::GEM_CURRENCY);
            gems->set_amount(kGemsBefore);
            reply.mutable_player_campaigns();
            return reply;
        });
        server.On<protos::ProtoCampaignCompleteMissionRequest, protos::ProtoCampaignCompleteMissionResponse>(
            kReportRoute, [](const protos::ProtoCampaignCompleteMissionRequest&) { return protos::ProtoCampaignCompleteMissionResponse(); });
        // What else the game asks on the way: a first gear inventory and the saved unlocks.
        server.On<protos::ProtoInitializeGearInventoryRequest, protos::ProtoInitializeGearInventoryResponse>(
            "metagame.gear_inventory.initializeGearInventory",
            [](const protos::ProtoInitializeGearInventoryRequest&) { return protos::ProtoInitializeGearInventoryResponse(); });
        server.On<protos::ProtoGeneric, protos::ProtoGeneric>("metagame.playerUnlocks.setPlayerUnlocks",
                                                              [](const protos::ProtoGeneric&) {
                                                                  protos::ProtoGeneric saved;
                                                                  saved.set_bool_val(true);
                                                                  return saved;
                                                              });
    }

    // The boot's gateway holder step with the SDK's account backend on this machine, up to the
    // taken start-up reply.
    void BootAndTakeStartupData() {
        game_boot::UseLocalAccounts(accounts);
        Server().Initialize();
        ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
        App::SetGameState(App::GameState::Loading);
        ASSERT_TRUE(PumpUntil([] { return App::StartupFinished(); }));
    }

    // The story mission of the road ("report", the first of its heroes' campaign), one objective
    // of three walkers rewarding 250 gold, 5 gems and 40 experience, played by an armed leader;
    // the game boots, takes its start-up data and loads the mission scene as the campaign
    // screen's choice does, where that data is applied.
    void BootAndLoadTheMission() {
        mission = &RoadMission("report");
        roster = {RoadMember("Hero"), RoadMember("Sidekick")};
        engine::Object* players = engine::Object::Create("Players");
        players->AddComponent<PlayerManager>();
        engine::DontDestroyOnLoad(players);
        const auto campaigns = RoadCampaigns();
        HoldCampaigns(campaigns);
        BootAndTakeStartupData();
        if (HasFatalFailure()) return;
        ChooseMission(*campaigns, *mission);
        engine::SceneManager::RegisterBuilder("Game", [this](engine::Scene) { Build(*mission, 3); });
        App::LoadGameScene();
        engine::Engine::Tick(0.0f);
        ASSERT_TRUE(GameManager::InitComplete);
    }

    // The loaded mission asset; the library holding it outlives the scene, which the shut-down
    // still steps.
    GameMissionBase* mission = nullptr;
    platform::backend::LocalHttpBackend accounts;
    platform::quelmo::LoopbackGameServer server;
    Core::Environment::EnvironmentData savedEnvironment;
};

TEST_F(MissionReportRoad, AWonStoryMissionReachesTheServerAsTheBytesOfItsReportWithTheGrantsSigned) {
    BootAndLoadTheMission();
    if (HasFatalFailure()) return;
    EXPECT_EQ(::Wallet::Currency(protos::GOLD_CURRENCY), kGoldBefore);
    ASSERT_TRUE(CampaignManager::serverEnriched);

    ModalBase* modal = Play(kMaxFrames);
    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests(kReportRoute).empty(); }));

    // The report, from the played values: the heroes' first mission, its whole seconds, the
    // squad's kills, the victory, no stars in a regular mission, and each grant signed in the
    // order the reward rules made it.
    protos::ProtoCampaignCompleteMissionRequest expected;
    auto* id = expected.mutable_campaign_identifier();
    id->set_type(protos::Story);
    id->set_campaign(0);
    id->set_mission(0);
    expected.set_time_in_seconds(3);
    expected.set_number_of_kills(3);
    expected.set_victory(true);
    auto* signature = expected.mutable_signature();
    *signature->mutable_missionid() = *id;
    signature->add_currency_reward(protos::GOLD_CURRENCY);
    signature->add_currency_reward_qty(250);
    signature->add_currency_reward(protos::GEM_CURRENCY);
    signature->add_currency_reward_qty(5);
    signature->add_player_reward(1);
    signature->add_player_reward_qty(40);
    signature->set_star_count(0);
    expected.set_star_count(0);

    const auto sent = server.Requests(kReportRoute);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, expected.SerializeAsString());
    EXPECT_EQ(static_cast<int32_t>(mission->CurMissionTime), expected.time_in_seconds());
    EXPECT_EQ(squads->GetTotalPlayersKills(), expected.number_of_kills());

    // The grants stand locally: balances and experience after the win.
    EXPECT_EQ(::Wallet::Currency(protos::GOLD_CURRENCY), kGoldBefore + 250);
    EXPECT_EQ(::Wallet::Currency(protos::GEM_CURRENCY), kGemsBefore + 5);
    ASSERT_TRUE(SessionData::ServerPlayerData);
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), kXpBefore + 40);
    const auto& record = SessionData::CurrentMission->ServerCampaignMissionData;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->completed_at(), kFixedNow / 1000);
    EXPECT_EQ(record->best_time_in_seconds(), 3);
    // The grants themselves reported nothing of their own: the signature carries them.
    for (const auto& request : server.Requests()) {
        EXPECT_NE(request.route, "metagame.wallet.earnCurrencies");
        EXPECT_NE(request.route, "metagame.player.grantXp");
    }
}

// A connection lost in the mission stores the resume save, as a focus loss does, with the
// mission as it stood.
TEST_F(MissionReportRoad, ADroppedConnectionDuringTheMissionStoresTheResumeSave) {
    BootAndLoadTheMission();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < kMaxFrames && squads->GetTotalPlayersKills() < 1; ++frame) engine::Engine::Tick(kFrame);
    ASSERT_EQ(App::CurState(), App::GameState::Game);
    ASSERT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)));

    server.Drop("connection lost", "by the test");
    ASSERT_TRUE(PumpUntil([] { return !ServerWrapper::ServerReady; }));

    int32_t attempts = 0;
    ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(attempts, LoadSaveProgress::NumberOfResumeAttemps);
    bool valid = false;
    ObjectiveMission::MissionSnapshot stored;
    ASSERT_TRUE(ObjectiveMission::FromJson(LoadSaveProgress::GetMissionResumeData(valid), stored));
    EXPECT_TRUE(valid);
    EXPECT_EQ(stored.progress.iNumObjectivesCompleted, 0);
    EXPECT_EQ(stored.progress.objective.iNumEnemiesLeft, 2);
    EXPECT_GT(stored.fMissionTime, 0.0f);
    EXPECT_LE(stored.fMissionTime, mission->CurMissionTime);
}

// A kick in the mission saves it and ends the session: the won mission's report, refused while
// the gateway is down, is kept beside the resume save, the refusal reconnects, and the report
// reaches the server once, after the new login.
TEST_F(MissionReportRoad, AKickDuringTheMissionLosesNoReport) {
    BootAndLoadTheMission();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < kMaxFrames && squads->GetTotalPlayersKills() < 1; ++frame) engine::Engine::Tick(kFrame);
    ASSERT_EQ(App::CurState(), App::GameState::Game);
    server.Kick();
    ASSERT_TRUE(PumpUntil([] { return !ServerWrapper::ServerReady; }));
    int32_t attempts = 0;
    EXPECT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(server.Handshakes().size(), 1u);

    ModalBase* modal = Play(kMaxFrames);
    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_TRUE(engine::FileExists(MissionManager::KeptReportFileName()));
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests(kReportRoute).empty(); }));
    sdk_road::Settle(60);

    EXPECT_EQ(server.Handshakes().size(), 2u);
    const auto sent = server.Requests(kReportRoute);
    ASSERT_EQ(sent.size(), 1u);
    protos::ProtoCampaignCompleteMissionRequest report;
    ASSERT_TRUE(report.ParseFromString(sent[0].body));
    EXPECT_TRUE(report.victory());
    EXPECT_EQ(report.number_of_kills(), 3);
    // Answered: the kept copy is gone.
    EXPECT_FALSE(engine::FileExists(MissionManager::KeptReportFileName()));
}

}  // namespace
