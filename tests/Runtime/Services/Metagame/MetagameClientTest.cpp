/*
 * Drives MetagameClient through its whole life, mostly against the fixture's test server: built
 * through the real builder, connected, used for requests and pushes, then disconnected or
 * destroyed. Callbacks land as short words in a recording handler, so a test compares order,
 * number and error text of the calls in one vector comparison. Replies and state changes arrive
 * while the fixture pumps, so tests wait on a condition before they assert, and settle for a while
 * when they expect nothing more. The observer tests swap the server for a scripted framework
 * client, which lets them feed state reports in any order without timing.
 */
#include "Runtime/Core/Account/PlayerAccount.h"
#include "Runtime/Services/Metagame/MetagameClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Metagame/MetagameClientBuilder.h"
#include "Runtime/Services/Metagame/SnakeCaseContractResolver.h"
#include "Runtime/Services/Quelmo/QuelmoClient.h"
#include "protobuf/common.pb.h"
#include "tests/support/FakeAccount.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QuelmoFixture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingTelemetry.h"

namespace {

using namespace Orvane::Platform;
using Metagame::IMetagameClient;
using Metagame::MetagameClient;
using Quelmo::QuelmoNetWorkState;

// The log test searches captured lines for this text, so it has to be a string that no ordinary
// log message would contain.
constexpr const char* kToken = "sekret-token-value";

// The signed-in account whose tenant, id and token the client hands to the server.
std::shared_ptr<FakeAccount> TenantAccount() {
    auto account = std::make_shared<FakeAccount>("acc-1", kToken);
    account->tenant = "tenant-1";
    return account;
}

// Turns each status callback into one entry of calls. Reading the entries in order shows both
// which callbacks came and that none came twice.
class RecordingHandler : public Metagame::IMetagameClientStatusHandler {
public:
    void OnConnected(IMetagameClient&) override { calls.push_back("connected"); }
    void OnFailedToConnect(IMetagameClient&, const std::optional<Metagame::NetworkError>& e) override {
        calls.push_back("failed" + Text(e));
    }
    void OnReconnected(IMetagameClient&) override { calls.push_back("reconnected"); }
    void OnDisconnected(IMetagameClient&, const std::optional<Metagame::NetworkError>& e) override {
        calls.push_back("disconnected" + Text(e));
    }
    void OnKicked(IMetagameClient&) override { calls.push_back("kicked"); }

    std::vector<std::string> calls;

private:
    // Gives an empty string when there is no error, so a bare "disconnected" means no error came
    // with it. With error "refused" and description "no entry" it gives " refused/no entry",
    // leading space included.
    static std::string Text(const std::optional<Metagame::NetworkError>& e) {
        return e ? " " + e->Error() + "/" + e->Description() : "";
    }
};

// Fixed device values that come back in the handshake check: the model as deviceType, "14" as
// osVersion, "en" as language and "US" as region.
class FakeDeviceInfo : public IPlatformDeviceInfo {
public:
    SystemInfo System() const override { return SystemInfo(PlatformType::Android, "14", SystemAndroidInfo{34}); }
    RegionInfo Region() const override { return RegionInfo("US", "en", "+0000"); }
    std::string Model() const override { return "Pixel 7"; }
};

class DeviceIdentification : public IdentificationStub {
public:
    std::string DeviceId() const override { return "device-9"; }
};

// The observer tests hand these straight to the client's constructor. Static storage keeps them
// alive longer than any client made there, whereas Build() makes its own shared instances.
const FakeDeviceInfo kDeviceInfo;
const DeviceIdentification kIdentification;

protos::ProtoGeneric Generic(int32_t value) {
    protos::ProtoGeneric g;
    g.set_int32_val(value);
    return g;
}

class MetagameClientTest : public QuelmoFixture {
protected:
    // Returns a client that is set up but not yet connected, so a test can still change the
    // account or read the handshake. An empty host means the fixture's server, and zero retries
    // means a single attempt.
    std::shared_ptr<MetagameClient> Build(int32_t retries = 0, std::string host = "") {
        Metagame::MetagameConnectionOptions options;
        options.SetHost(host.empty() ? server.Host() : host);
        options.SetPort(server.Port());
        options.ConnectionRetries = retries;
        (*options.HandshakeParameters)["stack"] = "blue";  // put in by the SDK builder
        Metagame::MetagameClientBuilder builder(options.ToMetagameClientOptions(), logger,
                                                std::make_shared<FakeDeviceInfo>(),
                                                std::make_shared<DeviceIdentification>(), histogram);
        auto client = builder.Build();
        // Both are set before any Connect: the handler must be in place for the first report, and
        // Connect reads the account to fill the handshake.
        client->StatusHandler(handler);
        client->Account(account);
        return client;
    }

