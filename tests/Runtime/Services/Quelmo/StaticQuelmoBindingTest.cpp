/*
 * Runs the static binding against a loopback server, from library set-up through connect, request,
 * push and dispose to certificate files. A test calls the binding, the library answers on its own
 * thread, the dispatcher queues the result, and an engine tick or PumpUntil runs it, so that a
 * RecordingListener notes one text line per callback. The tests mostly compare those lines in
 * order. Much of the state under test is static and outlives a single test, so the fixture resets
 * it before and after each one. Initialisation happens at the first use of the binding, which is
 * why scripted device or host data is set before that use.
 */
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/QuelmoBinding.h"
#include "engine/async/MainThread.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "quelmo/error.pb.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::quelmo::LoopbackGameServer;
using platform::quelmo::QuelmoLibrary;
using Quelmo::NetworkError;
using Quelmo::QuelmoClientHandle;
using Quelmo::QuelmoError;
using Quelmo::QuelmoNetWorkState;
using Quelmo::StaticQuelmoBinding;
using Format = Quelmo::ProtobufSerializer::SerializationFormat;

// The words returned here become part of the recorded lines, which tests compare literally, so
// renaming one means changing the expected strings too.
std::string StateName(QuelmoNetWorkState state) {
    switch (state) {
        case QuelmoNetWorkState::Closed: return "Closed";
        case QuelmoNetWorkState::Connecting: return "Connecting";
        case QuelmoNetWorkState::FailToConnect: return "FailToConnect";
        case QuelmoNetWorkState::Connected: return "Connected";
        case QuelmoNetWorkState::Disconnected: return "Disconnected";
        case QuelmoNetWorkState::Timeout: return "Timeout";
        case QuelmoNetWorkState::Error: return "Error";
        case QuelmoNetWorkState::Kicked: return "Kicked";
    }
    // Reached only for a value outside the listed enumerators. With no default label, a compiler
    // can warn when a new enumerator has no case.
    return "?";
}

// Keeps absent metadata apart from empty metadata: code X and message Y give "X|Y|no metadata"
// when there is none, but "X|Y|{}" when the map is present and empty. Entries appear in the map's
// own iteration order.
std::string ErrorText(const QuelmoError& error) {
    std::string text = error.Code() + "|" + error.Msg() + "|";
    if (!error.Metadata()) return text + "no metadata";
    text += "{";
    for (const auto& [k, v] : *error.Metadata()) text += k + "=" + v + ";";
    return text + "}";
}

// Records every call as a line, and whether it ran on the main thread.
class RecordingListener : public Quelmo::IQuelmoListener {
public:
    void OnRequestResponse(uint32_t requestId, const std::string& body) override {
        Add("response " + std::to_string(requestId) + " " + body);
    }
    void OnRequestError(uint32_t requestId, const QuelmoError& error) override {
        Add("error " + std::to_string(requestId) + " " + ErrorText(error));
    }
    void OnNetworkEvent(QuelmoNetWorkState state, const std::optional<NetworkError>& error) override {
        // The texts are added only when an error is present, so "event Disconnected" and "event
        // Disconnected lost/why" tell a plain disconnect from one that carries a reason.
        Add("event " + StateName(state) + (error ? " " + error->Error() + "/" + error->Description() : ""));
    }
    void OnUserDefinedPush(const std::string& route, const std::string& body) override {
        Add("push " + route + " " + body);
    }

    // Returns a copy made under the lock, so a test can compare or poll it while another thread is
    // still adding lines.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }
    // Also true when nothing has been recorded, so it means something only next to a check that
    // calls did arrive.
    bool AllOnMain() const {
        std::lock_guard lock(mutex);
        return allOnMain;
    }
    // Optional hook, run after each recorded call on the calling thread. It is read without the
    // lock, so set it while no callback can be running.
    std::function<void()> onCall;

private:
    // The line is stored before the hook runs, so a call whose hook throws is still counted.
    void Add(std::string line) {
        {
            std::lock_guard lock(mutex);
            calls.push_back(std::move(line));
            // Once a single call arrives off the main thread this stays false for the life of the
            // recorder.
            allOnMain = allOnMain && engine::MainThread::IsMainThread();
        }
        // Runs outside the locked block because std::mutex is not recursive: a hook that called
        // Calls() under the lock would deadlock.
        if (onCall) onCall();
    }
    // Mutable so that the const readers can lock it; it guards calls and allOnMain.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    bool allOnMain = true;
};

