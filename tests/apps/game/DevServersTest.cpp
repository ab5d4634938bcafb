// The headless game's local servers: the shipped seed is usable as it stands (a returning player
// past the tutorial, every reply a valid message), a broken seed folder is refused with a message
// that names the file, and the account backend answers a new account with the id it was asked for.
#include "apps/game/DevServers.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/io/File.h"
#include "game/meta/PlayerLocks.h"
#include "protobuf/core.pb.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using Locks = PlayerLocks::Locks;

std::string Shipped() { return SourcePath("content/devserver"); }

TEST(DevServers, TheShippedSeedIsAReturningPlayerPastTheTutorial) {
    std::string error;
    const auto seed = DevServers::Load(Shipped(), error);
    ASSERT_TRUE(seed) << error;
    // EXPECT and not ASSERT, so one run reports every missing route.
    for (const char* route : {"metagame.core.getStartupData", "metagame.campaign.startMission",
                              "metagame.campaign.completeMission", "metagame.playerUnlocks.setPlayerUnlocks"})
        EXPECT_TRUE(seed->routes.contains(route)) << route;

    protos::ProtoCoreResponse startup;
    ASSERT_TRUE(startup.ParseFromString(seed->routes.at("metagame.core.getStartupData").binary));
    // What the application needs of a start-up reply, and what sends it to the main menu.
    EXPECT_TRUE(startup.has_player());
    EXPECT_TRUE(startup.has_proto_energy());
    // The unlocks are bit flags in one integer, so each lock is tested by masking: with unlocks 5,
    // a lock of 4 gives 4 and passes, while a lock of 2 gives 0 and fails. Further bits set in the
    // seed do not matter.
    for (const Locks lock : {Locks::TutorialCompleted, Locks::FirstMissionFinished, Locks::Mission})
        EXPECT_NE(startup.player_unlocks() & static_cast<int32_t>(lock), 0) << static_cast<int32_t>(lock);
    EXPECT_GE(startup.player_characters_size(), 1);
    // The inbox refresh the menu sends answers as a success.
    EXPECT_TRUE(seed->routes.contains("metagame.inbox.refreshMessages"));
}

// A player who has reached a later story mission has a won record of each mission before it, and
// keeps the records the seed had; reaching it again adds none.
TEST(DevServers, ReachingAStoryMissionWinsTheMissionsBeforeIt) {
    std::string error;
    auto seed = DevServers::Load(Shipped(), error);
    ASSERT_TRUE(seed) << error;
    protos::ProtoCoreResponse before;
    ASSERT_TRUE(before.ParseFromString(seed->routes.at("metagame.core.getStartupData").binary));
    // Mission keys count from 0, so reaching mission 2 of campaign 7 wins missions 0 and 1. The
    // same call is made twice on purpose: a second pair of records would make the count below 4
    // higher instead of 2.
    DevServers::ReachStoryMission(*seed, 7, 2);
    DevServers::ReachStoryMission(*seed, 7, 2);
    protos::ProtoCoreResponse after;
    ASSERT_TRUE(after.ParseFromString(seed->routes.at("metagame.core.getStartupData").binary));
    const auto& records = after.player_campaigns().story_campaigns();
    // Fatal on a mismatch, because the loop below indexes the two added records.
    ASSERT_EQ(records.size(), before.player_campaigns().story_campaigns_size() + 2);
    for (int32_t key = 0; key < 2; ++key) {
        // New records follow the seed's own: with 3 records before, key 0 is read at index 3 and
        // key 1 at index 4.
        const auto& record = records[before.player_campaigns().story_campaigns_size() + key];
        EXPECT_EQ(record.mission_identifier().type(), protos::Story);
        EXPECT_EQ(record.mission_identifier().campaign(), 7);
        EXPECT_EQ(record.mission_identifier().mission(), key);
        EXPECT_NE(record.completed_at(), 0);
        EXPECT_EQ(record.attempts(), 1);
    }
    // The JSON form says the same.
    EXPECT_NE(seed->routes.at("metagame.core.getStartupData").json.find("\"campaign\":7"), std::string::npos);
}

// One way to damage a seed folder. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores; breakIt receives the path of a complete copy of the
// shipped seed.
struct BrokenSeed {
    const char* name;
    std::function<void(const std::string& folder)> breakIt;
    const char* message;  // a part of the refusal
};

// A failed ASSERT returns from this function only, so the calling test is marked as failed but
// runs on.
void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(engine::AtomicWrite(path, text)); }

class DevServersBrokenSeed : public ::testing::TestWithParam<BrokenSeed> {};