    // Starting point for tests that are about something later than connecting. It checks that
    // exactly one "connected" came and then clears the record, so a test sees only the calls it
    // caused itself. The checks are EXPECT because a fatal ASSERT can't be used in a function that
    // returns a value.
    std::shared_ptr<MetagameClient> Connected() {
        auto client = Build();
        client->Connect();
        EXPECT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
        EXPECT_EQ(handler->calls, std::vector<std::string>{"connected"});
        handler->calls.clear();
        return client;
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    RecordingTelemetry telemetry;
    // Must stay below telemetry, because members are initialised in declaration order and this
    // initialiser calls it. The cast to the recording type gives tests access to Observations().
    std::shared_ptr<RecordingTelemetry::Histogram> histogram = std::static_pointer_cast<RecordingTelemetry::Histogram>(
        telemetry.CreateHistogram("orvane.platform.sdk.metagame.request_duration", "", "ms", std::nullopt, std::nullopt));
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<FakeAccount> account = TenantAccount();
};

TEST_F(MetagameClientTest, HandshakeHoldsStackDeviceAndAccountKeys) {
    auto client = Build();
    // Device keys from construction, before any Connect.
    EXPECT_EQ(client->HandshakeParameters()->at("fiu"), "device-9");
    // The account is already set at this point, so the missing key shows that account data enters
    // the handshake at Connect and not when the account is assigned.
    EXPECT_FALSE(client->HandshakeParameters()->contains("accountID"));
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
    EXPECT_EQ(handler->calls, std::vector<std::string>{"connected"});
    EXPECT_TRUE(client->IsConnected());
    EXPECT_FALSE(client->IsDisconnected());
    // Compares the whole object, so an extra key fails as surely as a missing one. Of the ten
    // keys, one comes from the options in Build(), six describe device and app, and the last three
    // come from the account.
    EXPECT_EQ(server.LastHandshake(), nlohmann::json({{"stack", "blue"},
                                                      {"fiu", "device-9"},
                                                      {"bundleId", "com.orvaneworks.game"},
                                                      {"deviceType", "Pixel 7"},
                                                      {"language", "en"},
                                                      {"osVersion", "14"},
                                                      {"region", "US"},
                                                      {"tenantID", "tenant-1"},
                                                      {"accountID", "acc-1"},
                                                      {"securityToken", kToken}}));

    // Every Connect takes the account's keys again.
    client->Disconnect();
    Settle();
    // Changes the same account object that the client already holds. The second handshake can only
    // show the new token if Connect reads the account again and keeps no earlier copy.
    account->token = "second-token";
    client->Connect();
    // Waits on the server's handshake count because calls still holds the first "connected", so a
    // test for a non-empty record would pass at once.
    ASSERT_TRUE(PumpUntil([&] { return server.Handshakes().size() == 2; }));
    EXPECT_EQ(server.LastHandshake().at("securityToken"), "second-token");
}

// A missing account is no error for the client: it logs a warning, leaves the account keys out and
// connects all the same.
TEST_F(MetagameClientTest, ConnectWithoutAccountWarnsAndStillConnects) {
    auto client = Build();
    client->Account(nullptr);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
    EXPECT_EQ(handler->calls, std::vector<std::string>{"connected"});
    EXPECT_FALSE(server.LastHandshake().contains("accountID"));
    // Ten keys in the full handshake minus tenantID, accountID and securityToken leaves seven.
    EXPECT_EQ(server.LastHandshake().size(), 7u);
    bool warned = false;
    for (const auto& line : logger->Lines())
        warned = warned || (line.level == PlatformLogLevel::Warn &&
                            line.text == "Account was not set on MetagameClient so authentication handshake "
                                         "parameters will not be sent.");
    EXPECT_TRUE(warned);
}

// Two retries on top of the first attempt give three handshakes, yet the handler hears of the
// failure once, after the last attempt.
TEST_F(MetagameClientTest, RetriesMakeEveryAttemptThenFailOnce) {
    server.RejectConnects(QC_EV_CONNECT_FAILED, "refused", "no entry");
    auto client = Build(2);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
    // The first report ends the wait above. Settling gives a fourth attempt or a second report
    // time to show up before the counts are checked.
    Settle();
    EXPECT_EQ(server.Handshakes().size(), 3u);
    EXPECT_EQ(handler->calls, std::vector<std::string>{"failed refused/no entry"});
    EXPECT_EQ(account->reads, 3);  // tenant, id and token, read once for the three attempts
}

// A kick also ends the connection, so the handler could easily be told twice. The settling time
// lets a following "disconnected" arrive, and the exact comparison would then fail.
TEST_F(MetagameClientTest, KickRaisesOnlyOnKicked) {
    auto client = Connected();
    server.Kick();
    ASSERT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
    Settle();
    EXPECT_EQ(handler->calls, std::vector<std::string>{"kicked"});
}

// Disconnect() is the caller's own wish and brings no callback, while ForceDisconnect() is
// reported through OnDisconnected without an error. The same client connects again in between and
// reports "connected", not "reconnected", because Connect() was used.
TEST_F(MetagameClientTest, PlainDisconnectIsSilentAndForcedOneIsReported) {
    auto client = Connected();
    client->Disconnect();
    Settle(5);
    EXPECT_TRUE(handler->calls.empty());
    EXPECT_FALSE(client->IsConnected());

    handler->calls.clear();
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !handler->calls.empty(); }));
    client->ForceDisconnect();
    // Waits for two entries because the "connected" of the second Connect is still in the record.
    ASSERT_TRUE(PumpUntil([&] { return handler->calls.size() == 2; }));
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"connected", "disconnected"}));
}