class StaticQuelmoBindingTest : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown gives a known start even if code outside this fixture
    // used the binding earlier in the same process.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Static and free of fixture members, so a test can also call it halfway through to start
    // again; the server and listener are left as they are.
    static void Reset() {
        QuelmoLibrary::ResetForTests();
        StaticQuelmoBinding::ResetForTests();
        Quelmo::MainQueueDispatcher::ResetForTests();
        // Tests change the log function result and the default serializer, so both get their usual
        // values here: 0 lets initialisation succeed, and "protobuf" is the format tests get
        // unless they choose another.
        QuelmoLibrary::SetLogFunctionResult(0);
        QuelmoLibrary::SetDefaultSerializer("protobuf");
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        engine::Engine::ResetForTests();
    }

    // Creates a client with TLS on, polling and reconnect off and a connect timeout of 5. A null
    // argument means the fixture's listener.
    QuelmoClientHandle NewClient(std::shared_ptr<RecordingListener> l = nullptr) {
        return StaticQuelmoBinding::CreateClient(true, false, false, 5, l ? l : listener);
    }

    // Returns a client whose connect event has already been delivered. It expects that event to be
    // the listener's only line, so a test that connects several clients in turn must install a
    // fresh listener before each call.
    QuelmoClientHandle Connected(const std::string& handshake = "{}") {
        QuelmoClientHandle handle = NewClient();
        StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), handshake);
        EXPECT_TRUE(PumpUntil([&] { return !listener->Calls().empty(); }));
        EXPECT_EQ(listener->Calls(), std::vector<std::string>{"event Connected"});
        return handle;
    }

    // The last argument is the total number of lines to wait for, not the number of new ones:
    // after Connected() one line exists, so 2 waits for a single reply. The body is the text
    // "body" and the timeout is -1.
    std::vector<std::string> RequestAndWait(QuelmoClientHandle handle, const std::string& route, uint32_t id,
                                            size_t calls) {
        StaticQuelmoBinding::Request(handle, route, std::string("body"), id, -1);
        // Uses "at least" so that an extra line ends the wait instead of letting it time out;
        // callers then look at the last line.
        EXPECT_TRUE(PumpUntil([&] { return listener->Calls().size() >= calls; }));
        return listener->Calls();
    }

    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // server and an empty listener.
    LoopbackGameServer server;
    // This pointer keeps the recorder alive, as the binding holds it weakly. Assigning a new
    // recorder gives up the fixture's hold on the old one.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(StaticQuelmoBindingTest, FirstUseInstallsTheLogFunctionAndInitialisesTheLibraryForAndroid) {
    // Must come before the first use of the binding, because the version code is read during
    // initialisation: 4711 here becomes the build number "4711" below.
    platform::java::AndroidDevice::Get().Script([](platform::java::AndroidDeviceState& s) { s.versionCode = 4711; });
    StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Disable);
    const auto init = QuelmoLibrary::LibInit();
    EXPECT_TRUE(init.called);
    EXPECT_EQ(init.logLevel, QC_LOG_DISABLE);
    // Initialisation passes no certificate file or path; those are set separately through
    // SetCertificateName.
    EXPECT_FALSE(init.caFile.has_value());
    EXPECT_FALSE(init.caPath.has_value());
    EXPECT_TRUE(init.assertCallback);
    EXPECT_EQ(init.platform, "android");
    EXPECT_EQ(init.buildNumber, "4711");
    // This test sets no host info, so "3.0" and the Android platform are what the binding reports
    // by default.
    EXPECT_EQ(init.appVersion, "3.0");
    EXPECT_EQ(QuelmoLibrary::DefaultLogLevel(), QC_LOG_DISABLE);
    EXPECT_EQ(StaticQuelmoBinding::QueueDispatcher(), Quelmo::MainQueueDispatcher::Instance());
    QuelmoLibrary::RaiseAssert("x", "y.c", 3);  // ignored
}

TEST_F(StaticQuelmoBindingTest, OtherPlatformsSendTheirNameAndBuildNumberOne) {
    // Has to precede SetLogLevel, which is the first use and hands these values to the library.
    StaticQuelmoBinding::SetHostInfo({Quelmo::RuntimePlatform::LinuxPlayer, "7.2"});
    StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Warn);
    const auto init = QuelmoLibrary::LibInit();
    EXPECT_EQ(init.platform, "linux");
    // Only Android has a version code to read; Linux gets the fixed build number "1".
    EXPECT_EQ(init.buildNumber, "1");
    EXPECT_EQ(init.appVersion, "7.2");
    EXPECT_EQ(QuelmoLibrary::DefaultLogLevel(), QC_LOG_WARN);
    EXPECT_EQ(StaticQuelmoBinding::LogLevel(), Quelmo::QuelmoLogLevel::Warn);
}

// Needs no fixture, since the mapping depends on its argument alone. Editor and player builds of
// one system share a name, while WebGLPlayer comes out as the enumerator's own name.
TEST(StaticQuelmoBindingPlatformName, FollowsThePlatformTable) {
    using P = Quelmo::RuntimePlatform;
    const std::vector<std::pair<P, std::string>> table = {
        {P::OSXEditor, "mac"},     {P::OSXPlayer, "mac"},   {P::WindowsPlayer, "windows"},
        {P::WindowsEditor, "windows"}, {P::IPhonePlayer, "ios"}, {P::Android, "android"},
        {P::LinuxPlayer, "linux"}, {P::LinuxEditor, "linux"}, {P::WebGLPlayer, "WebGLPlayer"}};
    for (const auto& [platform, name] : table) EXPECT_EQ(StaticQuelmoBinding::PlatformName(platform), name);
}

