/*
 * Runs the client against a loopback game server and checks requests, replies, pushes, failures
 * and disposal; the event manager and the Protobuf serializer are also tested on their own. A
 * request gets an id, waits in the event manager and ends in one of its two callbacks. Replies and
 * pushes are awaited with PumpUntil, and Settle then gives unwanted extra calls a chance to show
 * up. A refused send and Dispose report their errors before they return, without pumping.
 */
#include "Runtime/Services/Quelmo/QuelmoClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "Runtime/Services/Metagame/SnakeCaseContractResolver.h"
#include "Runtime/Services/Quelmo/EventManager.h"
#include "protobuf/common.pb.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QuelmoFixture.h"

namespace {

using platform::quelmo::LoopbackGameServer;
using platform::quelmo::QuelmoLibrary;
using Quelmo::QuelmoClient;
using Quelmo::QuelmoError;

// A plain type without Protobuf, with field names in a different style from the server's, so the
// name mapping of the serializer factory can be seen.
struct PlayerInfo {
    std::string PlayerId;
    int32_t PowerLevel = 0;
};
void to_json(nlohmann::json& j, const PlayerInfo& p) { j = {{"PlayerId", p.PlayerId}, {"PowerLevel", p.PowerLevel}}; }
void from_json(const nlohmann::json& j, PlayerInfo& p) {
    // A missing key gives the default and unknown keys are ignored, but a value of the wrong type
    // throws.
    p.PlayerId = j.value("PlayerId", std::string());
    p.PowerLevel = j.value("PowerLevel", 0);
}

// Flattens an error to one line, such as "E-42|no such thing|k=v". Missing metadata ends in
// "|none", while metadata that is present but empty adds nothing, so the two stay distinct.
std::string ErrorText(const QuelmoError& e) {
    std::string text = e.Code() + "|" + e.Msg();
    if (!e.Metadata()) return text + "|none";
    for (const auto& [k, v] : *e.Metadata()) text += "|" + k + "=" + v;
    return text;
}

// Generic(0) leaves the fields at their default values, which the binary format does not write;
// the format test relies on this.
protos::ProtoGeneric Generic(int32_t value, const std::string& text = "") {
    protos::ProtoGeneric g;
    g.set_int32_val(value);
    g.set_string_val(text);
    return g;
}

class QuelmoClientTest : public QuelmoFixture {
protected:
    std::shared_ptr<QuelmoClient> ConnectedClient() {
        auto client = QuelmoClient::Create(false, std::nullopt, 5);
        bool connected = false;
        // The listener is added before Connect, so the change to Connected cannot be missed.
        auto token = client->AddNetWorkStateChanged([&](Quelmo::QuelmoNetWorkState s, const auto&) {
            if (s == Quelmo::QuelmoNetWorkState::Connected) connected = true;
        });
        client->Connect(server.Host(), server.Port(), {});
        // An EXPECT is used because ASSERT macros need a function that returns void; on failure
        // the client is still returned.
        EXPECT_TRUE(PumpUntil([&] { return connected; }));
        return client;
    }

    // Sends a ProtoGeneric request and collects its outcome as text.
    void Send(QuelmoClient& client, const std::string& route, int32_t value) {
        // The callbacks write to the fixture's outcomes, also after this helper has returned. The
        // timeout of -1 reaches the server unchanged.
        client.Request<protos::ProtoGeneric>(
            route, Generic(value),
            [this](const protos::ProtoGeneric& reply) { outcomes.push_back("ok " + std::to_string(reply.int32_val())); },
            [this](const QuelmoError& e) { outcomes.push_back("error " + ErrorText(e)); }, -1);
    }

    void Echo(const std::string& route) {
        // Answers with the value plus one, so "ok 2" for a sent 1 proves that the reply was made
        // by the server's handler.
        server.On<protos::ProtoGeneric, protos::ProtoGeneric>(route, [](const protos::ProtoGeneric& r) {
            return Generic(r.int32_val() + 1);
        });
    }