// Each request that ends adds one duration in milliseconds, tagged with its route and whether it
// succeeded. A replaced clock makes the durations exact.
TEST_F(MetagameClientTest, RequestsAreMeasuredByRouteAndOutcome) {
    server.On<protos::ProtoGeneric, protos::ProtoGeneric>("metagame.m.ok", [](const protos::ProtoGeneric& r) {
        return Generic(r.int32_val() * 2);
    });
    server.Fail("metagame.m.fail", "E-1", "bad", {{"why", "because"}});
    auto client = Connected();
    auto clock = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
    // The lambda reads the local clock by reference, so moving that variable changes the client's
    // time while a request is under way.
    client->Now = [&] { return clock; };

    std::vector<std::string> got;
    client->Request<protos::ProtoGeneric>(
        "metagame.m.ok", Generic(21), [&](const protos::ProtoGeneric& r) { got.push_back(std::to_string(r.int32_val())); },
        [&](const std::shared_ptr<Metagame::IMetagameError>&) { got.push_back("unexpected"); });
    // The step has to come after Request, which takes the start time, and before the pump that
    // delivers the reply. The client then sees 1000 s at the start and 1000.0025 s at the end,
    // which is 2.5 ms.
    clock += std::chrono::microseconds(2500);
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));

    std::shared_ptr<Metagame::IMetagameError> error;
    client->Request<protos::ProtoGeneric>(
        "metagame.m.fail", Generic(1), [&](const protos::ProtoGeneric&) { got.push_back("unexpected"); },
        [&](const std::shared_ptr<Metagame::IMetagameError>& e) { error = e; });
    clock += std::chrono::milliseconds(4);
    ASSERT_TRUE(PumpUntil([&] { return error != nullptr; }));
    // Still one entry, so neither of the "unexpected" callbacks ran: a request ends in either
    // success or failure, not in both.
    EXPECT_EQ(got, std::vector<std::string>{"42"});
    EXPECT_EQ(error->Code(), "E-1");
    EXPECT_EQ(error->Message(), "bad");
    ASSERT_EQ(error->Metadata().size(), 1u);
    EXPECT_EQ(error->Metadata().at("why"), Utilities::MetadataValue(std::string("because")));

    // A clock that did not move (or went back) records nothing.
    bool done = false;
    client->Request<protos::ProtoGeneric>("metagame.m.ok", Generic(1), [&](const protos::ProtoGeneric&) { done = true; },
                                          nullptr);
    ASSERT_TRUE(PumpUntil([&] { return done; }));

    // Read after three finished requests. The third began and ended at the same clock value, so
    // only the first two are there, in the order they finished.
    const auto observed = histogram->Observations();
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_DOUBLE_EQ(observed[0].value, 2.5);
    EXPECT_EQ(*observed[0].tags, (Telemetry::TelemetryTags{{"route", "metagame.m.ok"}, {"success", "true"}}));
    EXPECT_DOUBLE_EQ(observed[1].value, 4.0);
    EXPECT_EQ(*observed[1].tags, (Telemetry::TelemetryTags{{"route", "metagame.m.fail"}, {"success", "false"}}));
}