TEST_F(StaticQuelmoBindingTest, InitialisationFailuresAreRaisedAndRetriedAtTheNextUse) {
    // A non-zero result from installing the log function must surface as an exception at the first
    // use.
    QuelmoLibrary::SetLogFunctionResult(-1);
    try {
        StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Disable);
        // Reached only if the call did not throw; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no failure";
    } catch (const Quelmo::QuelmoException& e) {
        EXPECT_STREQ(e.what(), "Cannot initialize log function");
    }
    // The log function now succeeds, so the next attempt gets further and fails at the version
    // code instead.
    QuelmoLibrary::SetLogFunctionResult(0);

    // The versionCode cannot be read: the bridge's error, no fallback build number.
    platform::java::AndroidDevice::Get().Script([](platform::java::AndroidDeviceState& s) {
        // With no activity the version code is out of reach, although 99 is already scripted; the
        // 99 shows up only after the activity is back.
        s.activityPresent = false;
        s.versionCode = 99;
    });
    EXPECT_ANY_THROW(NewClient());
    platform::java::AndroidDevice::Get().Script([](platform::java::AndroidDeviceState& s) { s.activityPresent = true; });
    // Returns the accessor to its starting state, so the retry does not depend on anything left
    // from the failed attempt.
    Orvane::Platform::AndroidActivityAccessor::ResetForTests();
    EXPECT_NE(NewClient(), nullptr);  // the client creation initialises the library again
    // Seeing 99 proves that the failed attempts were not remembered as a finished initialisation.
    EXPECT_EQ(QuelmoLibrary::LibInit().buildNumber, "99");
}

TEST_F(StaticQuelmoBindingTest, CreateClientRegistersOneHandlerEachAndFailsCleanly) {
    // The arguments are TLS, polling, reconnect and connect timeout, in that order. The values
    // differ from NewClient's in the last two, so a fixed default would be noticed.
    QuelmoClientHandle handle = StaticQuelmoBinding::CreateClient(true, false, true, 12, listener);
    const auto info = QuelmoLibrary::Client(handle);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->tls);
    EXPECT_FALSE(info->polling);
    EXPECT_TRUE(info->reconnect);
    EXPECT_EQ(info->connTimeout, 12);
    // Exactly one event handler matters, because a second registration would report each network
    // event twice.
    EXPECT_EQ(info->eventHandlers, 1u);
    EXPECT_TRUE(info->pushHandler);

    QuelmoLibrary::SetCreateFails(true);
    try {
        NewClient();
        ADD_FAILURE() << "no failure";
    } catch (const Quelmo::QuelmoException& e) {
        EXPECT_STREQ(e.what(), "Fail to create a client");
    }
    QuelmoLibrary::SetCreateFails(false);
    // Only the first client counts: the failed creation left no live client behind.
    EXPECT_EQ(QuelmoLibrary::LiveClients(), 1u);
}

TEST_F(StaticQuelmoBindingTest, ConnectPassesTheHandshakeAndReportsAtTheNextFrameOnMain) {
    QuelmoClientHandle handle = NewClient();
    StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), R"({"token":"t"})");
    ASSERT_TRUE(server.WaitForConnections(1));
    // Waits until the library's callback has finished, so the empty list that follows shows the
    // event was queued and not merely late.
    QuelmoLibrary::WaitIdle();
    EXPECT_TRUE(listener->Calls().empty());  // the callback has run; the listener hears of it next frame
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(listener->Calls(), std::vector<std::string>{"event Connected"});
    EXPECT_TRUE(listener->AllOnMain());
    // Compared as parsed JSON, so spacing and key order in the handshake text do not matter.
    EXPECT_EQ(server.LastHandshake(), nlohmann::json({{"token", "t"}}));
    EXPECT_EQ(StaticQuelmoBinding::State(handle), Quelmo::QuelmoClientState::Connected);

    StaticQuelmoBinding::Disconnect(handle);
    ASSERT_TRUE(PumpUntil([&] { return listener->Calls().size() == 2; }));
    EXPECT_EQ(listener->Calls().back(), "event Disconnected");
    // After a disconnect the handle is still valid and reports Inited, the state of a client that
    // has been created but is not connected.
    EXPECT_EQ(StaticQuelmoBinding::State(handle), Quelmo::QuelmoClientState::Inited);
}

TEST_F(StaticQuelmoBindingTest, EmptyOrAbsentHandshakePassesNone) {
    for (const std::optional<std::string>& handshake : {std::optional<std::string>(""), std::optional<std::string>()}) {
        // Each pass waits for exactly one handshake, so the one captured in the previous pass has
        // to go first.
        server.ClearCaptures();
        QuelmoClientHandle handle = NewClient();
        StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), handshake);
        ASSERT_TRUE(PumpUntil([&] { return server.Handshakes().size() == 1; }));
        EXPECT_EQ(server.Handshakes()[0].json, "{}");  // what the library sends without options
    }
}

