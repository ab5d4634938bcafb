/*
 * Checks how MetagameConnection joins sign-in, connecting, events and requests, using a scripted
 * client and account manager in place of real ones. Each test plays the other side by hand: it
 * raises an account event or a client report, then looks at the result, the recorded events and
 * what the client was asked to do. Nothing is pumped, because the effects are expected to have
 * happened when the raising call returns. The fixture binds the main thread to the test's thread
 * before it creates the connection.
 */
#include "Runtime/Services/Metagame/MetagameConnection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Metagame/MetagameServerError.h"
#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "tests/Runtime/Services/Metagame/MetagameQueueFakes.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingTelemetry.h"

namespace {

using namespace Orvane::Platform;
using Account::AuthenticationStatus;
using Metagame::MetagameConnection;
using Metagame::MetagameConnectionErrorPtr;
using Reply = std::map<std::string, int>;

// One text serves both a failed sign-in and a cancel during the wait for it. The account's own
// error message is not passed on.
constexpr const char* kAuthFailed = "Could not connect to Metagame server because authentication failed.";

class MetagameConnectionTest : public ::testing::Test {
protected:
    // The thread is reset and bound first, so nothing left by an earlier test carries over and the
    // connection is created on the bound main thread.
    void SetUp() override {
        engine::MainThread::ResetForTests();
        engine::MainThread::BindToCurrentThread();
        Metagame::MetagameConnectionOptions options;
        options.SetHost("game.example");
        options.SetPort(4242);
        // The callback stands for starting the sign-in. It only counts, so the account stays as it
        // was until a test raises the outcome itself.
        connection = MetagameConnection::Create(client, accounts, [this] { ++authenticationStarts; }, logger, telemetry,
                                                options);
        subscriptions.push_back(connection->OnConnected().Subscribe([this] { events.push_back("connected"); }));
        // An error's code is added only if there is one, so a forced disconnect without an error
        // is recorded as the bare word.
        subscriptions.push_back(connection->OnDisconnected().Subscribe(
            [this](const MetagameConnectionErrorPtr& e) { events.push_back("disconnected" + (e ? " " + e->Code() : "")); }));
        subscriptions.push_back(connection->OnFailedToConnect().Subscribe([this](const MetagameConnectionErrorPtr& e) {
            events.push_back("failed " + e->Code() + " " + e->Message());
        }));
    }
    // The order matters: the event handles go before the connection they came from, and the thread
    // binding is reset last, so the connection is destroyed while the thread is still bound.
    void TearDown() override {
        subscriptions.clear();
        connection.reset();
        engine::MainThread::ResetForTests();
    }

    // Gives code and message joined by a space, such as "TBD Connection was canceled." A success,
    // or an exception of another type, gives an empty string, so a comparison with expected text
    // fails cleanly instead of reading a null pointer.
    static std::string CodeOf(const Result<void>& result) {
        auto error = std::dynamic_pointer_cast<const Metagame::MetagameConnectionError>(result.Exception());
        return error ? error->Code() + " " + error->Message() : "";
    }

    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    std::shared_ptr<ScriptedAccountManager> accounts = std::make_shared<ScriptedAccountManager>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    RecordingTelemetry telemetry;
    std::shared_ptr<MetagameConnection> connection;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> events;
    int authenticationStarts = 0;
};

// An account that is already signed in skips the authentication step, so the client is asked to
// connect before Connect returns. The result stays open until the client reports success.
TEST_F(MetagameConnectionTest, ConnectWhenAuthenticatedConnectsAtOnceAndLogsFirst) {
    auto result = connection->Connect();
    EXPECT_EQ(client->connects, 1);
    EXPECT_EQ(authenticationStarts, 0);
    EXPECT_FALSE(result.IsCompleted());
    client->ReportConnected();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_TRUE(result.Get().IsSuccessful());
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    // Looks at the first line logged, so any message written ahead of it would fail the test.
    EXPECT_EQ(logger->Lines().front().text, "MetagameConnection connected to host 'game.example' on port '4242'.");
}

TEST_F(MetagameConnectionTest, ConnectWaitsForAuthentication) {
    accounts->status = AuthenticationStatus::Unauthenticated;
    auto result = connection->Connect();
    // Connect starts the sign-in itself but leaves the client alone until the account manager
    // raises its authenticated event.
    EXPECT_EQ(authenticationStarts, 1);
    EXPECT_EQ(client->connects, 0);
    accounts->authenticated.Raise();
    EXPECT_EQ(client->connects, 1);
    client->ReportConnected();
    EXPECT_TRUE(result.Get().IsSuccessful());
}

// Both ways of losing the sign-in complete the result, raise a failed event and leave the client's
// connect count at zero.
TEST_F(MetagameConnectionTest, AuthenticationFailureOrCancelFailsToConnectWithoutAttempt) {
    accounts->status = AuthenticationStatus::Authenticating;
    auto failed = connection->Connect();
    // Neither the 500 nor "down" appears in the outcome; the caller gets the connection's own code
    // and text.
    accounts->failed.Raise(std::make_shared<Account::PlatformAccountError>(500, "down"));
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(CodeOf(failed.Get()), std::string("TBD ") + kAuthFailed);

    engine::CancellationSource cancel;
    // A second Connect on the same connection, which shows that the earlier failure does not block
    // a new try. It is cancelled while still waiting for sign-in, so it counts as an
    // authentication failure.
    auto canceled = connection->Connect(cancel.Token());
    cancel.Cancel();
    ASSERT_TRUE(canceled.IsCompleted());
    EXPECT_EQ(CodeOf(canceled.Get()), std::string("TBD ") + kAuthFailed);
    EXPECT_EQ(client->connects, 0);
    EXPECT_EQ(events, (std::vector<std::string>{std::string("failed TBD ") + kAuthFailed,
                                                std::string("failed TBD ") + kAuthFailed}));
}

// Here the account is signed in and the cancel comes while the client is connecting. The caller's
// wait ends with its own message and no failed event, but the attempt goes on, so a later success
// is still announced.
TEST_F(MetagameConnectionTest, CancelledConnectionWaitYieldsCanceledAndLaterSuccessStillRaisesEvent) {
    engine::CancellationSource cancel;
    auto result = connection->Connect(cancel.Token());
    cancel.Cancel();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(CodeOf(result.Get()), "TBD Connection was canceled.");
    EXPECT_TRUE(events.empty());
    client->ReportConnected();
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
}

// Both calls add to the disconnection counter, forced or not. Only the forced one raises an event,
// because the scripted client tells its handler about that kind alone.
TEST_F(MetagameConnectionTest, DisconnectCountsAndOnlyForcedOneRaisesEvent) {
    client->ReportConnected();
    events.clear();
    connection->Disconnect(false);
    EXPECT_TRUE(events.empty());
    // The client is already disconnected by the call above, yet the forced one is still counted
    // and reported.
    connection->Disconnect(true);
    EXPECT_EQ(events, std::vector<std::string>{"disconnected"});
    auto counter = telemetry.CounterNamed("orvane.platform.sdk.metagame.disconnections");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->description, "Number of metagame disconnections");
    EXPECT_EQ(counter->Additions().size(), 2u);
}

