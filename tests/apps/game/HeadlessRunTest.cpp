// The headless game's whole play against its local servers, seeded from the shipped seed, when
// the account backend fails its first logins: the boot scene's reconnecting modal retries until
// the backend answers, and the play goes on to the main menu and the won mission by itself; a
// backend that never recovers stops the play within its login limit, naming what it answered.
#include "apps/game/HeadlessRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "apps/game/DevServers.h"
#include "apps/game/StoryContent.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/EnvironmentData.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "platform/ads/AdsSdk.h"
#include "protobuf/campaign.pb.h"
#include "tests/e2e/HeadlessRoad.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;

// Counts the boot's and the reconnecting modal's failed connection attempts.
class HeadlessRunTest : public HeadlessRoadTest {
protected:
    void SetUp() override {
        HeadlessRoadTest::SetUp();
        sink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.text.starts_with("Bootstrap::ConnectionFailed")) ++failedConnections;
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        HeadlessRoadTest::TearDown();
    }

    int sink = 0;
    int failedConnections = 0;
};

TEST_F(HeadlessRunTest, LoginsThatFailTwiceAreRetriedAndThePlayGoesOnToTheWonMission) {
    servers.FailLogins(503, 2);
    Boot();
    if (HasFatalFailure()) return;
    HeadlessRun run(servers, HeadlessRun::Limits{});
    EXPECT_EQ(run.Play(), 0) << run.Failure();
    EXPECT_EQ(run.Failure(), "");
    const std::vector<int32_t> answers = servers.LoginAnswers();
    ASSERT_GE(answers.size(), 3u);
    EXPECT_EQ(answers[0], 503);
    EXPECT_EQ(answers[1], 503);
    EXPECT_EQ(answers[2], 200);
    // The failed logins ended the boot's connection attempt; the reconnecting modal made the next.
    EXPECT_GE(failedConnections, 1);
    EXPECT_EQ(servers.GameServer().Requests("metagame.campaign.completeMission").size(), 1u);
    // The squad select pays the entry locally; the server learns of it from the mission's start.
    EXPECT_TRUE(servers.GameServer().Requests("metagame.wallet.spendCurrencies").empty());
    EXPECT_EQ(servers.GameServer().Requests("metagame.campaign.startMission").size(), 1u);
}

// A challenge campaign's mission is chosen on its own mission list, and its attempt is paid in the
// campaign's currency, not in energy; the report names the challenge campaign.
TEST_F(HeadlessRunTest, AChallengeMissionIsPlayedFromItsCampaignsListAndReportedAsAChallenge) {
    Boot();
    if (HasFatalFailure()) return;
    std::optional<StoryContent::Playable> chosen;
    for (const auto& mission : content.PlayableMissions())
        if (mission.Name == "night_watch") chosen = mission;
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->Challenge);
    EXPECT_EQ(chosen->Title, "Night Watch (Night Shift)");
    HeadlessRun run(servers, HeadlessRun::Limits{});
    run.ChooseMission(chosen->CampIndex, chosen->MissionKey, chosen->Challenge);
    EXPECT_EQ(run.Play(), 0) << run.Failure();
    const auto reports = servers.GameServer().Requests("metagame.campaign.completeMission");
    ASSERT_EQ(reports.size(), 1u);
    protos::ProtoCampaignCompleteMissionRequest sent;
    ASSERT_TRUE(sent.ParseFromString(reports.front().body));
    EXPECT_EQ(sent.campaign_identifier().type(), protos::Challenge);
    EXPECT_TRUE(sent.victory());
}

// A server that never recovers, and the reason the play stops with.
struct LastingFault {
    const char* name;
    std::function<void(DevServers&, DevServers::Seed&)> inject;
    const char* reason;
};

class HeadlessRunLastingFault : public HeadlessRunTest, public ::testing::WithParamInterface<LastingFault> {};

TEST_P(HeadlessRunLastingFault, StopsThePlayWithinTheLoginLimitNamingWhatTheServersAnswered) {
    GetParam().inject(servers, *seed);
    Boot();
    if (HasFatalFailure()) return;
    HeadlessRun::Limits limits;
    HeadlessRun run(servers, limits);
    EXPECT_EQ(run.Play(), 1);
    EXPECT_EQ(run.Failure(), GetParam().reason);
    // The boot's attempt and the modal's retries, 15 s apart, within the login limit.
    EXPECT_GE(failedConnections, 3);
    EXPECT_LE(failedConnections, static_cast<int>(limits.maxLoginSeconds / 15.0f) + 2);
    EXPECT_LT(engine::Time::frameCount, limits.maxFrames);
    EXPECT_FALSE(ServerWrapper::ServerReady);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessRunLastingFault,
    ::testing::Values(
        LastingFault{"AccountBackendFails", [](DevServers& s, DevServers::Seed&) { s.FailLogins(500, 1000); },
                     "the account backend answered 500 to every login"},
        LastingFault{"AccountBackendFailsTwoWays",
                     [](DevServers& s, DevServers::Seed& seed) {
                         seed.createStatus = seed.authenticateStatus = 500;
                         s.FailLogins(502, 2);
                     },
                     "the account backend answered 502 or 500 to every login"},
        LastingFault{"GameServerRefuses",
                     [](DevServers& s, DevServers::Seed&) {
                         s.GameServer().RejectConnects(QC_EV_CONNECT_FAILED, "connection refused", "by the test");
                     },
                     "the account backend took the login, but the game-server connection never came up"}),
    [](const ::testing::TestParamInfo<LastingFault>& info) { return std::string(info.param.name); });

}  // namespace