TEST_F(StaticQuelmoBindingTest, ConnectFailuresCarryTheirTexts) {
    QuelmoClientHandle handle = NewClient();
    try {
        // The text is not valid JSON, so Connect throws. The client stays usable, as the valid
        // Connect on the same handle afterwards shows.
        StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), "{not json");
        ADD_FAILURE() << "no failure";
    } catch (const Quelmo::QuelmoException& e) {
        EXPECT_STREQ(e.what(), "Cannot connect: invalid handshake options json data");
    }
    StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), "{}");
    try {
        // The second call fails with a different text, which separates a refused connect from bad
        // handshake data.
        StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), "{}");  // already connecting
        ADD_FAILURE() << "no failure";
    } catch (const Quelmo::QuelmoException& e) {
        EXPECT_STREQ(e.what(), "Error when Connect was called");
    }
}

TEST_F(StaticQuelmoBindingTest, NullHandleIsRefusedBeforeAnyNativeCall) {
    // A live connected client and a working route make a stray native call visible: it would
    // change this client's state or show up in the server's requests.
    QuelmoClientHandle handle = Connected();
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    const std::vector<std::function<void()>> calls = {
        [&] { StaticQuelmoBinding::Connect(nullptr, server.Host(), server.Port(), "{}"); },
        [] { StaticQuelmoBinding::Disconnect(nullptr); },
        [] { StaticQuelmoBinding::State(nullptr); },
        [] { StaticQuelmoBinding::Request(nullptr, "metagame.m.f", std::string("x"), 1, -1); },
        [] { StaticQuelmoBinding::ClientSerializer(nullptr); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const Quelmo::QuelmoNullHandleException& e) {
            EXPECT_STREQ(e.what(), "invalid client");
        }
    }
    // Lets work already handed to the library finish, so the empty request list cannot be the
    // result of checking too early.
    QuelmoLibrary::WaitIdle();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(StaticQuelmoBinding::State(handle), Quelmo::QuelmoClientState::Connected);
    // Dispose reports a null handle as a client that was not found, unlike the calls above, which
    // report an invalid client.
    EXPECT_THROW(StaticQuelmoBinding::Dispose(nullptr), Quelmo::QuelmoClientNotFoundException);
}

TEST_F(StaticQuelmoBindingTest, RequestReachesTheServerAndTheReplyTheListenerOnMain) {
    QuelmoClientHandle handle = Connected();
    server.OnRaw("metagame.m.echo", [](const std::string& body) { return "re:" + body; });
    // Waits for two lines, the connect event and the reply. The handler turns "body" into
    // "re:body", and the id 7 comes back with it.
    EXPECT_EQ(RequestAndWait(handle, "metagame.m.echo", 7, 2).back(), "response 7 re:body");
    EXPECT_TRUE(listener->AllOnMain());
    // An absent body reaches the server as an empty string, so the echo is "re:" with nothing
    // after it. The timeout of 30 must arrive unchanged, just as -1 did for the first request.
    StaticQuelmoBinding::Request(handle, "metagame.m.echo", std::nullopt, 8, 30);
    ASSERT_TRUE(PumpUntil([&] { return listener->Calls().size() == 3; }));
    EXPECT_EQ(listener->Calls().back(), "response 8 re:");
    const auto requests = server.Requests("metagame.m.echo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "body");
    EXPECT_EQ(requests[0].requestId, 7u);
    EXPECT_EQ(requests[0].timeout, -1);
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[1].timeout, 30);
}

TEST_F(StaticQuelmoBindingTest, RefusedSendReachesTheListenerBeforeRequestReturns) {
    QuelmoClientHandle handle = Connected();
    server.RefuseSends(true);
    StaticQuelmoBinding::Request(handle, "metagame.m.f", std::string("x"), 3, -1);
    // Checked without pumping: the error is delivered inside Request, on the caller's thread, and
    // does not pass through the queue.
    EXPECT_EQ(listener->Calls().back(), "error 3 QLM-LIB-INT|Failed to send request|no metadata");
    // Nothing is pending, so the listener will not hear of the same failure again at the next
    // frame.
    EXPECT_EQ(Quelmo::MainQueueDispatcher::Instance()->Pending(), 0u);
}