// Clears the event subscribers that SetUp added, so neither connect nor disconnect is recorded.
// Route subscriptions are kept apart from these, and the push with value 3 still arrives.
TEST_F(MetagameConnectionTest, ClearAllSubscriptionsSilencesEventsButKeepsPushes) {
    std::vector<int> pushes;
    connection->Subscribe<Reply>("push.inbox", [&](const Reply& r) { pushes.push_back(r.at("v")); });
    connection->ClearAllSubscriptions();
    client->ReportConnected();
    connection->Disconnect(true);
    EXPECT_TRUE(events.empty());
    client->Push("push.inbox", R"({"v":3})");
    EXPECT_EQ(pushes, std::vector<int>{3});
}

// Requests made without a connection are held back instead of failing, and go out when the client
// reports that it is connected.
TEST_F(MetagameConnectionTest, RequestsMadeWhileDisconnectedGoOutOnConnect) {
    auto independent = connection->Request<Reply>("i.route", nlohmann::json::object());
    auto [metadata, queued] = connection->QueueRequest<Reply, nlohmann::json>(
        "q.route", [] { return nlohmann::json::object(); }, Metagame::QueuedRequestOptions{true});
    // It is the second request made, so the numbering takes in the independent one before it.
    EXPECT_EQ(metadata.Identifier(), 2);
    EXPECT_EQ(metadata.Route(), "q.route");
    EXPECT_TRUE(client->sent.empty());

    client->ReportConnected();
    ASSERT_EQ(client->sent.size(), 2u);  // the queue's head goes first
    EXPECT_EQ(client->sent[0].route, "q.route");
    // Index 1 is the independent request, although it was made first, because the queue's head was
    // sent ahead of it. The replies come in reverse order of sending, so each must find its own
    // result.
    client->Reply(1, R"({"v":1})");
    client->Fail(0, std::make_shared<Metagame::MetagameError>("X200", "", Utilities::ErrorMetadata{{"k", "v"}}));
    ASSERT_TRUE(independent.IsCompleted());
    EXPECT_EQ(independent.Get().Value().at("v"), 1);
    ASSERT_TRUE(queued.IsCompleted());
    // The client's error reaches the caller as a MetagameServerError, which keeps the code and the
    // metadata.
    auto error = std::dynamic_pointer_cast<const Metagame::MetagameServerError>(queued.Get().Exception());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), "X200");
    EXPECT_EQ(error->Metadata().at("k"), Utilities::MetadataValue("v"));
}

// Notes route and code and does nothing else, so whatever happens to a failed request in the test
// is not the policy's doing.
class RecordingQueuePolicy : public Metagame::IMetagameConnectionQueueServerErrorHandler {
public:
    void HandleQueuedRequestFailure(const Metagame::QueuedRequestMetadata& metadata,
                                    const Metagame::MetagameServerError& error) override {
        seen.push_back(metadata.Route() + " " + error.Code());
    }
    std::vector<std::string> seen;
};

TEST_F(MetagameConnectionTest, GameQueuePolicyReplacesDefaultAndNeverDisconnects) {
    auto policy = std::make_shared<RecordingQueuePolicy>();
    connection->QueueServerErrorHandler(policy);
    EXPECT_EQ(connection->QueueServerErrorHandler(), policy);
    client->ReportConnected();
    connection->QueueRequest<Reply, nlohmann::json>("q.route", [] { return nlohmann::json::object(); },
                                                   Metagame::QueuedRequestOptions{true});
    // The connection is up, so the queued request went out at once and is the first one the client
    // holds.
    client->Fail(0, std::make_shared<Metagame::MetagameError>("E500", "boom"));
    EXPECT_EQ(policy->seen, std::vector<std::string>{"q.route E500"});
    EXPECT_EQ(client->forcedDisconnects, 0);
    // The failed request is still queued. With a custom policy in place the connection does not
    // drop it by itself.
    EXPECT_EQ(connection->RequestHandler().QueueSize(), 1u);
}

}  // namespace