    std::vector<std::string> outcomes;
};

TEST_F(QuelmoClientTest, RequestIdsStartAtOneAndStartAgainAfterDispose) {
    Echo("metagame.m.echo");
    auto client = ConnectedClient();
    Send(*client, "metagame.m.echo", 1);
    Send(*client, "metagame.m.echo", 2);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok 2", "ok 3"}));
    const auto requests = server.Requests("metagame.m.echo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestId, 1u);
    EXPECT_EQ(requests[1].requestId, 2u);
    EXPECT_EQ(requests[0].timeout, -1);
    client->Dispose();
    // Dispose sets the counter back to 0, the id that the event manager ignores; the first request
    // after that would get 1 again.
    EXPECT_EQ(client->LastRequestId(), 0u);
}

struct FormatCase {
    std::string serializer;
    bool json;
};

// Adds the serializer as a parameter to the same fixture, so each format runs through a real
// connection.
class QuelmoClientFormats : public QuelmoClientTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(QuelmoClientFormats, ProtobufRequestsFollowTheClientsSerializer) {
    // Set before the client is created, so the whole exchange uses the one format.
    QuelmoLibrary::SetDefaultSerializer(GetParam().serializer);
    Echo("metagame.m.echo");
    auto client = ConnectedClient();
    Send(*client, "metagame.m.echo", 0);  // all fields at their defaults
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], "ok 1");  // the reply came in the same format and was parsed

    const std::string body = server.Requests("metagame.m.echo").at(0).body;
    if (GetParam().json) {
        const auto json = nlohmann::json::parse(body);
        // The names are in lowerCamelCase, as in Protobuf's standard JSON form, not the snake_case
        // of the message definition.
        EXPECT_EQ(json.at("int32Val"), 0);  // default-valued fields are written
        EXPECT_EQ(json.at("stringVal"), "");
        EXPECT_TRUE(json.contains("boolVal"));
    } else {
        EXPECT_EQ(body, "");  // binary: an all-default message has no bytes
    }
}

// "msgpack" is expected to behave like "protobuf": of these three values, "json" alone gives a
// text body. The serializer name also serves as the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Serializers, QuelmoClientFormats,
                         ::testing::Values(FormatCase{"json", true}, FormatCase{"protobuf", false},
                                           FormatCase{"msgpack", false}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.serializer; });

TEST_F(QuelmoClientTest, PlainObjectsGoAsJsonWithTheFactorysNames) {
    server.OnRaw("metagame.m.plain", [](const std::string& body) {
        auto in = nlohmann::json::parse(body);
        // The handler looks up "player_id" and would throw if the name had not been mapped. The
        // surplus "extra" in the reply checks that unknown keys do no harm.
        return nlohmann::json{{"player_id", in.at("player_id")}, {"power_level", 42}, {"extra", true}}.dump();
    });
    auto client = ConnectedClient();
    Quelmo::JsonSerializerSettings settings;
    settings.ContractResolver = std::make_shared<Orvane::Platform::Metagame::SnakeCaseContractResolver>();
    // The factory is replaced after connecting, and the next request already uses it.
    client->SetSerializerFactory(std::make_shared<Quelmo::SerializerFactory>(settings));

    std::optional<PlayerInfo> reply;
    client->Request<PlayerInfo>("metagame.m.plain", PlayerInfo{"p-7", 3},
                                [&](const PlayerInfo& p) { reply = p; }, nullptr, -1);
    ASSERT_TRUE(PumpUntil([&] { return reply.has_value(); }));
    // The keys come out sorted, as nlohmann::json orders them, so the whole body can be compared
    // as text.
    EXPECT_EQ(server.Requests("metagame.m.plain").at(0).body, R"({"player_id":"p-7","power_level":3})");
    EXPECT_EQ(reply->PlayerId, "p-7");
    EXPECT_EQ(reply->PowerLevel, 42);
}

TEST_F(QuelmoClientTest, FailuresReachTheErrorCallback) {
    server.Fail("metagame.m.fail", "E-42", "no such thing", {{"k", "v"}});
    // The first route fails with an error written by the server, including metadata; this one
    // fails with a library code and has none.
    server.FailWithCode("metagame.m.lib", QC_RC_TIMEOUT);
    auto client = ConnectedClient();
    Send(*client, "metagame.m.fail", 1);
    Send(*client, "metagame.m.lib", 1);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[0], "error E-42|no such thing|k=v");
    // The code at the front is left open here, and just the start and the message with its missing
    // metadata are pinned.
    EXPECT_EQ(outcomes[1].rfind("error ", 0), 0u);
    EXPECT_NE(outcomes[1].find("|Internal Quelmo error|none"), std::string::npos);

    // A refused send fails inside Request, before it returns.
    server.RefuseSends(true);
    Send(*client, "metagame.m.fail", 1);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[2], "error QLM-LIB-INT|Failed to send request|none");
}