TEST_F(StaticQuelmoBindingTest, ServerErrorsKeepTheServersFieldsInEitherFormat) {
    struct Case {
        std::string serializer;
        platform::quelmo::Metadata metadata;
        std::string expected;
    };
    // Empty metadata from the server is expected as "{}" and not as "no metadata": a decoded
    // server error carries a map even if it has no entries.
    const std::vector<Case> cases = {
        {"json", {}, "error 1 X|Y|{}"},
        {"json", {{"k", "v"}, {"n", "2"}}, "error 1 X|Y|{k=v;n=2;}"},
        {"protobuf", {}, "error 1 X|Y|{}"},
        {"protobuf", {{"k", "v"}}, "error 1 X|Y|{k=v;}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serializer + " " + c.expected);
        // Set before the client is created, so that the new client picks up this format.
        QuelmoLibrary::SetDefaultSerializer(c.serializer);
        // Connected() expects an empty recorder, and the one from the previous pass already holds
        // lines.
        listener = std::make_shared<RecordingListener>();
        QuelmoClientHandle handle = Connected();
        server.Fail("metagame.m.bad", "X", "Y", c.metadata);
        EXPECT_EQ(RequestAndWait(handle, "metagame.m.bad", 1, 2).back(), c.expected);
        // Disposing in each pass leaves one live client at a time, so earlier clients cannot add
        // events to a later case.
        StaticQuelmoBinding::Dispose(handle);
    }
}

TEST_F(StaticQuelmoBindingTest, OtherRequestErrorsAreInternalWithTheLibrarysCodeText) {
    QuelmoClientHandle handle = Connected();
    server.FailWithCode("metagame.m.slow", QC_RC_TIMEOUT);
    // Without a server error record the binding fills the fields itself: the name of the result
    // code becomes the code, the message is fixed and there is no metadata.
    EXPECT_EQ(RequestAndWait(handle, "metagame.m.slow", 4, 2).back(),
              "error 4 QC_RC_TIMEOUT|Internal Quelmo error|no metadata");
}

// A server that answers every request with a scripted result code and raw payload.
class ScriptedEndpoint : public platform::quelmo::ServerEndpoint {
public:
    // A default answer accepts the connect, which the test relies on when it waits for the connect
    // event.
    platform::quelmo::ConnectAnswer Connect(uint64_t, const std::string&) override { return {}; }
    void Request(uint64_t client, uint64_t seq, platform::quelmo::IncomingRequest) override {
        // Completes the request at once, within the call, with whatever outcome holds at that
        // moment.
        platform::quelmo::Core::Get().Complete(client, seq, outcome);
    }
    void HeldConnectAccepted(uint64_t) override {}
    void ClientGone(uint64_t) override {}
    bool RefusesSends() const override { return false; }
    // Set this before sending a request; it stays in force for later requests until it is
    // replaced.
    platform::quelmo::Outcome outcome;
};

TEST_F(StaticQuelmoBindingTest, ServerErrorPayloadsThatAreNotErrorRecordsStillFailTheRequest) {
    protos::Error typed;
    typed.set_code("C");
    typed.set_msg("M");
    struct Case {
        std::string serializer;
        std::string payload;
        std::string expected;
    };
    // The result when a payload cannot be read as an error record: the request still fails, but
    // under the name of the result code instead of the server's own fields.
    const std::string internal = "QC_RC_SERVER_ERROR|Internal Quelmo error|no metadata";
    // A JSON record needs string values for code and msg. Metadata may be left out, but if given
    // it must be an object of plain values: 3 and true become the texts "3" and "true", a nested
    // object spoils the record, and unknown keys are ignored. An empty payload is invalid JSON but
    // a valid protobuf message with all fields at their defaults, hence "||{}".
    const std::vector<Case> cases = {
        {"json", "not json", internal},
        {"json", R"(["code","msg"])", internal},
        {"json", R"({"msg":"Y"})", internal},
        {"json", R"({"code":"X"})", internal},
        {"json", R"({"code":1,"msg":"Y"})", internal},
        {"json", R"({"code":"X","msg":null})", internal},
        {"json", R"({"code":"X","msg":"Y","metadata":[1]})", internal},
        {"json", R"({"code":"X","msg":"Y","metadata":{"a":{"b":1}}})", internal},
        {"json", "", internal},
        {"json", R"({"code":"X","msg":"Y","metadata":{"n":3,"b":true}})", "X|Y|{b=true;n=3;}"},
        {"json", R"({"code":"X","msg":"Y","extra":1})", "X|Y|{}"},
        {"protobuf", "\xff\xff\xff", internal},
        {"protobuf", "", "||{}"},
        {"protobuf", typed.SerializeAsString(), "C|M|{}"},
    };
    auto endpoint = std::make_shared<ScriptedEndpoint>();
    // The key is host and port joined by a colon, so connecting to "scripted" on port 1 finds this
    // endpoint instead of the loopback server.
    ASSERT_TRUE(platform::quelmo::Core::Get().RegisterServer("scripted:1", endpoint));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serializer + " " + c.payload);
        QuelmoLibrary::SetDefaultSerializer(c.serializer);
        listener = std::make_shared<RecordingListener>();
        QuelmoClientHandle handle = NewClient();
        StaticQuelmoBinding::Connect(handle, "scripted", 1, "{}");
        ASSERT_TRUE(PumpUntil([&] { return listener->Calls().size() == 1; }));
        // Assigned before the request goes out, because the endpoint answers with it immediately.
        endpoint->outcome = {QC_RC_SERVER_ERROR, c.payload};
        EXPECT_EQ(RequestAndWait(handle, "metagame.m.f", 9, 2).back(), "error 9 " + c.expected);
        StaticQuelmoBinding::Dispose(handle);
    }
    // The registration sits in a shared core object and not in the fixture, so it is removed by
    // hand.
    platform::quelmo::Core::Get().UnregisterServer("scripted:1");
}

