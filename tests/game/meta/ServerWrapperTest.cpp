/*
 * Drives the `ServerWrapper` gateway through a fake server that records each request and lets the
 * test answer it by its index. A call is either refused while the server is not ready or sent on
 * its route, and its reply or failure is then handed to the callbacks on the main thread. While a
 * blocker is set, replies to ordinary calls are held and come out when the last blocker goes. The
 * tests check the exact log lines as well as the callbacks, since some failures show up only in
 * the log.
 */
#include "game/meta/ServerWrapper.h"

#include <gtest/gtest.h>

#include <google/protobuf/empty.pb.h>

#include <thread>

#include "engine/async/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "protobuf/common.pb.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Blockers = ServerWrapper::ServerCallBlockers;

class ServerWrapperTest : public GameServerFixture {
protected:
    // A reply that carries a short text, so tests can tell which replies arrived and in what
    // order.
    static protos::ProtoGeneric Named(const std::string& text) {
        protos::ProtoGeneric reply;
        reply.set_string_val(text);
        return reply;
    }
    // The callback keeps a reference to `into`, so the vector must live until the reply has been
    // handled.
    void CallRecording(std::vector<std::string>& into) {
        ServerWrapper::ServerCall<protos::ProtoGeneric>(
            "store", "getStore", nullptr, [&into](const protos::ProtoGeneric& r) { into.push_back(r.string_val()); });
    }
};

// The name is joined from three parts with dots, and empty parts are not dropped, which gives
// "metagame.." for two empty names.
TEST_F(ServerWrapperTest, RouteIsModuleAndFunctionUnderMetagame) {
    EXPECT_EQ(ServerWrapper::MakeURL("wallet", "earnCurrencies"), "metagame.wallet.earnCurrencies");
    EXPECT_EQ(ServerWrapper::MakeURL("gear_inventory", "updateGearMaterial"), "metagame.gear_inventory.updateGearMaterial");
    EXPECT_EQ(ServerWrapper::MakeURL("", ""), "metagame..");
}

TEST_F(ServerWrapperTest, RequestGoesOutOnceOnItsRouteWithTheCallersBytes) {
    protos::ProtoWalletEntry entry;
    entry.set_type(protos::GOLD_CURRENCY);
    entry.set_amount(25);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("wallet", "earnCurrencies", entry);
    // Changing the message after the call must not reach the request, so the amount sent stays 25.
    entry.set_amount(99);  // the request keeps its own copy

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.wallet.earnCurrencies"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoWalletEntry>().amount(), 25);
    EXPECT_EQ(server->sent[0].Message()->GetTypeName(), "protos.ProtoWalletEntry");
}

TEST_F(ServerWrapperTest, NoBodySendsTheSharedEmptyMessage) {
    ServerWrapper::ServerCall<protos::ProtoGeneric>("inbox", "refreshMessages", nullptr);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("core", "processEnergy", nullptr);
    ASSERT_EQ(server->sent.size(), 2u);
    const auto* body = server->sent[0].Message();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetTypeName(), "google.protobuf.Empty");
    EXPECT_EQ(server->sent[0].Bytes(), "");
    // The pointers are compared, not the contents: both requests use the same empty message
    // object.
    EXPECT_EQ(body, server->sent[1].Message());
}

TEST_F(ServerWrapperTest, NotReadyRefusesWithoutSendingOrCallingBack) {
    ServerWrapper::ServerReady = false;
    LogCapture log;
    bool called = false;
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "wallet", "earnCurrencies", nullptr, [&](const protos::ProtoGeneric&) { called = true; },
        [&](const ServerWrapper::Error&) { called = true; });
    // Runs a frame before checking, so a callback put off until later would be noticed as well.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Server Not Ready. ABORTING: wallet.earnCurrencies"});
    EXPECT_TRUE(server->sent.empty());
    EXPECT_FALSE(called);
}

TEST_F(ServerWrapperTest, ReplyReachesTheSuccessCallbackParsedAsTheReplyType) {
    protos::ProtoGetStoreResponse got;
    int failures = 0;
    // The reply type is the template argument, and the request and the reply may be of different
    // types.
    ServerWrapper::ServerCall<protos::ProtoGetStoreResponse>(
        "store", "getStore", nullptr, [&](const protos::ProtoGetStoreResponse& r) { got = r; },
        [&](const ServerWrapper::Error&) { ++failures; });
    protos::ProtoGetStoreResponse reply;
    reply.set_success(true);
    server->Reply(0, reply);
    EXPECT_TRUE(got.success());
    EXPECT_EQ(failures, 0);
}