// Covers the Request overload without callbacks. Its result holds a pair of reply and error, and a
// null error marks success.
TEST_F(MetagameClientTest, AwaitedRequestsGiveReplyOrError) {
    server.On<protos::ProtoGeneric, protos::ProtoGeneric>("metagame.m.ok", [](const protos::ProtoGeneric& r) {
        return Generic(r.int32_val() + 1);
    });
    // The length is given explicitly so that exactly two bytes are sent. Both have the varint
    // continuation bit set, so the field tag never ends and protobuf parsing fails.
    server.OnRaw("metagame.m.garbled", [](const std::string&) { return std::string("\xff\xff", 2); });
    auto client = Connected();
    auto ok = client->Request<protos::ProtoGeneric>("metagame.m.ok", Generic(1));
    auto garbled = client->Request<protos::ProtoGeneric>("metagame.m.garbled", Generic(1));
    ASSERT_TRUE(PumpUntil([&] { return ok.IsCompleted() && garbled.IsCompleted(); }));
    EXPECT_EQ(ok.Get().first.int32_val(), 2);
    EXPECT_EQ(ok.Get().second, nullptr);
    ASSERT_NE(garbled.Get().second, nullptr);
    // The server did answer here. The error is made on the client's side when decoding fails, and
    // it reaches the caller in the same way as a server error.
    EXPECT_EQ(garbled.Get().second->Code(), "QLM-LIB-INT");
    EXPECT_EQ(garbled.Get().second->Message(), "Failed to decode response");
    // A failed request still carries a default reply, so its value alone can't tell failure from a
    // real zero. Callers have to look at the error.
    EXPECT_EQ(garbled.Get().first.int32_val(), 0);
}

// A plain struct, not a protobuf message, so it takes the JSON path. Its member names hold
// capitals, including two in a row, to exercise the renaming.
struct Profile {
    std::string DisplayName;
    int32_t AvatarID = 0;
};
// Found by nlohmann::json through argument-dependent lookup, so it must stay in the same namespace
// as Profile. The keys are written as the members are spelled; snake case is added by the client.
void to_json(nlohmann::json& j, const Profile& p) { j = {{"DisplayName", p.DisplayName}, {"AvatarID", p.AvatarID}}; }
// Missing keys fall back to an empty name and zero instead of throwing. If names were not mapped
// back on reading, the test would therefore see those defaults.
void from_json(const nlohmann::json& j, Profile& p) {
    p.DisplayName = j.value("DisplayName", std::string());
    p.AvatarID = j.value("AvatarID", 0);
}

TEST_F(MetagameClientTest, BuiltClientWritesPlainObjectsInSnakeCase) {
    // The server echoes the body, so one request checks both directions: names become snake case
    // on the way out and are matched to the members again on the way back.
    server.OnRaw("metagame.m.profile", [](const std::string& body) { return body; });
    auto client = Connected();
    auto reply = client->Request<Profile>("metagame.m.profile", Profile{"Ann", 4});
    ASSERT_TRUE(PumpUntil([&] { return reply.IsCompleted(); }));
    // Each capital gets its own underscore, so AvatarID becomes avatar_i_d. The keys come out
    // sorted, which is why it precedes display_name although DisplayName is declared first.
    EXPECT_EQ(server.Requests("metagame.m.profile").at(0).body, R"({"avatar_i_d":4,"display_name":"Ann"})");
    EXPECT_EQ(reply.Get().first.DisplayName, "Ann");
    EXPECT_EQ(reply.Get().first.AvatarID, 4);
}