TEST_F(StaticQuelmoBindingTest, PushesReachTheListenerAtTheNextFrame) {
    Connected();
    server.Push("new_inbox_message", std::string("bytes"));
    QuelmoLibrary::WaitIdle();
    // Still only the connect event: the push has been received but waits in the queue for a frame.
    EXPECT_EQ(listener->Calls().size(), 1u);
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(listener->Calls().back(), "push new_inbox_message bytes");
}

TEST_F(StaticQuelmoBindingTest, NetworkEventsMapToListenerStates) {
    using Act = std::function<void(LoopbackGameServer&, QuelmoClientHandle)>;
    struct Case {
        Act act;
        std::vector<std::string> expected;
    };
    // Builds an action that injects a raw event code with the texts a and b, for events the
    // loopback server's own methods do not produce here.
    auto raise = [](int32_t ev) -> Act {
        return [ev](LoopbackGameServer&, QuelmoClientHandle handle) {
            platform::quelmo::Core::Get().RaiseEvent(platform::quelmo::ToId(handle), ev, std::string("a"),
                                                      std::string("b"));
        };
    };
    // A kick gives two lines, since the disconnect follows it. QC_EV_DISCONNECTED drops the texts
    // even though a and b are passed, while QC_EV_CONNECTION_LOST keeps them. Codes 0 and 8 must
    // produce no line at all.
    const std::vector<Case> cases = {
        {[](LoopbackGameServer& s, QuelmoClientHandle) { s.Kick(); }, {"event Kicked", "event Disconnected"}},
        {[](LoopbackGameServer& s, QuelmoClientHandle) { s.Drop("lost", "why"); }, {"event Disconnected lost/why"}},
        {[](LoopbackGameServer& s, QuelmoClientHandle) { s.RaiseError("bad", "frame"); }, {"event Error bad/frame"}},
        {raise(QC_EV_CONNECT_ERROR), {"event FailToConnect a/b"}},
        {raise(QC_EV_CONNECT_FAILED), {"event FailToConnect a/b"}},
        {raise(QC_EV_DISCONNECTED), {"event Disconnected"}},
        {raise(QC_EV_CONNECTION_LOST), {"event Disconnected a/b"}},
        {raise(0), {}},
        {raise(8), {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        listener = std::make_shared<RecordingListener>();
        QuelmoClientHandle handle = Connected();
        cases[i].act(server, handle);
        // A marker event raised after the case's own shows when its work has all run.
        platform::quelmo::Core::Get().RaiseEvent(platform::quelmo::ToId(handle), QC_EV_PROTOCOL_ERROR,
                                                  std::string("end"), std::string("marker"));
        // Calling back() is valid because Connected() has already left one line in the recorder.
        ASSERT_TRUE(PumpUntil([&] { return listener->Calls().back() == "event Error end/marker"; }));
        // Comparing the whole list from connect to marker catches surplus events as well as
        // missing ones, which is the only way the two cases that expect nothing can be checked.
        std::vector<std::string> expected = {"event Connected"};
        expected.insert(expected.end(), cases[i].expected.begin(), cases[i].expected.end());
        expected.push_back("event Error end/marker");
        EXPECT_EQ(listener->Calls(), expected);
        StaticQuelmoBinding::Dispose(handle);
    }
}

TEST_F(StaticQuelmoBindingTest, RejectedConnectIsFailToConnectWithTheTexts) {
    server.RejectConnects(QC_EV_CONNECT_ERROR, "refused", "by server");
    QuelmoClientHandle handle = NewClient();
    StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), "{}");
    ASSERT_TRUE(PumpUntil([&] { return !listener->Calls().empty(); }));
    // A rejected connect arrives as an event carrying the server's texts. Connect itself does not
    // throw, because the refusal comes later.
    EXPECT_EQ(listener->Calls(), std::vector<std::string>{"event FailToConnect refused/by server"});
}