TEST_F(ServerWrapperTest, FailureWithCallbackLogsTheAttemptsAndCallsItOnce) {
    LogCapture log;
    std::vector<std::string> failures;
    ServerWrapper::ServerCall<protos::ProtoGetStoreResponse>(
        "store", "getStore", nullptr, {}, [&](const ServerWrapper::Error& e) { failures.push_back(e->Message()); });
    // The request is answered by its index in the order sent. The error's own message reaches the
    // callback unchanged, while the log line adds the route and the attempt number.
    server->Fail(0, "boom");
    // Gives work left for a later frame the chance to run, so that a second callback or a re-send
    // would show up in the checks below.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Error Communicating with Server on route metagame.store.getStore : Attempts \nAttempt 0 boom\n"});
    EXPECT_EQ(failures, std::vector<std::string>{"boom"});
    EXPECT_EQ(server->sent.size(), 1u);  // never re-sent
}

TEST_F(ServerWrapperTest, FailureWithoutCallbackLogsOnlyTheCommsLine) {
    LogCapture log;
    ServerWrapper::ServerCall<protos::ProtoGetStoreResponse>("store", "getStore", nullptr);
    server->Fail(0, "boom");
    // Without a callback the failure takes another path: one short line with the route and the
    // message, and no list of attempts.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Server Comms failure: metagame.store.getStore boom"});
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(ServerWrapperTest, NoRetryFailureLogsBothLinesAroundTheCallback) {
    // The two log lines must be the same with and without a callback; only the recorded call
    // differs.
    for (const bool withCallback : {true, false}) {
        LogCapture log;
        std::vector<std::string> order;
        ServerWrapper::FailureCallback failure;
        if (withCallback) failure = [&](const ServerWrapper::Error& e) { order.push_back("callback " + e->Message()); };
        // The last argument turns on the no-retry path, whose log lines differ from those of an
        // ordinary failure.
        ServerWrapper::ServerCall<protos::ProtoGetStoreResponse>("store", "getStore", nullptr, {}, failure, true);
        // The fake server keeps the request of the first round, so the second round must answer
        // the newest one and not index 0.
        server->Fail(server->Latest(), "boom");
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{
                      "Error Communicating with Server Error NO MORE ATTEMPTS TOTAL FAILURE :: Path metagame.store.getStore | boom",
                      "Server Wrapper Failure [RESET DISABLED]  -- boom"}));
        EXPECT_EQ(order, withCallback ? std::vector<std::string>{"callback boom"} : std::vector<std::string>{});
    }
}

// Blockers are flags that are set and cleared one by one, and replies stay held until none is
// left. Removing `Raid` still leaves the second flag set, so nothing is delivered until that one
// goes too. The held replies then come out last in, first out: A, B, C arrive and C, B, A are
// delivered.
TEST_F(ServerWrapperTest, HeldRepliesWaitForTheLastBlockerAndComeNewestFirst) {
    std::vector<std::string> delivered;
    for (int i = 0; i < 3; ++i) CallRecording(delivered);
    ServerWrapper::BlockTimers(Blockers::Raid);
    ServerWrapper::BlockTimers(Blockers{2});
    EXPECT_FALSE(ServerWrapper::CanRunServerCalls());
    server->Reply(0, Named("A"));
    server->Reply(1, Named("B"));
    server->Reply(2, Named("C"));
    EXPECT_TRUE(delivered.empty());

    ServerWrapper::UnblockTimers(Blockers::Raid);
    EXPECT_TRUE(delivered.empty());
    ServerWrapper::UnblockTimers(Blockers{2});
    EXPECT_EQ(delivered, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(ServerWrapper::CanRunServerCalls());
    EXPECT_EQ(ServerWrapper::HeldReplies(), 0u);
}

TEST_F(ServerWrapperTest, ResetDropsHeldRepliesAndLaterRepliesComeAtOnce) {
    std::vector<std::string> delivered;
    CallRecording(delivered);
    CallRecording(delivered);
    ServerWrapper::BlockTimers(Blockers::Raid | Blockers{2});
    server->Reply(0, Named("A"));
    // The reset drops the held reply A and clears both flags. The second flag is never unblocked
    // by hand, yet B comes through at once.
    ServerWrapper::ResetServerWrapper();
    ServerWrapper::UnblockTimers(Blockers::Raid);
    EXPECT_TRUE(delivered.empty());
    server->Reply(1, Named("B"));
    EXPECT_EQ(delivered, std::vector<std::string>{"B"});
}

// The bypassing call skips both gates: it is sent although the server is not ready, and its reply
// is delivered although a blocker is set.
TEST_F(ServerWrapperTest, BypassedCallsAreNeitherRefusedNorHeld) {
    ServerWrapper::ServerReady = false;
    ServerWrapper::BlockTimers(Blockers::Raid);
    std::vector<std::string> delivered;
    ServerWrapper::ServerCallBypassChecks<protos::ProtoGeneric>(
        "store", "getStore", nullptr, [&](const protos::ProtoGeneric& r) { delivered.push_back(r.string_val()); });
    server->Reply(0, Named("A"));
    EXPECT_EQ(delivered, std::vector<std::string>{"A"});
}

TEST_F(ServerWrapperTest, EverySuccessfulReplySetsTheReconnectedFlag) {
    ServerWrapper::BlockTimers(Blockers::Raid);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr);
    server->Fail(0, "boom");
    EXPECT_FALSE(ReconnectingModal::bShouldClose);
    // The flag is set when the reply arrives and not when it is delivered, so a reply that is
    // being held already counts. The failure before it left the flag alone.
    server->Reply(1, Named("held"));
    EXPECT_TRUE(ReconnectingModal::bShouldClose);
}