// A route can have several subscribers, called in the order they subscribed. The second stores the
// negated value, so a push of 5 has to give 5 and then -5.
TEST_F(MetagameClientTest, SubscribersGetPushesUntilUnsubscribed) {
    auto client = Connected();
    std::vector<int32_t> got;
    client->Subscribe<protos::ProtoGeneric>("new_inbox_message", [&](const protos::ProtoGeneric& g) { got.push_back(g.int32_val()); });
    client->Subscribe<protos::ProtoGeneric>("new_inbox_message", [&](const protos::ProtoGeneric& g) { got.push_back(-g.int32_val()); });
    server.Push("new_inbox_message", Generic(5));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<int32_t>{5, -5}));
    // Takes only the route, so it removes both subscribers at once. The next push then gets time
    // to arrive and must leave the count at two.
    client->Unsubscribe("new_inbox_message");
    server.Push("new_inbox_message", Generic(6));
    Settle();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(MetagameClientTest, DestroyFailsPendingRequestsAndSilencesTheClient) {
    server.NeverAnswer("metagame.m.wait");
    auto client = Connected();
    std::shared_ptr<Metagame::IMetagameError> error;
    client->Request<protos::ProtoGeneric>("metagame.m.wait", Generic(1), nullptr,
                                          [&](const std::shared_ptr<Metagame::IMetagameError>& e) { error = e; });
    // The request must have reached the server before Destroy. Otherwise the test would not show
    // what happens to one that is waiting for its answer.
    ASSERT_TRUE(server.WaitForRequests(1));
    client->Destroy();
    // Nothing is pumped between Destroy and this check, so the failure callback has to run inside
    // Destroy itself.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message(), "quelmo exited");
    EXPECT_FALSE(client->IsConnected());
    Settle();
    EXPECT_TRUE(handler->calls.empty());
    // The test still holds its pointer to the client here, so the library's client is released by
    // Destroy and not by the destructor.
    EXPECT_EQ(platform::quelmo::QuelmoLibrary::LiveClients(), 0u);
}

TEST_F(MetagameClientTest, NoLogLineHoldsTheHandshakeOrTheToken) {
    // Created before the client, so lines written during construction and the first Connect are
    // captured too.
    LogCapture engineLog;
    auto client = Connected();
    client->Disconnect();
    Settle();
    client->Connect();
    Settle();
    std::vector<std::string> lines = engineLog.Infos();
    for (const auto& l : engineLog.Warnings()) lines.push_back(l);
    for (const auto& l : engineLog.Errors()) lines.push_back(l);
    for (const auto& l : logger->Lines()) lines.push_back(l.text);
    // Without this check the loop below would pass on an empty capture and prove nothing.
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        // The key name is searched as well as the value: its presence would mean the handshake had
        // been printed, even with the token masked.
        EXPECT_EQ(line.find("securityToken"), std::string::npos) << line;
    }
}

// A framework client whose state and reports the test chooses.
class ScriptedQuelmoClient : public Quelmo::IQuelmoClient {
public:
    engine::Subscription AddNetWorkStateChanged(Quelmo::NetWorkStateHandler h) override { return event.Subscribe(std::move(h)); }
    Quelmo::QuelmoClientState State() override { return state; }
    // Only counts. No state change follows by itself, so each report a test sees is one it raised
    // through Report.
    void Connect(const std::string&, int32_t, const std::map<std::string, std::string>&) override { ++connects; }
    void Request(const std::string&, const Quelmo::QuelmoMessage&, Quelmo::ResponseDecoder, Quelmo::RequestErrorCallback,
                 int32_t) override {}
    void OnRoute(const std::string&, bool, Quelmo::ResponseDecoder) override {}
    void OffRoute(const std::string&) override {}
    void Disconnect() override {}
    void Dispose() override {}

    // Runs the subscribed handlers before it returns, with no error attached, which is why the
    // expected words in the table are bare.
    void Report(QuelmoNetWorkState s) { event.Raise(s, std::nullopt); }