TEST_P(DevServersBrokenSeed, IsRefusedNamingTheFile) {
    TempFolder folder(false);
    // Each case starts from a full copy of the working seed, so the refusal comes from its one
    // change. A reply file added to the shipped seed has to join this list, or its absence would
    // be refused before the case's own damage counts.
    for (const char* file : {"accounts.json", "game_server.json", "startup_data.json"})
        Write(folder / file, *engine::ReadFile(Shipped() + "/" + file));
    GetParam().breakIt(folder.Path());
    std::string error;
    EXPECT_FALSE(DevServers::Load(folder.Path(), error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The last argument names each test after its case, as in
// Table/DevServersBrokenSeed.IsRefusedNamingTheFile/MissingAccounts.
INSTANTIATE_TEST_SUITE_P(
    Table, DevServersBrokenSeed,
    ::testing::Values(
        BrokenSeed{"MissingAccounts", [](const std::string& f) { std::remove((f + "/accounts.json").c_str()); },
                   "accounts.json: No such file or directory"},
        BrokenSeed{"AccountsNotJson", [](const std::string& f) { Write(f + "/accounts.json", "{ not json"); },
                   "accounts.json is not a JSON object"},
        BrokenSeed{"NoAuthenticateReply",
                   [](const std::string& f) {
                       // The create_account reply is complete, which leaves the absent
                       // authenticate reply as the only thing to refuse.
                       Write(f + "/accounts.json", R"({"create_account": {"status": 200, "body": {"account": {}}}})");
                   },
                   "accounts.json has no \"authenticate\" reply"},
        BrokenSeed{"StatusOutsideHttp",
                   [](const std::string& f) {
                       // Both replies are present here, so only the -1 is at fault, and the
                       // message has to quote it.
                       Write(f + "/accounts.json", R"({"create_account": {"status": -1, "body": {"account": {}}},)"
                                                   R"( "authenticate": {"status": 200, "body": {}}})");
                   },
                   "accounts.json has a \"create_account\" status outside 200-599: -1"},
        BrokenSeed{"UnknownMessageType",
                   [](const std::string& f) {
                       // The file is well-formed JSON with a complete route; only the lookup of
                       // the type's name can fail.
                       Write(f + "/game_server.json", R"({"routes": {"r": {"type": "protos.NoSuchThing", "reply": {}}}})");
                   },
                   "names the unknown message type protos.NoSuchThing"},
        BrokenSeed{"ReplyOfTheWrongShape",
                   [](const std::string& f) {
                       // This is valid JSON too, but "high" cannot be read as the level's value,
                       // so the refusal comes from turning the text into the message.
                       Write(f + "/startup_data.json", R"({"player": {"level": "high"}})");
                   },
                   "is not a valid protos.ProtoCoreResponse"},
        BrokenSeed{"ReplyFileOutsideTheFolder",
                   [](const std::string& f) {
                       // The expected refusal is about the name itself, which leads out of the
                       // folder, and not about a file that could not be found.
                       Write(f + "/game_server.json",
                             R"({"routes": {"r": {"type": "protos.ProtoGeneric", "reply_file": "../accounts.json"}}})");
                   },
                   "has a reply_file that is not the name of a file in its folder"},
        BrokenSeed{"MissingReplyFile", [](const std::string& f) { std::remove((f + "/startup_data.json").c_str()); },
                   "startup_data.json: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevServers, ANewAccountGetsTheIdItAskedFor) {
    std::string error;
    auto seed = DevServers::Load(Shipped(), error);
    ASSERT_TRUE(seed) << error;
    DevServers servers;
    // The seed is moved into the servers, so nothing after this may read it.
    ASSERT_TRUE(servers.Start(std::move(*seed), error)) << error;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the port that follows is left open.
    ASSERT_EQ(servers.AccountsUrl().rfind("http://127.0.0.1:", 0), 0u);

    httplib::Client client(servers.AccountsUrl());
    const auto created = client.Post("/accounts", R"({"id":"7d0c6a52-8c1e-4d1b-9b2f-0e6a5c3d4b21"})", "application/json");
    // The result is empty when no reply came, so it is checked before the status and body are read
    // through it.
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, 200);
    const auto body = nlohmann::json::parse(created->body, nullptr, false);
    EXPECT_EQ(body["account"]["id"], "7d0c6a52-8c1e-4d1b-9b2f-0e6a5c3d4b21");
    EXPECT_FALSE(body["account"]["securityToken"].get<std::string>().empty());
    // The empty object names no account, so a login needs nothing from the account created above.
    const auto authenticated = client.Post("/accounts:authenticate", "{}", "application/json");
    ASSERT_TRUE(authenticated);
    EXPECT_EQ(authenticated->status, 200);
    servers.Stop();
}

// The player's token rides in the platform headers: they reach the backend this run started and
// no other plain-http port or name of this machine.
TEST(DevServers, OnlyTheStartedAccountBackendReceivesThePlatformHeaders) {
    using Orvane::Platform::Networking::PlatformServices;
    using Orvane::Platform::Networking::RequestUri;
    // The headers' permission is process-wide state: it is cleared here so that an earlier test
    // cannot affect the answers, and again at the end so that this backend's port does not stay
    // permitted for later tests.
    PlatformServices::ResetForTests();
    std::string error;
    auto seed = DevServers::Load(Shipped(), error);
    ASSERT_TRUE(seed) << error;
    DevServers servers;
    ASSERT_TRUE(servers.Start(std::move(*seed), error)) << error;
    // Comes after Start, because the permission is for the address of the running backend.
    ASSERT_TRUE(servers.TrustAccounts());

    const int port = servers.Accounts().Port();
    // A neighbouring port that is still valid: 8080 gives 8081, while 65535, the highest port,
    // gives 65534. Nothing has to listen there, since the URLs below are only parsed and judged,
    // not requested.
    const std::string otherPort = std::to_string(port == 65535 ? port - 1 : port + 1);
    // The second case changes only the port and the third only the host. Although localhost
    // usually reaches the same machine, it is expected to be refused, so the host must match as
    // written and not by what it resolves to.
    for (const auto& [url, receives] : std::vector<std::pair<std::string, bool>>{
             {servers.AccountsUrl() + "/accounts", true},
             {"http://127.0.0.1:" + otherPort + "/accounts", false},
             {"http://localhost:" + std::to_string(port) + "/accounts", false}}) {
        const auto uri = RequestUri::Parse(url);
        ASSERT_TRUE(uri) << url;
        EXPECT_EQ(PlatformServices::ReceivesPlatformHeaders(*uri), receives) << url;
    }
    servers.Stop();
    PlatformServices::ResetForTests();
}

}  // namespace
