/*
 * Drives the clans handler end to end against two local HTTP servers and checks both the requests
 * that arrive and the results that reach the callbacks. A test scripts its routes, starts a call,
 * pumps the main queue until a callback has run, and then reads the requests the servers recorded.
 * Errors here come from bodies the client has received and tried to decode itself, which
 * hand-built replies cannot cover.
 */
#include "Runtime/Services/Clans/Handlers/ClansHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "platform/java/JavaVm.h"
#include "tests/support/CountingIdGenerator.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Clans;
using namespace Orvane::Platform::Clans::Handlers;
using namespace networking_test;
using platform::backend::RouteScript;

// The handler over the real HTTP client: the clans backend is a trusted local service, the
// recommendation service a plain local server.
class ClansHandlerWireTest : public EngineFixture {
protected:
    // The servers must be running before the handler is built, because the route providers take
    // the port numbers as text. If an ASSERT fails here, googletest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        ASSERT_TRUE(clansBackend.StartAs(&Networking::PlatformServiceHosts::ClansHost));
        ASSERT_NE(recommendations.Start(), 0);
        handler = std::make_shared<ClansHandler>(
            networking, std::make_shared<ClansRouteProvider>("http://127.0.0.1", std::to_string(clansBackend.Port())),
            std::make_shared<RecommendationsRouteProvider>("http://127.0.0.1",
                                                           std::to_string(recommendations.Port())),
            std::make_shared<CountingIdGenerator>());
    }
    // Undoes SetUp in reverse order. The Java state is reset on both sides of a test so that
    // nothing set by one test is seen by the next.
    void TearDown() override {
        recommendations.Stop();
        clansBackend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Runs a call that is expected to fail and waits for its error. The callback writes to a local
    // variable by reference, so the pumping has to happen before this returns. If no error
    // arrives, the check is recorded as failed and the result is empty, which is why callers
    // assert on it before reading it.
    std::optional<ClanError> FailureOf(const std::function<void(ClanErrorCallback)>& call) {
        std::optional<ClanError> error;
        call([&](const ClanError& e) { error = e; });
        EXPECT_TRUE(PumpUntil([&] { return error.has_value(); }, Pump::MainQueue));
        return error;
    }

    PlatformServiceBackend clansBackend;
    platform::backend::LocalHttpBackend recommendations;
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), std::make_shared<TestIdentification>(),
        std::make_shared<AndroidDeviceInfo>(), std::nullopt, std::make_shared<RecordingBinding>());
    std::shared_ptr<ClansHandler> handler;
};

// Initialize makes three requests in sequence: read the game, write the player, read the player.
// The 409 on the write must not end the sequence, and the failure callback turns any reported
// error into a test failure.
TEST_F(ClansHandlerWireTest, InitializeGoesOnPastARefusedUpsert) {
    clansBackend.SetRoute("GET", "/games/P:production", RouteScript::Reply(200, R"({"success":true,"maxMembers":30})"));
    clansBackend.SetRoute("PUT", "/games/P:production/players/acc-1",
                          RouteScript::Reply(409, R"({"success":false,"reason":"exists"})"));
    clansBackend.SetRoute("GET", "/games/P:production/players/acc-1",
                          RouteScript::Reply(200, R"({"success":true,"publicID":"acc-1","clans":{},"memberships":[]})"));
    std::optional<API::Models::Player> player;
    handler->Initialize("P:production", "acc-1", [&](const API::Models::Player& p) { player = p; },
                        [](const ClanError& e) { ADD_FAILURE() << e.ToString(); });
    ASSERT_TRUE(PumpUntil([&] { return player.has_value(); }, Pump::MainQueue));
    EXPECT_EQ(player->PublicID, "acc-1");
    // The limit of 30 comes from the first reply, so this shows that the game's settings were kept
    // for later use and not just fetched.
    EXPECT_EQ(handler->GameClanConfig().MaxMembers, 30);

    const auto sent = clansBackend.Requests();
    // ASSERT, because the lines below index the first three requests.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method + " " + sent[0].path, "GET /games/P:production");
    EXPECT_EQ(sent[1].method + " " + sent[1].path, "PUT /games/P:production/players/acc-1");
    // The player's id doubles as the name, since Initialize is given no other.
    EXPECT_EQ(sent[1].body, R"({"name":"acc-1","metadata":{}})");
    EXPECT_EQ(sent[2].method + " " + sent[2].path, "GET /games/P:production/players/acc-1");
    for (const auto& request : sent) {
        EXPECT_TRUE(request.Header(std::string(Networking::PlatformServices::PlayerIdHeader)).has_value());
    }
}

// The body "not json" appears at three statuses and ends differently each time: a deserialization
// error at 400, Forbidden at 401 and an unknown error at 200. The last row shows that a successful
// status does not help when the body cannot be read.
TEST_F(ClansHandlerWireTest, ErrorRepliesAreMappedFromWhatTheClientReturns) {
    const struct {
        int32_t status;
        std::string body;
        ClanErrorType type;
        std::string reason;
    } table[] = {
        {404, R"({"success":false,"reason":"Clan was not found"})", ClanErrorType::ClanNotFound, "Clan was not found"},
        {400, R"({"success":false})", ClanErrorType::InvalidInputData, "Unknown reason"},
        {400, "not json", ClanErrorType::ServerError, "Deserialization exception for request to Clans service"},
        {401, "not json", ClanErrorType::Forbidden, "Unauthorized request to Clans service"},
        {200, "not json", ClanErrorType::ServerError, "An unknown error happened when making a request"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.body);
        // The path is the same for all rows, so the reply is scripted anew before each call.
        clansBackend.SetRoute("GET", "/games/P:production/clans/c1", RouteScript::Reply(row.status, row.body));
        const auto error =
            FailureOf([&](ClanErrorCallback f) { handler->GetClanById("P:production", "c1", nullptr, f); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Error(), row.type) << error->ToString();
        EXPECT_EQ(error->Reason(), row.reason);
    }
}

// The recommendation service is a separate host, so the request must reach it without the headers
// that identify the player to the clans backend. The scripted 404 also checks that its
// "description" comes back as the reason.
TEST_F(ClansHandlerWireTest, RecommendationGoesToItsServiceWithoutThePlayersIdentity) {
    recommendations.SetRoute("POST", "/clans/games/P:production/recommend",
                             RouteScript::Reply(404, R"({"description":"no such game"})"));
    const auto error = FailureOf(
        [&](ClanErrorCallback f) { handler->GetClanRecommendation("P:production", {"", "", 7}, nullptr, f); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Error(), ClanErrorType::AppNotFound);
    EXPECT_EQ(error->Reason(), "no such game");

    // Asserted before the first request is taken from the list; it also rules out a repeated send.
    ASSERT_EQ(recommendations.RequestCount(), 1u);
    const auto sent = recommendations.Requests()[0];
    // Compared as exact text, so the field order and the explicit nulls are part of what is
    // checked.
    EXPECT_EQ(sent.body, R"({"clanMaxPlayers":0,"region":null,"description":null,"size":7})");
    // The client writes the parameters last added first.
    EXPECT_EQ(sent.query, "force=true&sync=true&simulation=false&type=search");
    for (const auto header : {Networking::PlatformServices::PlayerIdHeader,
                              Networking::PlatformServices::PlayerTokenHeader}) {
        EXPECT_FALSE(sent.Header(std::string(header)).has_value()) << header;
    }
}

}  // namespace