TEST_F(QuelmoClientTest, ReplyThatDoesNotDecodeFailsTheRequest) {
    // Three bytes of 0xff are neither JSON nor a complete Protobuf tag, so no serializer used here
    // can read them. The length is given explicitly.
    server.OnRaw("metagame.m.bad", [](const std::string&) { return std::string("\xff\xff\xff", 3); });
    auto client = ConnectedClient();
    LogCapture log;
    Send(*client, "metagame.m.bad", 1);
    ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
    Settle();
    // The failure to decode goes to the error callback, and the success callback is not run with a
    // half-filled message.
    EXPECT_EQ(outcomes, std::vector<std::string>{"error QLM-LIB-INT|Failed to decode response|none"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("metagame.m.bad"), std::string::npos);
}

// A serializer factory whose serializers cannot encode anything.
class BrokenFactory : public Quelmo::ISerializerFactory {
    class Broken : public Quelmo::ProtobufSerializer {
    public:
        // The format passed to the base has no effect on encoding, since Encode is overridden.
        Broken() : ProtobufSerializer(SerializationFormat::Protobuf) {}
        std::string Encode(const Quelmo::QuelmoMessage&) const override { throw std::runtime_error("cannot encode"); }
    };

public:
    std::shared_ptr<Quelmo::IQuelmoSerializer> CreateJsonSerializer() const override { return std::make_shared<Broken>(); }
    std::shared_ptr<Quelmo::IQuelmoSerializer> CreateProtobufSerializer(Quelmo::ProtobufSerializer::SerializationFormat) const override {
        return std::make_shared<Broken>();
    }
};

TEST_F(QuelmoClientTest, EncodeFailureIsRaisedAndLeavesNothingRegistered) {
    auto client = ConnectedClient();
    client->SetSerializerFactory(std::make_shared<BrokenFactory>());
    // The exception reaches the caller directly, so the error callback is not used as well; the
    // caller would otherwise be told twice.
    EXPECT_THROW(Send(*client, "metagame.m.echo", 1), std::runtime_error);
    EXPECT_TRUE(server.Requests().empty());
    client->Dispose();  // the failed request is no longer pending: no "quelmo exited" for it
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(QuelmoClientTest, DisposeFailsPendingRequestsAndLogsEveryCall) {
    server.NeverAnswer("metagame.m.wait");
    auto client = ConnectedClient();
    for (int i = 1; i <= 3; ++i) Send(*client, "metagame.m.wait", i);
    // Waits until the requests have reached the server, so they are truly pending when the client
    // is disposed.
    ASSERT_TRUE(server.WaitForRequests(3));
    // Read before Dispose, which sets the handle to null; the log line checked below needs the old
    // value.
    const std::string handle = std::to_string(reinterpret_cast<uintptr_t>(client->Handle()));

    LogCapture log;
    client->Dispose();
    EXPECT_EQ(outcomes, std::vector<std::string>(3, "error QLM-LIB-INT|quelmo exited|none"));
    EXPECT_EQ(client->Handle(), nullptr);
    EXPECT_EQ(QuelmoLibrary::LiveClients(), 0u);
    // A second Dispose has no request left to fail; it just logs again, now with handle 0.
    client->Dispose();
    Settle();
    EXPECT_EQ(outcomes.size(), 3u);  // no late success or error
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"QuelmoClient Disposed " + handle, "QuelmoClient Disposed 0"}));
}

// Both subscriptions of a route stay active and are served in the order they were added, one push
// after the other: a1, b1, a2, b2.
TEST_F(QuelmoClientTest, EverySubscriptionOfARouteGetsEveryPushInOrder) {
    auto client = ConnectedClient();
    std::vector<std::string> got;
    client->OnRoute<protos::ProtoGeneric>("new_inbox_message", [&](const protos::ProtoGeneric& g) {
        got.push_back("a" + std::to_string(g.int32_val()));
    });
    client->OnRoute<protos::ProtoGeneric>("new_inbox_message", [&](const protos::ProtoGeneric& g) {
        got.push_back("b" + std::to_string(g.int32_val()));
    });
    server.Push("new_inbox_message", Generic(1));
    server.Push("new_inbox_message", Generic(2));
    server.Push("other_route", Generic(3));  // nobody listens: dropped
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 4; }));
    Settle();
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));

    // Removes both subscriptions at once, as the next push reaches neither.
    client->OffRoute("new_inbox_message");
    server.Push("new_inbox_message", Generic(4));
    Settle();
    EXPECT_EQ(got.size(), 4u);
}