TEST_F(StaticQuelmoBindingTest, CallbacksForAGoneListenerAreDropped) {
    // A separate recorder, so that the test holds the only strong reference it needs to drop; the
    // fixture's listener is not involved.
    auto shortLived = std::make_shared<RecordingListener>();
    QuelmoClientHandle handle = NewClient(shortLived);
    StaticQuelmoBinding::Connect(handle, server.Host(), server.Port(), "{}");
    ASSERT_TRUE(server.WaitForConnections(1));
    // The server sees the connection before the client is marked connected; a request sent in
    // between is refused as not connected.
    ASSERT_TRUE(PumpUntil(
        [&] { return StaticQuelmoBinding::State(handle) == Quelmo::QuelmoClientState::Connected; }, Pump::Nothing));
    // The line about the missing listener is a debug line, so the level has to be raised before
    // the callbacks arrive.
    StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Debug);
    LogCapture log;
    shortLived.reset();  // the binding keeps only a weak reference
    server.Push("new_inbox_message", std::string("x"));
    server.OnRaw("metagame.m.f", [](const std::string& body) { return body; });
    StaticQuelmoBinding::Request(handle, "metagame.m.f", std::string("x"), 1, -1);
    ASSERT_TRUE(server.WaitForRequests(1));
    QuelmoLibrary::WaitIdle();
    // Runs several frames so that work queued by the callbacks gets its chance to run and find the
    // listener gone.
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.016f);
    const std::string noListener =
        "OnEvent - no listener fond for client ev=" + std::to_string(platform::quelmo::ToId(handle));
    EXPECT_TRUE(log.Contains(noListener));
    // A listener that has gone away is an ordinary case: it leaves a debug line and no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StaticQuelmoBindingTest, DebugLinesOnlyWhenTheLevelIsNotDisable) {
    {
        // This capture covers a complete connect with the log level left alone, and no info line
        // may appear.
        LogCapture log;
        Connected(R"({"token":"secret-token"})");
        EXPECT_TRUE(log.Infos().empty());
    }
    // Starts the second half from a clean state, so the debug level applies to a newly initialised
    // library and a new client.
    Reset();
    listener = std::make_shared<RecordingListener>();
    LogCapture log;
    StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Debug);
    QuelmoClientHandle handle = Connected(R"({"token":"secret-token"})");
    server.Drop("lost", "why");
    ASSERT_TRUE(PumpUntil([&] { return listener->Calls().size() == 2; }));
    const std::string id = std::to_string(platform::quelmo::ToId(handle));
    for (const std::string& line :
         {"OnEvent - pinvoke callback START | ev=QC_EV_CONNECTED client=" + id,
          "OnEvent - pinvoke callback START | ev=QC_EV_CONNECTION_LOST client=" + id, std::string("OnEvent - msg=lost"),
          std::string("OnEvent - pinvoke callback END"), std::string("OnEvent - main thread END")})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The handshake can carry credentials, so its content must stay out of the log even at debug
    // level.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("secret-token"), std::string::npos);

    server.RefuseSends(true);
    // No pump is needed before the check, as a refused send is handled before Request returns.
    StaticQuelmoBinding::Request(handle, "metagame.m.f", std::nullopt, 2, -1);
    EXPECT_TRUE(log.Contains("request - failed to perform request QC_RC_NOT_CONNECTED"));
}

TEST_F(StaticQuelmoBindingTest, LibraryLinesAreWrittenWithTheirPrefixes) {
    StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Disable);
    LogCapture log;
    // Levels 0 to 3 each have a prefix, and 4 to 6 are expected to write nothing. These lines
    // appear although the binding's level is Disable, and even "[ERROR]" goes to the info log, so
    // the warning and error lists stay empty.
    for (int32_t level = 0; level <= 6; ++level) QuelmoLibrary::EmitLogUnfiltered(level, "line " + std::to_string(level));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"[DEBUG] line 0", "[INFO] line 1", "[WARN] line 2",
                                                      "[ERROR] line 3"}));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StaticQuelmoBindingTest, AThrowingListenerIsLoggedAndLaterWorkStillRuns) {
    Connected();
    // Installed after Connected(), since a throw on the connect event would add a third error to
    // the log.
    listener->onCall = [] { throw std::runtime_error("listener broke"); };
    LogCapture log;
    server.Push("a", std::string("1"));
    server.Push("b", std::string("2"));
    // The connect event and two pushes make three lines. The second push arriving shows that the
    // first exception did not stop the dispatcher.
    ASSERT_TRUE(PumpUntil([&] { return listener->Calls().size() == 3; }));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Exception ocurred on dispatcher list: listener broke",
                                                       "Exception ocurred on dispatcher list: listener broke"}));
}

TEST_F(StaticQuelmoBindingTest, ReplacedDispatcherServesEveryClientAndEveryBindingObject) {
    Quelmo::QuelmoBinding first;
    Quelmo::QuelmoBinding second;
    // This dispatcher runs work at once on the calling thread instead of keeping it for a frame.
    auto immediate = std::make_shared<Quelmo::NullQuelmoQueueDispatcher>();
    first.QueueDispatcher(immediate);
    // Set through one object and read through the other: the dispatcher is shared state, not a
    // member of each binding object.
    EXPECT_EQ(second.QueueDispatcher(), immediate);
    QuelmoClientHandle handle = second.CreateClient(true, false, false, 5, listener);
    second.Connect(handle, server.Host(), server.Port(), "{}");
    ASSERT_TRUE(server.WaitForConnections(1));
    ASSERT_TRUE(QuelmoLibrary::WaitIdle());
    // No frame has run: the work ran at once on the library's thread.
    EXPECT_EQ(listener->Calls(), std::vector<std::string>{"event Connected"});
    // The cost of dispatching at once: the listener is called off the main thread, so it has to be
    // thread-safe, as the recorder is.
    EXPECT_FALSE(listener->AllOnMain());
    // Handles are shared in the same way: the client was created through the second object and is
    // known to the first.
    EXPECT_EQ(first.State(handle), Quelmo::QuelmoClientState::Connected);
}

