/*
 * Checks TallixApi from three sides: over the real HTTP client for routes and queries, over a
 * recording client for how each status is turned into a result, and with an open authentication
 * task for when requests may leave. In each case a call returns a task, a reply is supplied, and
 * Finish pumps the main queue until the response is there. Failure then unwraps the exception of a
 * failed response. Metadata is read as Object throughout, which keeps it as plain JSON.
 */
#include "Runtime/Services/Leaderboards/TallixApi.h"

#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/async/MainThread.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Leaderboards;
using namespace networking_test;
using platform::backend::RouteScript;
using Response = Result<TallixResponse<Object>>;

// The response can be delivered through the main queue, so the wait pumps that queue instead of
// blocking the thread.
Response Finish(const engine::Task<Response>& task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    return task.Get();
}

// The reference points into the exception held by the response, so keep the response alive while
// using it. An exception of another type makes the cast give null; throwing then fails the test
// cleanly instead of following a null pointer.
const LeaderboardException& Failure(const Response& response) {
    const auto* failure = dynamic_cast<const LeaderboardException*>(response.Exception().get());
    if (failure == nullptr) throw std::logic_error("not a leaderboard failure");
    return *failure;
}

// The client over the real HTTP client against a local backend that counts as the leaderboards
// service, so routes and query strings are asserted as they arrive.
class TallixApiWireTest : public EngineFixture {
protected:
    // The backend has to run before the client is built, because its base URL is passed to the
    // constructor. The authentication task is already complete, so calls go out without waiting. A
    // fatal failure here makes gtest skip the test body.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::LeaderboardsHost));
        api = std::make_unique<TallixApi>(networking, engine::FromResult(true), backend.BaseUrl());
    }
    // Undoes SetUp in reverse, with the base fixture last because the backend and the Java state
    // were set up on top of it.
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    PlatformServiceBackend backend;
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), std::make_shared<TestIdentification>(),
        std::make_shared<AndroidDeviceInfo>(), std::nullopt, std::make_shared<RecordingBinding>());
    std::unique_ptr<TallixApi> api;
};

TEST_F(TallixApiWireTest, EachReadIsAGetOfItsRouteAndQuery) {
    struct Case {
        const char* name;
        // An id such as a/b has to arrive as a%2Fb and .. as %2E%2E. Unescaped, the slash would
        // add a path segment and the dots would climb out of the route.
        std::string path;   // as it arrives, escapes and all
        // Several ids share one ids value, joined by commas that arrive as %2C: a, b and c become
        // ids=a%2Cb%2Cc.
        std::string query;  // raw
        std::function<engine::Task<Response>()> call;
    };
    // The lambdas send nothing until the loop calls them, so each request falls after that turn's
    // ClearRequests.
    const Case cases[] = {
        {"top", "/l/w/top/1", "pageSize=25", [&] { return api->GetTopNMembers<Object>("w", 25); }},
        {"around", "/l/w/members/p1/around", "pageSize=5",
         [&] { return api->GetMembersAroundMember<Object>("w", "p1", 5); }},
        {"several, commas escaped", "/l/w/members", "ids=a%2Cb%2Cc",
         [&] { return api->GetMultipleMembersScoreAndRank<Object>("w", {"a", "b", "c"}); }},
        {"one", "/l/w/members", "ids=p1", [&] { return api->GetMemberScoreAndRank<Object>("w", "p1"); }},
        {"ids stay single path segments", "/l/a%2Fb/members/%2E%2E/around", "pageSize=5",
         [&] { return api->GetMembersAroundMember<Object>("a/b", "..", 5); }},
    };
    const std::string reply =
        R"({"success":true,"members":[{"publicID":"p1","score":900,"rank":1,"metadata":{"lvl":3}},)"
        R"({"publicID":"p2","score":800,"rank":2}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The backend serves all cases, so it is cleared first. Otherwise the count of 1 and the
        // request at index 0 would refer to earlier turns.
        backend.ClearRequests();
        backend.SetRoute("GET", c.path, RouteScript::Reply(200, reply));
        const auto answer = Finish(c.call());
        ASSERT_EQ(backend.RequestCount(), 1u);
        const auto sent = backend.Requests()[0];
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.query, c.query);
        EXPECT_EQ(sent.body, "");
        // The last test shows that TallixApi passes no headers itself, so this one is added by the
        // HTTP client underneath.
        EXPECT_TRUE(sent.Header(std::string(Networking::PlatformServices::PlayerIdHeader)).has_value());

        ASSERT_TRUE(answer.IsSuccessful());
        const auto& members = answer.Value().members;
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(members[0].id, std::optional<std::string>("p1"));
        EXPECT_EQ(members[0].score, 900);
        // With Object as the metadata type the JSON is kept in a std::any unconverted. The cast
        // throws if anything else was stored.
        EXPECT_EQ(std::any_cast<nlohmann::ordered_json>(*members[0].metadata), nlohmann::ordered_json({{"lvl", 3}}));
        EXPECT_FALSE(members[1].metadata.has_value());
    }
}

// One row of the outcome table: status, body and networkError are what the HTTP client reports,
// and the expected fields are what the caller must see.
struct StatusCase {
    const char* name;
    std::int32_t status;
    std::string body;
    std::optional<std::string> networkError;
    std::int32_t expectedStatus;
    std::string expectedMessage;  // empty: a success
    // Tells only whether a cause is attached. In the table that happens for an unreadable body
    // with 401 or 404, but not with 400.
    bool innerException;
};

