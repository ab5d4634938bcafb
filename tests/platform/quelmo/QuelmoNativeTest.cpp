/*
 * Drives the client library's C API against a loopback game server and checks what its callbacks
 * report. A test usually creates a client, connects it, sends requests and reads the shared
 * Recorder, where the callbacks leave their calls. Callbacks arrive on the library's own thread,
 * so a test waits for the expected number of calls before reading them, and lets the library go
 * idle before claiming that nothing came. Timeouts and short delays run on a clock moved by hand,
 * which lets a test stop one millisecond before the deadline. The library and the Recorder are
 * shared by the whole process and are therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <google/protobuf/wrappers.pb.h>

#include "engine/async/TimerClock.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "platform/quelmo/QuelmoNative.h"
#include "quelmo/error.pb.h"
#include "tests/platform/quelmo/QuelmoRecorder.h"

using platform::quelmo::LoopbackGameServer;
using platform::quelmo::QuelmoLibrary;
using quelmo_test::Call;
using quelmo_test::Recorder;

namespace {

class QuelmoNativeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuelmoLibrary::ResetForTests();
        // Installed before the test creates a client, so that Advance can drive the timers its
        // connects and requests start.
        QuelmoLibrary::SetClock(clock);
        Recorder::Get().Clear();
    }
    void TearDown() override {
        QuelmoLibrary::ResetForTests();
        // The log level is a process-wide setting that some tests change, so it is put back here
        // for the tests that follow.
        qc_lib_set_default_log_level(QC_LOG_DISABLE);
        // Cleared after the library reset, so that a callback made during the reset is not carried
        // into the next test.
        Recorder::Get().Clear();
    }

    // Gives a client that is not yet connected, with TLS on, polling off, reconnect on and a
    // connect timeout of 4 seconds. Valid event handler ids start at 1. Tests need not destroy the
    // handle, since TearDown resets the library.
    qc_client_t* NewClient() {
        qc_client_t* client = qc_binding_create(1, 0, 1, 4);
        EXPECT_NE(client, nullptr);
        EXPECT_GE(qc_client_add_ev_handler(client, quelmo_test::OnEvent, nullptr, nullptr), 1);
        qc_client_set_push_handler(client, quelmo_test::OnPush);
        return client;
    }

    // Remembers how many events were recorded before connecting and waits for one more, so it also
    // works for a second client: with one event there already, it waits for two. It uses EXPECT
    // because gtest's ASSERT macros need a function returning void, so a failed connect still
    // hands the client back. A null handshake is allowed.
    qc_client_t* Connected(const char* handshake = "{\"stack\":\"dev\"}") {
        qc_client_t* client = NewClient();
        size_t events = Recorder::Get().Of(Call::Event).size();
        EXPECT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), handshake), QC_RC_OK);
        EXPECT_TRUE(Recorder::Get().WaitFor(Call::Event, events + 1));
        EXPECT_EQ(qc_client_state(client), QC_ST_CONNECTED);
        return client;
    }

    // An empty body goes out as a null pointer with length 0. The length is passed separately, so
    // zero bytes inside a body survive. The timeout is in seconds: a 1 runs out after 1000 ms on
    // the manual clock.
    int32_t Send(qc_client_t* client, const std::string& route, const std::string& body, uint32_t id,
                 int32_t timeout = -1) {
        return qc_binding_binary_request(client, route.c_str(), body.empty() ? nullptr : body.data(),
                                         static_cast<int64_t>(body.size()), id, timeout, quelmo_test::OnResponse,
                                         quelmo_test::OnError);
    }

    // Needs at least one recorded event, as back() on an empty list is undefined; callers wait for
    // the event first.
    Call LastEvent() { return Recorder::Get().Of(Call::Event).back(); }

    // Moves the library's clock once the library has set the timers it was asked for.
    void Advance(int64_t ms) {
        ASSERT_TRUE(QuelmoLibrary::WaitIdle());
        clock->Advance(ms);
        // Lets callbacks of timers that have just come due finish, so the caller can read the
        // Recorder straight away. A failing ASSERT in here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    }

    std::shared_ptr<engine::ManualTimerClock> clock = std::make_shared<engine::ManualTimerClock>();
    // As a fixture member the server is built before SetUp and destroyed after TearDown, so it is
    // still there while the library reset ends the test's clients.
    LoopbackGameServer server;
};

TEST_F(QuelmoNativeTest, CreateGivesAHandleWithItsSettingsAndCanBeScriptedToFail) {
    qc_client_t* client = qc_binding_create(1, 0, 1, 4);
    ASSERT_NE(client, nullptr);
    auto info = QuelmoLibrary::Client(client);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->tls);
    EXPECT_FALSE(info->polling);
    EXPECT_TRUE(info->reconnect);
    EXPECT_EQ(info->connTimeout, 4);
    EXPECT_EQ(qc_client_state(client), QC_ST_INITED);

    // The switch affects creates until it is turned off again. The first client is still alive at
    // that point, so the later create has to give a different handle.
    QuelmoLibrary::SetCreateFails(true);
    EXPECT_EQ(qc_binding_create(1, 0, 1, 4), nullptr);
    QuelmoLibrary::SetCreateFails(false);
    qc_client_t* second = qc_binding_create(1, 0, 1, 4);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, client);
}

TEST_F(QuelmoNativeTest, ConnectRefusesHandshakeThatIsNotAJsonObject) {
    qc_client_t* client = NewClient();
    // Being valid JSON is not enough: an array and a string are refused just like broken text. The
    // empty string is refused too, while a null pointer is accepted and sent as "{}".
    for (const char* bad : {"{", "[1,2]", "\"text\"", "not json", "", "{\"a\":}"}) {
        EXPECT_EQ(qc_client_connect(client, "127.0.0.1", server.Port(), bad), QC_RC_INVALID_JSON) << bad;
        EXPECT_EQ(qc_client_state(client), QC_ST_INITED) << bad;
    }
    // The refusal is the return value alone. Going idle first gives a stray event time to arrive
    // before the lists are checked for being empty.
    EXPECT_TRUE(QuelmoLibrary::WaitIdle());
    EXPECT_TRUE(Recorder::Get().Of(Call::Event).empty());
    EXPECT_TRUE(server.Handshakes().empty());
}

TEST_F(QuelmoNativeTest, ConnectCapturesTheHandshakeAndReportsConnectedWithStateAlreadyUpdated) {
    const char* handshake = R"({"stack":"dev","accountID":"a-1","securityToken":"secret"})";
    qc_client_t* client = NewClient();
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), handshake), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 1));

    Call event = LastEvent();
    EXPECT_EQ(event.code, QC_EV_CONNECTED);
    EXPECT_EQ(event.client, client);
    // This is the state as seen from inside the callback. It has to be updated before the event
    // goes out, or a handler that sends at once would still find the client connecting.
    EXPECT_EQ(event.stateSeen, QC_ST_CONNECTED);
    EXPECT_TRUE(event.onLibraryThread);
    // A successful connect carries no texts at all; the two are absent, not empty strings.
    EXPECT_FALSE(event.first);
    EXPECT_FALSE(event.second);
    ASSERT_EQ(server.Handshakes().size(), 1u);
    // The captured handshake is compared as the exact text that was passed in, while LastHandshake
    // gives access to its parsed fields.
    EXPECT_EQ(server.Handshakes()[0].json, handshake);
    EXPECT_EQ(server.Handshakes()[0].client, client);
    EXPECT_EQ(server.LastHandshake()["securityToken"], "secret");
    EXPECT_EQ(server.ConnectedClients(), 1u);

    // A second connect while connected is refused.
    EXPECT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), handshake), QC_RC_INVALID_STATE);
}

TEST_F(QuelmoNativeTest, ConnectWithoutHandshakeSendsAnEmptyObject) {
    Connected(nullptr);
    EXPECT_EQ(server.Handshakes().back().json, "{}");
}

TEST_F(QuelmoNativeTest, DisconnectGivesEventFourAndFailsPendingRequests) {
    qc_client_t* client = Connected();
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    // Keeps request 7 pending, so that the disconnect has something to fail.
    server.NeverAnswer("metagame.m.f");
    ASSERT_EQ(Send(client, "metagame.m.f", "x", 7), QC_RC_OK);
    ASSERT_TRUE(server.WaitForRequests(1));

    ASSERT_EQ(qc_client_disconnect(client), QC_RC_OK);
    // Event 1 was the connect, so the disconnect is the second.
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
    EXPECT_EQ(LastEvent().code, QC_EV_DISCONNECTED);
    EXPECT_EQ(LastEvent().stateSeen, QC_ST_INITED);
    // Read without a wait of its own: the test counts on the reset error being recorded by the
    // time the disconnect event is.
    auto errors = Recorder::Get().Of(Call::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].requestId, 7u);
    EXPECT_EQ(errors[0].code, QC_RC_RESET);
    EXPECT_EQ(server.ConnectedClients(), 0u);
    EXPECT_EQ(qc_client_disconnect(client), QC_RC_INVALID_STATE);

    // The same handle connects again.
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 3));
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECTED);
}

TEST_F(QuelmoNativeTest, FailedConnectsReportTheirEventAndTexts) {
    qc_client_t* client = NewClient();
    // Starting the connect succeeds even though nothing listens on port 1; the failure comes
    // later, as an event with two texts.
    ASSERT_EQ(qc_client_connect(client, "127.0.0.1", 1, "{}"), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 1));
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECT_FAILED);
    EXPECT_EQ(LastEvent().first, "connection refused");
    EXPECT_EQ(LastEvent().second, "no game server at 127.0.0.1:1");
    EXPECT_EQ(LastEvent().stateSeen, QC_ST_INITED);

    // Here the server is reached and turns the client down, with the event code and texts chosen
    // by the test.
    server.RejectConnects(QC_EV_CONNECT_ERROR, "handshake failed", "bad token");
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECT_ERROR);
    EXPECT_EQ(LastEvent().first, "handshake failed");
    EXPECT_EQ(LastEvent().second, "bad token");
    EXPECT_EQ(server.ConnectedClients(), 0u);
    // One handshake from two attempts: the refused connection never reached the server, the
    // rejected one was captured before it was turned down.
    EXPECT_EQ(server.Handshakes().size(), 1u);
}

TEST_F(QuelmoNativeTest, HeldConnectStaysConnectingUntilDeliverNow) {
    server.HoldConnects(true);
    qc_client_t* client = NewClient();
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    // The handshake has already arrived and just the answer is held back, which is why the client
    // stays in the connecting state.
    EXPECT_EQ(server.Handshakes().size(), 1u);
    EXPECT_EQ(qc_client_state(client), QC_ST_CONNECTING);
    EXPECT_EQ(server.ConnectedClients(), 0u);
    EXPECT_TRUE(Recorder::Get().Of(Call::Event).empty());

    // The return value is the number of held answers that were let go.
    EXPECT_EQ(server.DeliverNow(), 1u);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 1));
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECTED);
    EXPECT_EQ(LastEvent().stateSeen, QC_ST_CONNECTED);
    EXPECT_EQ(server.ConnectedClients(), 1u);
}

TEST_F(QuelmoNativeTest, HeldConnectEndsWithDisconnectOrTheConnectTimeout) {
    server.HoldConnects(true);
    qc_client_t* client = NewClient();
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    ASSERT_EQ(server.Handshakes().size(), 1u);
    ASSERT_EQ(qc_client_disconnect(client), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 1));
    EXPECT_EQ(LastEvent().code, QC_EV_DISCONNECTED);
    // Disconnecting gave up the held connect, so no answer is left to deliver.
    EXPECT_EQ(server.DeliverNow(), 0u);

    // The last argument is the connect timeout, here 1 second. This client is built by hand
    // because NewClient uses 4.
    qc_client_t* slow = qc_binding_create(1, 0, 1, 1);
    qc_client_add_ev_handler(slow, quelmo_test::OnEvent, nullptr, nullptr);
    ASSERT_EQ(qc_client_connect(slow, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    // One millisecond short of the timeout: the single event is still the first client's
    // disconnect. The next step makes it 1000 ms and the timeout fires.
    Advance(999);
    EXPECT_EQ(Recorder::Get().Of(Call::Event).size(), 1u);
    EXPECT_EQ(qc_client_state(slow), QC_ST_CONNECTING);
    Advance(1);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
    EXPECT_EQ(LastEvent().client, slow);
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECT_FAILED);
    EXPECT_EQ(LastEvent().first, "connect timeout");
    EXPECT_EQ(LastEvent().second, "no answer from 127.0.0.1:" + std::to_string(server.Port()) + " in 1 s");
    EXPECT_EQ(LastEvent().stateSeen, QC_ST_INITED);
    // The held answer was dropped along with the timed-out attempt and cannot connect the client
    // afterwards.
    EXPECT_EQ(server.DeliverNow(), 0u);
    EXPECT_EQ(server.ConnectedClients(), 0u);
}

TEST_F(QuelmoNativeTest, RequestReachesItsHandlerAndTheReplyComesBackOnTheLibraryThread) {
    server.OnRaw("metagame.m.f", [](const std::string& body) { return "echo:" + body; });
    qc_client_t* client = Connected();
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "a". A reply holding all three bytes shows that no step treats
    // the body as a C string.
    std::string body("a\0b", 3);
    ASSERT_EQ(Send(client, "metagame.m.f", body, 42, -1), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));

    Call response = Recorder::Get().Of(Call::Response)[0];
    EXPECT_EQ(response.client, client);
    EXPECT_EQ(response.requestId, 42u);
    EXPECT_EQ(response.bytes, "echo:" + body);
    EXPECT_TRUE(response.onLibraryThread);
    auto captured = server.Requests();
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].route, "metagame.m.f");
    EXPECT_EQ(captured[0].body, body);
    EXPECT_EQ(captured[0].requestId, 42u);
    EXPECT_EQ(captured[0].timeout, -1);
    EXPECT_EQ(captured[0].serializer, "protobuf");
    EXPECT_EQ(captured[0].client, client);
}

TEST_F(QuelmoNativeTest, RequestWithoutPayloadIsAnEmptyBody) {
    // Replies with the size it saw, so the "0" below proves that the handler ran and was given an
    // empty body.
    server.OnRaw("metagame.m.empty", [](const std::string& body) { return std::to_string(body.size()); });
    qc_client_t* client = Connected();
    ASSERT_EQ(qc_binding_binary_request(client, "metagame.m.empty", nullptr, 0, 1, -1, quelmo_test::OnResponse,
                                        quelmo_test::OnError),
              QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    EXPECT_EQ(Recorder::Get().Of(Call::Response)[0].bytes, "0");
}

TEST_F(QuelmoNativeTest, ServerErrorIsAProtobufErrorPayload) {
    server.Fail("metagame.m.fail", "E42", "not enough gems", {{"need", "5"}, {"have", "2"}});
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.fail", "", 3), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, 1));

    Call error = Recorder::Get().Of(Call::Error)[0];
    EXPECT_EQ(error.code, QC_RC_SERVER_ERROR);
    EXPECT_EQ(error.requestId, 3u);
    protos::Error decoded;
    // For a client using protobuf the error bytes are a serialized protos.Error, so code, message
    // and metadata are read from the decoded message.
    ASSERT_TRUE(decoded.ParseFromString(error.bytes));
    EXPECT_EQ(decoded.code(), "E42");
    EXPECT_EQ(decoded.msg(), "not enough gems");
    EXPECT_EQ(decoded.metadata().size(), 2u);
    EXPECT_EQ(decoded.metadata().at("need"), "5");
    // Pins the names in the schema as well: moving the message to another file or package would
    // fail here even if its bytes still parsed.
    EXPECT_EQ(protos::Error::descriptor()->file()->name(), "error.proto");
    EXPECT_EQ(protos::Error::descriptor()->full_name(), "protos.Error");
}

TEST_F(QuelmoNativeTest, ServerErrorIsJsonForAJsonClient) {
    // Pairs the metadata given to the server with the exact JSON text expected. Without metadata
    // the key is left out altogether instead of being written as an empty object.
    struct Case {
        platform::quelmo::Metadata metadata;
        std::string payload;
    };
    const Case cases[] = {
        {{}, R"({"code":"X","msg":"Y"})"},
        {{{"k", "v"}}, R"({"code":"X","msg":"Y","metadata":{"k":"v"}})"},
    };
    // Has to come before the client is created, because a client keeps the serializer that was the
    // default at that time.
    QuelmoLibrary::SetDefaultSerializer("json");
    qc_client_t* client = Connected();
    uint32_t id = 1;
    for (const auto& c : cases) {
        server.Fail("metagame.m.fail", "X", "Y", c.metadata);
        ASSERT_EQ(Send(client, "metagame.m.fail", "{}", id), QC_RC_OK);
        // The id doubles as the number of errors expected so far: the second round sends id 2 and
        // waits for two errors.
        ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, id));
        Call error = Recorder::Get().Of(Call::Error).back();
        EXPECT_EQ(error.code, QC_RC_SERVER_ERROR);
        EXPECT_EQ(error.bytes, c.payload);
        ++id;
    }
}

TEST_F(QuelmoNativeTest, HandlerThrowingRouteErrorFailsWithItsFields) {
    server.OnRaw("metagame.m.f", [](const std::string&) -> std::string {
        // An exception of this type thrown by a handler reaches the client as the same kind of
        // payload that Fail produces.
        throw platform::quelmo::RouteError("NOPE", "refused", {{"why", "test"}});
    });
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.f", "", 1), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, 1));
    protos::Error decoded;
    ASSERT_TRUE(decoded.ParseFromString(Recorder::Get().Of(Call::Error)[0].bytes));
    EXPECT_EQ(decoded.code(), "NOPE");
    EXPECT_EQ(decoded.msg(), "refused");
    EXPECT_EQ(decoded.metadata().at("why"), "test");
}

TEST_F(QuelmoNativeTest, OtherRequestErrorsCarryTheirCodeAndNoPayload) {
    server.FailWithCode("metagame.m.timeout", QC_RC_TIMEOUT);
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.timeout", "", 1), QC_RC_OK);
    // No handler is registered for this route. The send itself still returns OK, and the invalid
    // route is reported later through the error callback.
    ASSERT_EQ(Send(client, "metagame.m.unknown", "", 2), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, 2));
    auto errors = Recorder::Get().Of(Call::Error);
    // Checked by position, so the errors are expected in the order in which the requests were
    // sent.
    EXPECT_EQ(errors[0].requestId, 1u);
    EXPECT_EQ(errors[0].code, QC_RC_TIMEOUT);
    EXPECT_TRUE(errors[0].bytes.empty());
    EXPECT_EQ(errors[1].requestId, 2u);
    EXPECT_EQ(errors[1].code, QC_RC_INVALID_ROUTE);
}

TEST_F(QuelmoNativeTest, RefusedAndImpossibleSendsReturnNonZeroWithoutCallbacks) {
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    qc_client_t* idle = NewClient();
    EXPECT_EQ(Send(idle, "metagame.m.f", "x", 1), QC_RC_NOT_CONNECTED);
    EXPECT_EQ(Send(nullptr, "metagame.m.f", "x", 1), QC_RC_INVALID_ARG);

    qc_client_t* client = Connected();
    EXPECT_EQ(Send(client, "", "x", 1), QC_RC_INVALID_ARG);
    // Claims 4 bytes behind a null pointer; a null payload with length 0, by contrast, is accepted
    // as an empty body.
    EXPECT_EQ(qc_binding_binary_request(client, "metagame.m.f", nullptr, 4, 1, -1, nullptr, nullptr), QC_RC_INVALID_ARG);
    server.RefuseSends(true);
    EXPECT_EQ(Send(client, "metagame.m.f", "x", 2), QC_RC_SEND_REFUSED);
    server.RefuseSends(false);
    EXPECT_EQ(Send(client, "metagame.m.f", "x", 3), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    // The one accepted send has been answered by now. Going idle gives a callback for any of the
    // refused ones time to appear before the counts are checked.
    EXPECT_TRUE(QuelmoLibrary::WaitIdle());
    EXPECT_TRUE(Recorder::Get().Of(Call::Error).empty());
    EXPECT_EQ(Recorder::Get().Of(Call::Response).size(), 1u);
    // Of the six sends in this test just the last got as far as the server.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(QuelmoNativeTest, HeldAndDelayedRepliesWaitForDeliverNow) {
    server.OnRaw("metagame.m.held", [](const std::string&) { return std::string("held"); });
    server.OnRaw("metagame.m.slow", [](const std::string&) { return std::string("slow"); });
    server.OnRaw("metagame.m.fast", [](const std::string&) { return std::string("fast"); });
    server.Hold("metagame.m.held");
    // The hour is measured on the manual clock, which this test never advances, so the reply
    // cannot come due by itself.
    server.Delay("metagame.m.slow", std::chrono::hours(1));
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.held", "", 1), QC_RC_OK);
    ASSERT_EQ(Send(client, "metagame.m.slow", "", 2), QC_RC_OK);
    ASSERT_EQ(Send(client, "metagame.m.fast", "", 3), QC_RC_OK);
    // The request sent last is answered first, since the two before it are waiting. All three must
    // have reached the server before the early list is taken, or a missing reply would prove
    // nothing.
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    ASSERT_TRUE(server.WaitForRequests(3));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    auto early = Recorder::Get().Of(Call::Response);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].bytes, "fast");

    // Releases both the held and the delayed reply, in the order of their requests: "held" for id
    // 1, then "slow" for id 2. The second call at the end finds nothing left.
    EXPECT_EQ(server.DeliverNow(), 2u);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 3));
    auto all = Recorder::Get().Of(Call::Response);
    EXPECT_EQ(all[1].requestId, 1u);
    EXPECT_EQ(all[1].bytes, "held");
    EXPECT_EQ(all[2].requestId, 2u);
    EXPECT_EQ(all[2].bytes, "slow");
    EXPECT_EQ(server.DeliverNow(), 0u);
}

TEST_F(QuelmoNativeTest, DelayedReplyArrivesByItselfAfterTheDelay) {
    server.OnRaw("metagame.m.slow", [](const std::string&) { return std::string("slow"); });
    server.Delay("metagame.m.slow", std::chrono::milliseconds(20));
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.slow", "", 1), QC_RC_OK);
    // 19 of the 20 ms have passed and nothing may have arrived; the one further millisecond makes
    // the reply due.
    Advance(19);
    EXPECT_TRUE(Recorder::Get().Of(Call::Response).empty());
    Advance(1);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    EXPECT_EQ(Recorder::Get().Of(Call::Response)[0].bytes, "slow");
}

TEST_F(QuelmoNativeTest, UnansweredRequestTimesOutWhenGivenATimeout) {
    server.OnRaw("metagame.m.f", [](const std::string&) { return std::string("late"); });
    server.NeverAnswer("metagame.m.f");
    qc_client_t* client = Connected();
    // Id 9 with a timeout of 1 second. Advancing by 999 ms has to leave it pending, and one more
    // millisecond ends it with the timeout code.
    ASSERT_EQ(Send(client, "metagame.m.f", "", 9, 1), QC_RC_OK);
    Advance(999);
    EXPECT_TRUE(Recorder::Get().Of(Call::Error).empty());
    Advance(1);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, 1));
    EXPECT_EQ(Recorder::Get().Of(Call::Error)[0].code, QC_RC_TIMEOUT);
    EXPECT_EQ(Recorder::Get().Of(Call::Error)[0].requestId, 9u);
}

TEST_F(QuelmoNativeTest, PushReachesEveryConnectedClientWithAPushHandler) {
    qc_client_t* first = Connected();
    qc_client_t* second = Connected();
    // This client is connected but has no push handler, and the idle one below has a handler but
    // no connection. Each lacks one of the two conditions, so exactly one push is expected.
    qc_client_set_push_handler(second, nullptr);
    qc_client_t* idle = NewClient();
    (void)idle;
    server.Push("new_inbox_message", std::string("\x08\x01", 2));
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Push, 1));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    auto pushes = Recorder::Get().Of(Call::Push);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].client, first);
    EXPECT_EQ(pushes[0].route, "new_inbox_message");
    EXPECT_EQ(pushes[0].bytes, std::string("\x08\x01", 2));
    EXPECT_TRUE(pushes[0].onLibraryThread);
}

TEST_F(QuelmoNativeTest, TypedPushFollowsEachClientsSerializer) {
    qc_client_t* binary = Connected();
    // Changes the default for clients created from here on; the one already connected stays with
    // protobuf.
    QuelmoLibrary::SetDefaultSerializer("json");
    qc_client_t* json = Connected();
    google::protobuf::Int32Value value;
    value.set_value(5);
    server.Push("new_inbox_message", value);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Push, 2));
    // The two pushes are matched by client and not by position, so the test does not depend on
    // which is served first.
    for (const auto& push : Recorder::Get().Of(Call::Push)) {
        if (push.client == binary) {
            EXPECT_EQ(push.bytes, value.SerializeAsString());
        } else {
            EXPECT_EQ(push.client, json);
            // In protobuf's JSON mapping an Int32Value is a bare number, so the value 5 becomes
            // the text "5" and not an object.
            EXPECT_EQ(push.bytes, "5");
        }
    }
}

TEST_F(QuelmoNativeTest, ServerEndsConnectionsWithTheirEvents) {
    // Each case holds what the server does and the event, texts and client state it should lead
    // to. A kick or a drop takes the client back to its initial state, while a protocol error is
    // reported on a connection that stays up.
    struct Case {
        std::function<void(LoopbackGameServer&)> act;
        int32_t event;
        std::optional<std::string> first;
        std::optional<std::string> second;
        int32_t state;
    };
    const Case cases[] = {
        {[](LoopbackGameServer& s) { s.Kick(); }, QC_EV_KICKED, std::nullopt, std::nullopt, QC_ST_INITED},
        {[](LoopbackGameServer& s) { s.Drop("EOF", "peer closed"); }, QC_EV_CONNECTION_LOST, "EOF", "peer closed",
         QC_ST_INITED},
        {[](LoopbackGameServer& s) { s.RaiseError("bad packet", "type 9"); }, QC_EV_PROTOCOL_ERROR, "bad packet",
         "type 9", QC_ST_CONNECTED},
    };
    for (const auto& c : cases) {
        // Starts the round with no clients and no recorded calls. Otherwise the server's action
        // would also hit clients of earlier rounds, and the wait for event 2 would be met by old
        // events.
        QuelmoLibrary::ResetForTests();
        Recorder::Get().Clear();
        qc_client_t* client = Connected();
        c.act(server);
        ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
        Call event = LastEvent();
        EXPECT_EQ(event.code, c.event);
        EXPECT_EQ(event.first, c.first);
        EXPECT_EQ(event.second, c.second);
        EXPECT_EQ(event.stateSeen, c.state);
        EXPECT_EQ(qc_client_state(client), c.state);
    }
}

TEST_F(QuelmoNativeTest, StoppedServerDropsItsClients) {
    // A separate server on the heap, so that it can be destroyed in the middle of the test while
    // the fixture's own keeps running.
    auto local = std::make_unique<LoopbackGameServer>();
    qc_client_t* client = NewClient();
    ASSERT_EQ(qc_client_connect(client, local->Host().c_str(), local->Port(), "{}"), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 1));
    // No disconnect is asked for; destroying the server is what has to give the client its
    // connection-lost event.
    local.reset();
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
    EXPECT_EQ(LastEvent().code, QC_EV_CONNECTION_LOST);
    EXPECT_EQ(qc_client_state(client), QC_ST_INITED);
}

TEST_F(QuelmoNativeTest, TypedHandlerSpeaksBinaryOrJsonAsTheClientDoes) {
    // One typed handler serves both clients below: the server converts request and response to the
    // format of the client that sent the request.
    server.On<google::protobuf::StringValue, google::protobuf::Int32Value>(
        "metagame.m.length", [](const google::protobuf::StringValue& request) {
            google::protobuf::Int32Value response;
            response.set_value(static_cast<int32_t>(request.value().size()));
            return response;
        });
    google::protobuf::StringValue request;
    request.set_value("hello");
    qc_client_t* binary = Connected();
    ASSERT_EQ(Send(binary, "metagame.m.length", request.SerializeAsString(), 1), QC_RC_OK);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    google::protobuf::Int32Value reply;
    ASSERT_TRUE(reply.ParseFromString(Recorder::Get().Of(Call::Response)[0].bytes));
    EXPECT_EQ(reply.value(), 5);

    QuelmoLibrary::SetDefaultSerializer("json");
    qc_client_t* json = Connected();
    // A StringValue is a bare string in JSON, hence the quotes inside the literal; its three
    // characters give the reply "3".
    ASSERT_EQ(Send(json, "metagame.m.length", "\"hey\"", 2), QC_RC_OK);
    // This text cannot be parsed, so the typed handler has no request to work on, and the client
    // gets an error in its own format, JSON.
    ASSERT_EQ(Send(json, "metagame.m.length", "{broken", 3), QC_RC_OK);
    // The binary client's reply is still recorded, so the JSON reply is the second response and
    // has index 1.
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 2));
    EXPECT_EQ(Recorder::Get().Of(Call::Response)[1].bytes, "3");
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Error, 1));
    auto error = nlohmann::json::parse(Recorder::Get().Of(Call::Error)[0].bytes);
    EXPECT_EQ(error["code"], "LOOPBACK-BAD-REQUEST");
}

TEST_F(QuelmoNativeTest, SerializerNameIsACopyTheCallerFrees) {
    qc_client_t* client = NewClient();
    // The returned string belongs to the caller and goes back through the library's own free
    // function, also when the name is empty, as it is for a null client.
    char* name = qc_client_serializer(client);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "protobuf");
    qc_client_free_serializer(name);

    // Changes this existing client, whereas SetDefaultSerializer affects clients created later.
    QuelmoLibrary::SetSerializer(client, "json");
    name = qc_client_serializer(client);
    EXPECT_STREQ(name, "json");
    qc_client_free_serializer(name);

    name = qc_client_serializer(nullptr);
    EXPECT_STREQ(name, "");
    qc_client_free_serializer(name);
}

TEST_F(QuelmoNativeTest, ResultAndEventCodesHaveTexts) {
    const std::pair<int32_t, const char*> codes[] = {
        {QC_RC_OK, "QC_RC_OK"},
        {QC_RC_INVALID_JSON, "QC_RC_INVALID_JSON"},
        {QC_RC_TIMEOUT, "QC_RC_TIMEOUT"},
        {QC_RC_SEND_REFUSED, "QC_RC_SEND_REFUSED"},
        {QC_RC_SERVER_ERROR, "QC_RC_SERVER_ERROR"},
        {-99, "QC_RC_UNKNOWN"},
    };
    for (const auto& [rc, text] : codes)
        EXPECT_STREQ(qc_client_rc_str(rc), text);
    // The numbers are written out so that a renumbering of the events would fail here. 0 and 8 lie
    // just outside the valid range of 1 to 7 and give the text for unknown.
    const std::pair<int32_t, const char*> events[] = {
        {1, "QC_EV_CONNECTED"},          {2, "QC_EV_CONNECT_ERROR"}, {3, "QC_EV_CONNECT_FAILED"},
        {4, "QC_EV_DISCONNECTED"},       {5, "QC_EV_KICKED"},        {6, "QC_EV_CONNECTION_LOST"},
        {7, "QC_EV_PROTOCOL_ERROR"},     {0, "QC_EV_UNKNOWN"},       {8, "QC_EV_UNKNOWN"},
    };
    for (const auto& [ev, text] : events)
        EXPECT_STREQ(qc_client_ev_str(ev), text);
}

TEST_F(QuelmoNativeTest, LogFunctionGetsLevelsAtOrAboveTheDefaultLevel) {
    ASSERT_EQ(qc_binding_init_log_function(quelmo_test::OnLog), QC_RC_OK);
    struct Case {
        int32_t threshold;
        std::vector<int32_t> delivered;
    };
    const Case cases[] = {
        {QC_LOG_DEBUG, {0, 1, 2, 3, 4, 5}},
        {QC_LOG_WARN, {2, 3, 4, 5}},
        {QC_LOG_DISABLE, {}},
    };
    for (const auto& c : cases) {
        Recorder::Get().Clear();
        qc_lib_set_default_log_level(c.threshold);
        for (int32_t level : {0, 1, 2, 3, 4, 5})
            QuelmoLibrary::EmitLog(level, "line " + std::to_string(level));
        // Waiting for a number of lines could not show that too many arrived, and the last case
        // expects none, so the test lets the library go idle and then compares the full list.
        ASSERT_TRUE(QuelmoLibrary::WaitIdle());
        std::vector<int32_t> got;
        for (const auto& line : Recorder::Get().Of(Call::LogLine)) {
            got.push_back(line.code);
            EXPECT_EQ(line.bytes, "line " + std::to_string(line.code));
            EXPECT_TRUE(line.onLibraryThread);
        }
        EXPECT_EQ(got, c.delivered) << c.threshold;
    }
    Recorder::Get().Clear();
    // The threshold is still QC_LOG_DISABLE from the last round, so this line arrives just because
    // it bypasses the filter.
    QuelmoLibrary::EmitLogUnfiltered(7, "any level");
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::LogLine, 1));
    EXPECT_EQ(Recorder::Get().Of(Call::LogLine)[0].code, 7);

    // Scripts the result of installing a log function, so that a caller's failure path can be
    // reached.
    QuelmoLibrary::SetLogFunctionResult(QC_RC_ERROR);
    EXPECT_EQ(qc_binding_init_log_function(quelmo_test::OnLog), QC_RC_ERROR);
}

TEST_F(QuelmoNativeTest, LibraryNeverLogsTheHandshake) {
    ASSERT_EQ(qc_binding_init_log_function(quelmo_test::OnLog), QC_RC_OK);
    // The lowest threshold used in these tests, so that as many lines as possible are searched for
    // the token.
    qc_lib_set_default_log_level(QC_LOG_DEBUG);
    qc_client_t* client = Connected(R"({"securityToken":"s3cr3t"})");
    qc_client_disconnect(client);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Event, 2));
    auto lines = Recorder::Get().Of(Call::LogLine);
    // Without at least one line the loop below would pass without having checked anything.
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines)
        EXPECT_EQ(line.bytes.find("s3cr3t"), std::string::npos) << line.bytes;
}

TEST_F(QuelmoNativeTest, LibInitCaFileAndAssertAreCaptured) {
    qc_binding_lib_init(QC_LOG_DISABLE, nullptr, nullptr, quelmo_test::OnAssert, "linux", "1", "0.9.3");
    auto init = QuelmoLibrary::LibInit();
    EXPECT_TRUE(init.called);
    EXPECT_EQ(init.logLevel, QC_LOG_DISABLE);
    // Null paths are captured as absent values, which keeps them apart from empty strings.
    EXPECT_FALSE(init.caFile);
    EXPECT_FALSE(init.caPath);
    EXPECT_TRUE(init.assertCallback);
    EXPECT_EQ(init.platform, "linux");
    EXPECT_EQ(init.buildNumber, "1");
    EXPECT_EQ(init.appVersion, "0.9.3");
    EXPECT_EQ(QuelmoLibrary::DefaultLogLevel(), QC_LOG_DISABLE);

    tr_uv_tls_set_ca_file("/data/ca.pem", nullptr);
    auto ca = QuelmoLibrary::CaFile();
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca->caFile, "/data/ca.pem");
    EXPECT_FALSE(ca->caPath);

    QuelmoLibrary::RaiseAssert("x != 0", "client.c", 12);
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Assert, 1));
    auto assertion = Recorder::Get().Of(Call::Assert)[0];
    // The Recorder reuses its general fields for an assertion: the expression is in bytes, the
    // source file in route and the line number in code.
    EXPECT_EQ(assertion.bytes, "x != 0");
    EXPECT_EQ(assertion.route, "client.c");
    EXPECT_EQ(assertion.code, 12);
}

// Serves as both the counter and the user data: its address is handed to the library, and
// CountDestructor checks that the same pointer comes back.
int destructorCalls = 0;
void CountDestructor(void* data) {
    ++destructorCalls;
    EXPECT_EQ(data, &destructorCalls);
}

TEST_F(QuelmoNativeTest, RemovedEventHandlerIsReleasedAndHearsNothing) {
    // The counter is a global and would keep its value if the test were repeated in the same
    // process.
    destructorCalls = 0;
    qc_client_t* client = qc_binding_create(1, 0, 1, 4);
    int32_t id = qc_client_add_ev_handler(client, quelmo_test::OnEvent, &destructorCalls, CountDestructor);
    ASSERT_GE(id, 1);
    EXPECT_EQ(qc_client_rm_ev_handler(client, id), QC_RC_OK);
    // Read right after the removal, so the destructor has to have run before the call returned.
    // The repeated removal finds no such handler, and the total of 2 at the end shows that it did
    // not release the data again.
    EXPECT_EQ(destructorCalls, 1);
    EXPECT_EQ(qc_client_rm_ev_handler(client, id), QC_RC_INVALID_ARG);
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    // With its handler removed the client has no event to wait for, so the connection is observed
    // from the server's side.
    ASSERT_TRUE(server.WaitForConnections(1));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    EXPECT_TRUE(Recorder::Get().Of(Call::Event).empty());

    // A handler still registered at destroy is released too.
    qc_client_add_ev_handler(client, quelmo_test::OnEvent, &destructorCalls, CountDestructor);
    EXPECT_EQ(qc_binding_destroy(client), QC_RC_OK);
    EXPECT_EQ(destructorCalls, 2);
}

TEST_F(QuelmoNativeTest, DestroyedHandleIsRefusedAndGetsNoFurtherCallbacks) {
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    // Holds the reply so that a request is still open when the client is destroyed.
    server.Hold("metagame.m.f");
    qc_client_t* client = Connected();
    ASSERT_EQ(Send(client, "metagame.m.f", "x", 1), QC_RC_OK);
    ASSERT_TRUE(server.WaitForRequests(1));
    // Counts recorded calls of any kind. Unlike a disconnect, destroying a connected client must
    // add neither an event nor a reset error for the open request.
    size_t events = Recorder::Get().Calls().size();

    EXPECT_EQ(qc_binding_destroy(client), QC_RC_OK);
    // The held reply went away with its client, so there is nothing to deliver. The push that
    // follows finds no connected client either.
    EXPECT_EQ(server.DeliverNow(), 0u);
    server.Push("new_inbox_message", std::string("p"));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    EXPECT_EQ(Recorder::Get().Calls().size(), events);
    EXPECT_EQ(server.ConnectedClients(), 0u);

    EXPECT_EQ(qc_binding_destroy(client), QC_RC_INVALID_ARG);
    // The state call has no error result to return, so a destroyed handle is answered with the
    // unknown state, while the calls around it report an invalid argument.
    EXPECT_EQ(qc_client_state(client), QC_ST_UNKNOWN);
    EXPECT_EQ(qc_client_connect(client, "127.0.0.1", server.Port(), "{}"), QC_RC_INVALID_ARG);
    EXPECT_EQ(qc_client_disconnect(client), QC_RC_INVALID_ARG);
    EXPECT_EQ(Send(client, "metagame.m.f", "x", 2), QC_RC_INVALID_ARG);
    EXPECT_EQ(QuelmoLibrary::LiveClients(), 0u);
    // A new client never reuses the destroyed handle.
    EXPECT_NE(qc_binding_create(1, 0, 1, 4), client);
}

TEST_F(QuelmoNativeTest, CallbacksMayCallBackIntoTheLibrary) {
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    qc_client_t* client = qc_binding_create(1, 0, 1, 4);
    // Sends a request from inside the connected event, as a client on the library thread may.
    static qc_client_t* target = nullptr;
    target = client;
    // The C API takes a plain function pointer, so the lambda cannot capture anything and uses the
    // client passed to it. Sending from here works because the state is already connected when the
    // event is raised; a lock held by the library across the callback could hang this test. In the
    // request, 2 is the length of "in" and 5 the request id.
    qc_client_add_ev_handler(
        client,
        [](qc_client_t* c, int32_t ev, void*, const char*, const char*) {
            if (ev == QC_EV_CONNECTED)
                qc_binding_binary_request(c, "metagame.m.f", "in", 2, 5, -1, quelmo_test::OnResponse,
                                          quelmo_test::OnError);
        },
        nullptr, nullptr);
    ASSERT_EQ(qc_client_connect(client, server.Host().c_str(), server.Port(), "{}"), QC_RC_OK);
    // This client's handler records no events, so the test waits for the response, which can only
    // follow a successful connect.
    ASSERT_TRUE(Recorder::Get().WaitFor(Call::Response, 1));
    EXPECT_EQ(Recorder::Get().Of(Call::Response)[0].bytes, "in");
    EXPECT_EQ(Recorder::Get().Of(Call::Response)[0].client, target);
}

}  // namespace