    engine::Event<QuelmoNetWorkState, std::optional<Quelmo::NetworkError>> event;
    Quelmo::QuelmoClientState state = Quelmo::QuelmoClientState::Connecting;
    int connects = 0;
};

// One row of the state table. The reconnect flag picks Reconnect() over Connect(), state is what
// the framework answers while the reports come in, and calls is the exact record the handler must
// end with.
struct ObserverCase {
    const char* name;
    bool reconnect;
    Quelmo::QuelmoClientState state;
    std::vector<QuelmoNetWorkState> reports;
    std::vector<std::string> calls;
};

// Shows that a callback depends on three things: the report, the framework's state at that moment
// and what was reported before. Disconnected counts when the framework is Inited or Disconnecting
// but is dropped while it is Connecting.
TEST(MetagameClientObservers, FollowTheStateTable) {
    using S = QuelmoNetWorkState;
    using C = Quelmo::QuelmoClientState;
    // Repeats in a row are deliberate. Connected twice gives two calls, but a second Disconnected
    // or FailToConnect adds nothing, and Disconnected after Kicked is swallowed because the kick
    // has already ended the connection.
    const std::vector<ObserverCase> table = {
        {"connected stays", false, C::Connected, {S::Connected, S::Connected}, {"connected", "connected"}},
        {"reconnected", true, C::Connected, {S::Connected}, {"reconnected"}},
        {"disconnect while connecting ignored", false, C::Connecting, {S::Disconnected, S::Kicked}, {}},
        {"disconnect when inited", false, C::Inited, {S::Disconnected, S::Disconnected}, {"disconnected"}},
        {"disconnect while disconnecting", true, C::Disconnecting, {S::Disconnected}, {"disconnected"}},
        {"kick then disconnected", false, C::Inited, {S::Kicked, S::Disconnected}, {"kicked"}},
        {"other states ignored", false, C::Inited, {S::Closed, S::Connecting, S::Timeout, S::Error}, {}},
        {"failure without retries", true, C::Inited, {S::FailToConnect, S::FailToConnect}, {"failed"}},
    };
    for (const auto& c : table) {
        auto framework = std::make_shared<ScriptedQuelmoClient>();
        auto handler = std::make_shared<RecordingHandler>();
        // A new client for each row, since earlier reports change how later ones are treated.
        MetagameClient client("h", 1, framework, kDeviceInfo, kIdentification, nullptr, nullptr, 0, nullptr);
        client.StatusHandler(handler);
        if (c.reconnect) client.Reconnect(); else client.Connect();
        // Set after Connect and before the reports, so the connect call itself runs with the
        // framework still at Connecting in every row.
        framework->state = c.state;
        for (auto s : c.reports) framework->Report(s);
        EXPECT_EQ(handler->calls, c.calls) << c.name;
        // Still one after the reports, so no failure, kick or disconnect made the client connect
        // again on its own.
        EXPECT_EQ(framework->connects, 1) << c.name;
    }
}

// The same report gives "connected" in the table above. After ClearCallbacks it reaches nobody,
// although the handler had been set and Connect was called.
TEST(MetagameClientObservers, ClearedCallbacksGoNowhere) {
    auto framework = std::make_shared<ScriptedQuelmoClient>();
    auto handler = std::make_shared<RecordingHandler>();
    MetagameClient client("h", 1, framework, kDeviceInfo, kIdentification, nullptr, nullptr, 0, nullptr);
    client.StatusHandler(handler);
    client.Connect();
    client.ClearCallbacks();
    framework->Report(QuelmoNetWorkState::Connected);
    EXPECT_TRUE(handler->calls.empty());
}

// Each capital is lowered and gets an underscore in front unless it is the first character. Runs
// of capitals are not kept together, so URL becomes u_r_l; an empty name stays empty.
TEST(SnakeCaseContractResolver, FollowsTheNamingRule) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"PlayerId", "player_id"}, {"playerID", "player_i_d"}, {"URL", "u_r_l"},
        {"already_snake", "already_snake"}, {"", ""}, {"x", "x"}, {"A", "a"}};
    Metagame::SnakeCaseContractResolver resolver;
    for (const auto& [in, out] : table) EXPECT_EQ(resolver.ResolvePropertyName(in), out) << in;
}

}  // namespace
