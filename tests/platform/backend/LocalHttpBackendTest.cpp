#include "platform/backend/LocalHttpBackend.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::backend::CapturedRequest;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

class LocalHttpBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test talks to a server that has no
        // port.
        ASSERT_GT(server.Start(), 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_read_timeout(10, 0);
    }

    // Declared before the client, so it is destroyed after it: members go in reverse order.
    LocalHttpBackend server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(LocalHttpBackendTest, AnswersEachRouteFromItsScript) {
    RouteScript created = RouteScript::Reply(201, "{\"id\":7}");
    created.headers = {{"X-Trace", "abc"}};
    server.SetRoute("POST", "/v1/items", created);
    server.SetRoute("GET", "/v1/items", RouteScript::Reply(200, "[]"));
    // The star takes the place of the method, which is why the PUT below finds this route.
    server.SetRoute("*", "/any", RouteScript::Reply(202, "any", "text/plain"));

    auto post = client->Post("/v1/items", "{}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 201);
    EXPECT_EQ(post->body, "{\"id\":7}");
    EXPECT_EQ(post->get_header_value("X-Trace"), "abc");
    EXPECT_EQ(post->get_header_value("Content-Type"), "application/json");

    auto get = client->Get("/v1/items");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "[]");

    auto put = client->Put("/any", "x", "text/plain");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 202);

    auto missing = client->Get("/v1/other");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "");
    // POST and GET are set for this path, yet DELETE gets the same 404 as an unknown path, not a
    // 405.
    auto wrongMethod = client->Delete("/v1/items");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 404);
}

TEST_F(LocalHttpBackendTest, SequenceAnswersInTurnAndRepeatsTheLast) {
    server.SetRouteSequence("POST", "/retry", {RouteScript::Reply(503, ""), RouteScript::Reply(500, ""), RouteScript::Reply(200, "ok")});
    std::vector<int> statuses;
    // Four posts meet three scripts, so the fourth gets the last one, 200, once more.
    for (int i = 0; i < 4; ++i) {
        auto res = client->Post("/retry", "", "text/plain");
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{503, 500, 200, 200}));
}

TEST_F(LocalHttpBackendTest, CapturesMethodPathQueryHeadersAndBody) {
    server.SetHandler("PATCH", "/players/p1", [](const CapturedRequest& r) {
        return RouteScript::Reply(200, "echo:" + r.body);
    });
    httplib::Headers headers{{"Authorization", "Bearer t"}, {"X-Api-Key", "k"}};
    auto res = client->Patch("/players/p1?fields=name&v=2", headers, "{\"name\":\"N\"}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "echo:{\"name\":\"N\"}");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PATCH");
    EXPECT_EQ(requests[0].path, "/players/p1");
    EXPECT_EQ(requests[0].query, "fields=name&v=2");
    // Asked for in another letter case than it was sent in: header lookup ignores case.
    EXPECT_EQ(requests[0].Header("authorization"), "Bearer t");
    EXPECT_EQ(requests[0].Header("X-API-KEY"), "k");
    // The client did not send this name, so the log must not offer it as a header.
    EXPECT_FALSE(requests[0].Header("REMOTE_ADDR").has_value());
    EXPECT_EQ(requests[0].body, "{\"name\":\"N\"}");

    server.ClearRequests();
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LocalHttpBackendTest, ClosedConnectionGivesNoAnswer) {
    RouteScript drop;
    drop.closeConnection = true;
    server.SetRoute("GET", "/drop", drop);
    auto res = client->Get("/drop");
    EXPECT_FALSE(res);
    // The request is logged even though it got no answer, and a count of 1 shows it was not sent a
    // second time.
    EXPECT_EQ(server.RequestCount(), 1u);
    // The server keeps serving other connections.
    server.SetRoute("GET", "/ok", RouteScript::Reply(200, "fine"));
    auto ok = client->Get("/ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->body, "fine");
}

TEST_F(LocalHttpBackendTest, StopReturnsWhileADelayedAnswerIsPending) {
    RouteScript slow = RouteScript::Reply(200, "late");
    slow.delay = std::chrono::minutes(5);
    server.SetRoute("GET", "/slow", slow);
    std::thread caller([this] { client->Get("/slow"); });
    // Stopping before the request has arrived would leave no delayed answer to interrupt.
    ASSERT_TRUE(server.WaitForRequests(1));
    server.Stop();  // would hold for five minutes if the delay ignored the stop
    caller.join();
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(LocalHttpBackend, EachServerGetsItsOwnPort) {
    LocalHttpBackend a, b;
    const int pa = a.Start(), pb = b.Start();
    EXPECT_GT(pa, 0);
    EXPECT_GT(pb, 0);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(a.BaseUrl(), "http://127.0.0.1:" + std::to_string(pa));
}

}  // namespace