TEST_F(QuelmoClientTest, ConnectSendsTheOptionsAsOneJsonObject) {
    auto client = QuelmoClient::Create(false, std::nullopt, 5);
    client->Connect(server.Host(), server.Port(), {});
    ASSERT_TRUE(PumpUntil([&] { return server.Handshakes().size() == 1; }));
    // Without options an empty JSON object is sent, not an empty string.
    EXPECT_EQ(server.Handshakes()[0].json, "{}");

    auto second = QuelmoClient::Create(false, std::nullopt, 5);
    second->Connect(server.Host(), server.Port(), {{"b", "2"}, {"a", "\"quoted\""}});
    ASSERT_TRUE(PumpUntil([&] { return server.Handshakes().size() == 2; }));
    // The quotes inside the value must be escaped to survive the trip. Parsed JSON is compared, so
    // the order of the keys does not matter.
    EXPECT_EQ(server.LastHandshake(), nlohmann::json({{"a", "\"quoted\""}, {"b", "2"}}));
}

TEST_F(QuelmoClientTest, ClientsAreMadeWithTlsAndTheGivenSettings) {
    auto client = QuelmoClient::Create(true, std::nullopt, 9);
    // The settings are read from the library by handle, which shows that they reached the native
    // client. Nothing has connected yet, so the state is Inited.
    const auto info = QuelmoLibrary::Client(client->Handle());
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->tls);
    EXPECT_FALSE(info->polling);
    EXPECT_TRUE(info->reconnect);
    EXPECT_EQ(info->connTimeout, 9);
    EXPECT_EQ(client->State(), Quelmo::QuelmoClientState::Inited);
}

TEST(EventManager, IgnoresIdZeroRefusesDuplicatesAndRunsEachCallbackOnce) {
    Quelmo::EventManager events;
    std::vector<std::string> calls;
    // The returned callback copies tag, because the parameter is gone by the time it runs, and
    // refers to calls, which outlives it.
    auto ok = [&](const std::string& tag) { return [&, tag](const std::string& b) { calls.push_back(tag + " " + b); }; };
    auto fail = [&](const std::string& tag) { return [&, tag](const QuelmoError& e) { calls.push_back(tag + " " + e.Msg()); }; };

    // Id 0 is ignored without an error, and a response for it runs nothing.
    events.AddCallback(0, ok("zero"), fail("zero"));
    events.InvokeResponse(0, "x");
    events.AddCallback(1, ok("one"), fail("one"));
    // A duplicate id throws and leaves the first registration in place, as the reply to "one"
    // shows.
    EXPECT_THROW(events.AddCallback(1, ok("dup"), fail("dup")), std::invalid_argument);
    events.InvokeResponse(1, "reply");
    events.InvokeError(1, QuelmoError("c", "late"));  // both callbacks went with the response
    events.InvokeResponse(1, "again");
    events.AddCallback(2, ok("two"), fail("two"));
    events.InvokeError(2, QuelmoError("c", "failed"));
    // An error uses up both callbacks just as a response does, so whichever comes first decides
    // the outcome.
    events.InvokeResponse(2, "late");
    EXPECT_EQ(calls, (std::vector<std::string>{"one reply", "two failed"}));
}

TEST(EventManager, DisposeFailsPendingInIdOrderAndSkipsFailingCallbacks) {
    Quelmo::EventManager events;
    std::vector<std::string> calls;
    // Registered as 3, 1, 2, but failed as 1, 2, 3, so the order of disposal follows the ids and
    // not the order of adding.
    for (uint32_t id : {3u, 1u, 2u}) {
        events.AddCallback(id, [&](const std::string&) { calls.push_back("success"); },
                           [&, id](const QuelmoError& e) {
                               calls.push_back(std::to_string(id) + " " + e.Code() + " " + e.Msg());
                               // The first callback to run throws, which proves that 2 and 3 are
                               // still told; the exception ends up as the one logged error.
                               if (id == 1) throw std::runtime_error("handler broke");
                           });
    }
    LogCapture log;
    events.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"1 QLM-LIB-INT quelmo exited", "2 QLM-LIB-INT quelmo exited",
                                               "3 QLM-LIB-INT quelmo exited"}));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(ProtobufSerializer, UndefinedFormatIsRefused) {
    // A value outside the enum is accepted by the constructor; it is refused when the serializer
    // is used.
    Quelmo::ProtobufSerializer serializer(static_cast<Quelmo::ProtobufSerializer::SerializationFormat>(7));
    protos::ProtoGeneric message;
    try {
        serializer.Encode(Quelmo::ToQuelmoMessage(message));
        // Without this the test would pass silently if Encode did not throw.
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Undefined SerializationFormat");
    }
    // Decoding is refused because of the format, even with no bytes to read.
    EXPECT_THROW(serializer.Decode("", message), std::invalid_argument);
}

}  // namespace