TEST_F(ServerWrapperTest, RestartHandlerLogsAndResetsTheGame) {
    LogCapture log;
    ServerWrapper::BlockTimers(Blockers::Raid);
    // The handler is passed as an ordinary failure callback, so the gateway logs its own line
    // first and the handler's line is the last one.
    ServerWrapper::ServerCall<protos::ProtoGeneric>("player", "grantXp", nullptr, {}, ServerWrapper::GenericRestartFailure);
    server->Fail(0, "lost");
    EXPECT_EQ(log.Errors().back(), "Error from Server -- Restarting\nlost");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
    // The restart also clears the blocker set above, asks for the startup data again and starts a
    // scene load that is still pending here.
    EXPECT_TRUE(ServerWrapper::CanRunServerCalls());
    EXPECT_EQ(server->Routes().back(), "metagame.core.getStartupData");
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
}

TEST_F(ServerWrapperTest, AnExceptionInACallbackIsLoggedAndLeavesTheGatewayWorking) {
    LogCapture log;
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr,
                                                   [](const protos::ProtoGeneric&) { throw std::runtime_error("bad"); });
    server->Reply(0, Named("A"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved exception in the server call to metagame.store.getStore: bad"});
    std::vector<std::string> delivered;
    CallRecording(delivered);
    server->Reply(1, Named("B"));
    EXPECT_EQ(delivered, std::vector<std::string>{"B"});
}

TEST_F(ServerWrapperTest, RepliesFromAnotherThreadAreHandledOnTheMainThread) {
    bool onMain = false;
    bool failedOnMain = false;
    int calls = 0;
    // The callbacks note which thread they run on, one for the success path and one for the
    // failure path.
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr, [&](const protos::ProtoGeneric&) {
        onMain = engine::MainThread::IsMainThread();
        ++calls;
    });
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr, {}, [&](const ServerWrapper::Error&) {
        failedOnMain = engine::MainThread::IsMainThread();
        ++calls;
    });
    // Joining the thread at once means both answers have come in before the main thread looks at
    // `calls`, so the plain counters are not shared between running threads.
    std::thread([&] {
        server->Reply(0, Named("A"));
        server->Fail(1, "boom");
    }).join();
    // Nothing has run yet: answers from another thread wait until the main thread pumps its queue.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine::Engine::PumpUntil([&] { return calls == 2; }, 10));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(failedOnMain);
}

TEST_F(ServerWrapperTest, RepliesMayArriveInAnyOrder) {
    std::vector<std::string> delivered;
    for (int i = 0; i < 3; ++i) CallRecording(delivered);
    // Each reply is matched to its request and not to the order of sending, and with no blocker
    // set it is delivered as it arrives.
    server->Reply(2, Named("C"));
    server->Reply(0, Named("A"));
    server->Reply(1, Named("B"));
    EXPECT_EQ(delivered, (std::vector<std::string>{"C", "A", "B"}));
}

}  // namespace

namespace {

// Held replies are delivered newest first, so the throwing callback of the second call runs before
// the first one. A must still be delivered after it, with the exception logged once.
TEST_F(ServerWrapperTest, AThrowingHeldCallbackDoesNotStopTheOthers) {
    LogCapture log;
    std::vector<std::string> delivered;
    CallRecording(delivered);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("store", "getStore", nullptr,
                                                   [](const protos::ProtoGeneric&) { throw std::runtime_error("bad"); });
    ServerWrapper::BlockTimers(Blockers::Raid);
    server->Reply(0, Named("A"));
    server->Reply(1, Named("B"));
    ServerWrapper::UnblockTimers(Blockers::Raid);
    EXPECT_EQ(delivered, std::vector<std::string>{"A"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved exception in the server call to metagame.store.getStore: bad"});
}

TEST_F(ServerWrapperTest, WithoutAConnectionTheCallFailsOnALaterFrame) {
    // Takes the connection away after the fixture has set it, while the gateway still counts as
    // ready, so the call is not refused up front.
    App::SetGameServerConnection(nullptr);
    std::vector<std::string> failures;
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "store", "getStore", nullptr, {}, [&](const ServerWrapper::Error& e) { failures.push_back(e->Message()); });
    // The failure must not come back inside the call itself. The caller can finish its own work
    // first, and the callback runs when the next frame is ticked.
    EXPECT_TRUE(failures.empty());
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(failures, std::vector<std::string>{"No game-server connection"});
}

}  // namespace