class TallixApiStatus : public EngineFixture, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TallixApiStatus, EachStatusBecomesItsOutcome) {
    const StatusCase c = GetParam();
    auto networking = std::make_shared<RecordingNetworking>();
    TallixApi api(networking, engine::FromResult(true), "https://board.test");
    auto pending = api.GetTopNMembers<Object>("w", 10);
    // Authentication is already complete, so the request must be recorded during the call itself,
    // with no pumping.
    ASSERT_EQ(networking->Requests().size(), 1u);
    networking->Answer(0, c.status, c.networkError, c.body);
    const auto answer = Finish(pending);
    // An unreadable body with status 200 still counts as a success here, with no members. Turning
    // an empty list into a 404 is left to the service above this client.
    if (c.expectedMessage.empty()) {
        ASSERT_TRUE(answer.IsSuccessful());
        EXPECT_TRUE(answer.Value().members.empty());
        return;
    }
    ASSERT_FALSE(answer.IsSuccessful());
    const auto& failure = Failure(answer);
    EXPECT_EQ(failure.StatusCode(), c.expectedStatus);
    EXPECT_EQ(failure.Message(), c.expectedMessage);
    EXPECT_EQ(failure.InnerException() != nullptr, c.innerException);
}

// This is valid JSON whose members field is a string, so it passes the parser and fails only when
// read as a list.
const char* const Unreadable = R"({"members":"none"})";

// The 400, 401, 404 and 500 rows expect fixed messages. The others expect three lines: unknown
// error, the reason from the body, and the network error. A missing part leaves its line empty, so
// 204 without either ends in two line breaks. The case names become gtest names, which is why they
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TallixApiStatus,
    ::testing::Values(
        StatusCase{"ok_unreadable_is_empty", 200, Unreadable, std::nullopt, 200, "", false},
        StatusCase{"bad_request_never_has_inner", 400, Unreadable, "ProtocolError", 400, "bad request", false},
        StatusCase{"unauthorized", 401, "", "ProtocolError", 401, "unauthorized access", false},
        StatusCase{"unauthorized_unreadable", 401, Unreadable, "ProtocolError", 401, "unauthorized access", true},
        StatusCase{"not_found", 404, Unreadable, "ProtocolError", 404,
                   "success on communication, but no entity was found", true},
        StatusCase{"server_error", 500, "{}", "ProtocolError", 500, "internal server error", false},
        StatusCase{"other_with_reason", 503, R"({"success":false,"reason":"busy"})", "ProtocolError", 503,
                   "unknown error\nbusy\nProtocolError", false},
        StatusCase{"other_2xx", 204, "", std::nullopt, 204, "unknown error\n\n", false},
        StatusCase{"timeout", -2, "", "Request timeout", -2, "unknown error\n\nRequest timeout", false},
        StatusCase{"refused", -1, "", "refused", -1, "unknown error\n\nrefused", false}),
    [](const auto& info) { return std::string(info.param.name); });

class TallixApiTest : public EngineFixture {};

TEST_F(TallixApiTest, NothingLeavesBeforeTheAccountIsAuthenticatedThenAPlainGetGoesToTheDeploymentsHost) {
    auto networking = std::make_shared<RecordingNetworking>();
    engine::CompletionSource<bool> authenticated;
    Networking::PlatformServiceHosts hosts;
    hosts.LeaderboardsHost = "leaderboards.example.test";
    Networking::PlatformServices::Configure(hosts);
    TallixApi api(networking, authenticated.GetTask());
    // The hosts are reset before the first call, so the URLs checked below prove that the client
    // took its host when it was constructed. The reset also keeps the setting from reaching other
    // tests.
    Networking::PlatformServices::ResetForTests();
    auto top = api.GetTopNMembers<Object>("w", 25);
    auto one = api.GetMemberScoreAndRank<Object>("w", "p1");
    // Gives queued work a chance to run, so the empty list means that both calls are waiting for
    // the account.
    engine::MainThread::Drain();
    EXPECT_TRUE(networking->Requests().empty());

    authenticated.SetResult(true);
    // One signal releases both waiting calls, and they must leave in the order they were made,
    // since sent[0] and sent[1] are checked by position.
    ASSERT_TRUE(PumpUntil([&] { return networking->Requests().size() == 2; }, Pump::MainQueue));
    const auto sent = networking->Requests();
    EXPECT_EQ(sent[0].url, "https://leaderboards.example.test/l/w/top/1");
    EXPECT_EQ(sent[0].method, Networking::HTTPMethod::Get);
    EXPECT_FALSE(sent[0].hasOptions);  // the client's defaults: time-out and retries
    EXPECT_FALSE(sent[0].hasHeaders);
    EXPECT_FALSE(sent[0].body.has_value());
    EXPECT_EQ(sent[0].query->GetValues("pageSize"), std::vector<std::string>{"25"});
    EXPECT_EQ(sent[1].url, "https://leaderboards.example.test/l/w/members");
    EXPECT_EQ(sent[1].query->GetValues("ids"), std::vector<std::string>{"p1"});
    networking->Answer(0, 200, std::nullopt, "{}");
    networking->Answer(1, 200, std::nullopt, "{}");
    EXPECT_TRUE(Finish(top).IsSuccessful());
    EXPECT_TRUE(Finish(one).IsSuccessful());
}

}  // namespace