TEST_F(StaticQuelmoBindingTest, DisposeUnregistersAndUnknownHandlesFailFirst) {
    QuelmoClientHandle handle = Connected();
    StaticQuelmoBinding::Dispose(handle);
    EXPECT_EQ(QuelmoLibrary::LiveClients(), 0u);
    // The first Dispose removed the client from the binding's records, so the same handle now
    // counts as unknown.
    EXPECT_THROW(StaticQuelmoBinding::Dispose(handle), Quelmo::QuelmoClientNotFoundException);
    server.Push("new_inbox_message", std::string("x"));
    QuelmoLibrary::WaitIdle();
    engine::Engine::Tick(0.016f);
    // Only the connect event remains, so the push sent after Dispose did not reach the listener.
    EXPECT_EQ(listener->Calls().size(), 1u);
}

TEST_F(StaticQuelmoBindingTest, SerializerNameJsonMeansJsonAndAnythingElseProtobuf) {
    QuelmoClientHandle handle = NewClient();
    // The match is exact and case-sensitive: "JSON" and the empty name both come out as Protobuf.
    const std::vector<std::pair<std::string, Format>> table = {
        {"json", Format::Json}, {"protobuf", Format::Protobuf}, {"", Format::Protobuf}, {"JSON", Format::Protobuf}};
    for (const auto& [name, format] : table) {
        ASSERT_TRUE(QuelmoLibrary::SetSerializer(handle, name));
        EXPECT_EQ(StaticQuelmoBinding::ClientSerializer(handle), format) << name;
    }
}

// Adds a temporary package folder with a shipped certificate, addressed the way Android addresses
// assets inside a package.
class QuelmoCertificateTest : public StaticQuelmoBindingTest {
protected:
    void SetUp() override {
        // The base reset runs first, so the folder and path set up below apply to a clean state.
        StaticQuelmoBindingTest::SetUp();
        package = std::make_unique<TempFolder>(false);
        data = std::make_unique<TempFolder>(true);
        std::filesystem::create_directories(*package / "assets");
        ASSERT_TRUE(engine::AtomicWrite(*package / "assets/server-ca.pem", "CA-1"));
        // On Android, streaming assets sit inside the package, so the path is a jar URL with
        // "!/assets" after the package path, and not a plain directory.
        engine::Folders::SetStreamingAssetsPath("jar:file://" + package->Path() + "!/assets");
    }
    void TearDown() override {
        // Folder settings are undone before the temporary folders go, so no path is left pointing
        // at a deleted folder.
        engine::Folders::ResetForTests();
        data.reset();
        package.reset();
        StaticQuelmoBindingTest::TearDown();
    }
    std::unique_ptr<TempFolder> package;
    std::unique_ptr<TempFolder> data;
};

TEST_F(QuelmoCertificateTest, AndroidCopiesTheShippedFileOnceAndUsesTheCopy) {
    const std::string destination = engine::Folders::PersistentDataPath() + "/server-ca.pem";
    StaticQuelmoBinding::SetCertificateName("server-ca.pem");
    EXPECT_EQ(engine::ReadFile(destination), std::optional<std::string>("CA-1"));
    // The mark for a finished copy is stored under the full destination path, so each certificate
    // name has its own.
    EXPECT_EQ(engine::Prefs::GetInt(destination), 1);
    auto ca = QuelmoLibrary::CaFile();
    ASSERT_TRUE(ca.has_value());
    EXPECT_EQ(ca->caFile, destination);
    EXPECT_FALSE(ca->caPath.has_value());

    // The shipped file now says CA-2 while the copy keeps CA-1: a second call with the same name
    // does not copy again.
    ASSERT_TRUE(engine::AtomicWrite(*package / "assets/server-ca.pem", "CA-2"));
    StaticQuelmoBinding::SetCertificateName("server-ca.pem");
    EXPECT_EQ(engine::ReadFile(destination), std::optional<std::string>("CA-1"));
    EXPECT_EQ(QuelmoLibrary::CaFile()->caFile, destination);
}

TEST_F(QuelmoCertificateTest, AMissingShippedFileIsNotMarkedCopied) {
    LogCapture log;
    StaticQuelmoBinding::SetCertificateName("absent.pem");
    const std::string destination = engine::Folders::PersistentDataPath() + "/absent.pem";
    // Without a mark, the failed copy is not taken for a finished one.
    EXPECT_FALSE(engine::Prefs::HasKey(destination));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot copy the CA file absent.pem"});
    // The library is still given the destination path, although no shipped file was there to copy.
    EXPECT_EQ(QuelmoLibrary::CaFile()->caFile, destination);
}

TEST_F(QuelmoCertificateTest, OtherPlatformsUseTheShippedPathAsItIs) {
    StaticQuelmoBinding::SetHostInfo({Quelmo::RuntimePlatform::LinuxPlayer, "3.0"});
    // Replaces the jar URL with a plain directory, since files can be opened directly on Linux.
    engine::Folders::SetStreamingAssetsPath(*package / "assets");
    StaticQuelmoBinding::SetCertificateName("server-ca.pem");
    EXPECT_EQ(QuelmoLibrary::CaFile()->caFile, *package / "assets/server-ca.pem");
    // No mark exists because nothing was copied; the library reads the shipped file in place.
    EXPECT_FALSE(engine::Prefs::HasKey(engine::Folders::PersistentDataPath() + "/server-ca.pem"));
}

}  // namespace
