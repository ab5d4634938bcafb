#include "Runtime/Services/Friends/FriendsAPI.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Friends;
using Networking::HTTPMethod;

const std::string kBase = "https://friends.test";

class FriendsAPITest : public EngineFixture {
protected:
    ~FriendsAPITest() override {
        gate.TrySetResult(true);
        networking->Forget();
    }

    void Open() { gate.TrySetResult(true); }
    RecordingNetworking::Request Last() const { return networking->Requests().back(); }
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    engine::CompletionSource<bool> gate;
    FriendsAPI api{networking, gate.GetTask(), kBase};
};

TEST_F(FriendsAPITest, EachOperationSendsItsRouteAndBodyOnceTheGateOpens) {
    const struct {
        const char* name;
        std::function<void(FriendsAPI&)> call;
        HTTPMethod method;
        std::string path;
        std::optional<std::string> body;
    } cases[] = {
        {"claim", [](FriendsAPI& a) { a.ClaimToken("tok"); }, HTTPMethod::Post, "/api/v1/invites/token/claim",
         R"({"token":"tok"})"},
        {"token", [](FriendsAPI& a) { a.CreateToken(); }, HTTPMethod::Post, "/api/v1/invites/token", std::nullopt},
        {"list", [](FriendsAPI& a) { a.ListAllRelationships(""); }, HTTPMethod::Get, "/api/v1/relationships",
         std::nullopt},
        {"list on", [](FriendsAPI& a) { a.ListAllRelationships("a b"); }, HTTPMethod::Get,
         "/api/v1/relationships?cursor=a%20b", std::nullopt},
        {"list on, escaped", [](FriendsAPI& a) { a.ListAllRelationships("x&y=z"); }, HTTPMethod::Get,
         "/api/v1/relationships?cursor=x%26y%3Dz", std::nullopt},
        {"create", [](FriendsAPI& a) { a.CreateRelationshipInvite("acc-2"); }, HTTPMethod::Post,
         "/api/v1/invites/create", R"({"destinationAccountId":"acc-2"})"},
        {"accept", [](FriendsAPI& a) { a.AcceptRelationshipInvite("acc-2"); }, HTTPMethod::Post,
         "/api/v1/invites/accept", R"({"destinationAccountId":"acc-2"})"},
        {"cancel", [](FriendsAPI& a) { a.CancelRelationshipInvite("acc-2"); }, HTTPMethod::Post,
         "/api/v1/invites/cancel", R"({"destinationAccountId":"acc-2"})"},
        {"reject", [](FriendsAPI& a) { a.RejectRelationshipInvite("acc-2"); }, HTTPMethod::Post,
         "/api/v1/invites/reject", R"({"destinationAccountId":"acc-2"})"},
    };
    for (const auto& c : cases) c.call(api);
    EXPECT_TRUE(networking->Requests().empty());  // all wait at the gate

    Open();
    const auto requests = networking->Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(requests[i].method, cases[i].method);
        EXPECT_EQ(requests[i].url, kBase + cases[i].path);
        EXPECT_EQ(requests[i].body, cases[i].body);
        EXPECT_FALSE(requests[i].hasOptions || requests[i].hasQuery || requests[i].hasHeaders);
    }
    for (std::size_t i = 0; i < requests.size(); ++i) networking->Answer(i, 200, std::nullopt, "");
}

TEST_F(FriendsAPITest, OnlyA200WithoutNetworkErrorSucceeds) {
    Open();
    const struct {
        std::int32_t status;
        bool networkError;
        std::string message;
    } cases[] = {
        {400, true, "bad request"},           {401, true, "unauthorized"},
        {404, true, "not found"},             {500, true, "internal server error"},
        {403, true, "unexpected error: 403"}, {201, false, "unexpected error: 201"},
        {-2, true, "unexpected error: -2"},   {-1, true, "unexpected error: -1"},
        {200, true, "unexpected error: 200"}, {200, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto task = api.CancelRelationshipInvite("acc-2");
        AnswerLast(c.status, "OK", c.networkError ? std::optional<std::string>("error") : std::nullopt);
        ASSERT_TRUE(task.IsCompleted());
        const Result<> result = task.Get();
        EXPECT_EQ(result.IsSuccessful(), c.message.empty());
        if (!result.IsSuccessful()) {
            EXPECT_EQ(result.Exception()->Message(), c.message);
        }
    }
}

TEST_F(FriendsAPITest, ClaimAndAcceptReadFirstTimeAndAnEmptyAnswerIsNotTheFirstTime) {
    Open();
    const std::pair<std::string, bool> answers[] = {
        {R"({"firstTime":true})", true}, {R"({"firstTime":false})", false}, {"{}", false}, {"", false},
        {"not json", false}};
    for (const auto& [body, firstTime] : answers) {
        SCOPED_TRACE(body);
        auto claim = api.ClaimToken("tok");
        AnswerLast(200, body);
        auto accept = api.AcceptRelationshipInvite("acc-2");
        AnswerLast(200, body);
        for (auto* task : {&claim, &accept}) {
            ASSERT_TRUE(task->IsCompleted());
            const auto result = task->Get();
            ASSERT_TRUE(result.IsSuccessful());
            EXPECT_EQ(result.Value().IsFirstTime(), firstTime);
        }
    }
}

TEST_F(FriendsAPITest, ListAnswerBuildsThePageKeepingNullEntriesInPlace) {
    Open();
    auto task = api.ListAllRelationships("");
    AnswerLast(200, R"({"friends":[{"accountId":"a","since":"2024-03-01T12:00:00Z"},null,{"accountId":"c"}],)"
                    R"("incomingInvites":[],"outgoingInvites":[{"accountId":"b"}],"nextCursor":"n2"})");
    const auto page = task.Get();
    ASSERT_TRUE(page.IsSuccessful());
    const auto& items = page.Value().Items();
    ASSERT_EQ(items.Friends().size(), 3u);
    EXPECT_EQ(items.Friends()[0].AccountId(), "a");
    EXPECT_EQ(items.Friends()[0].Since(),
              std::chrono::system_clock::time_point(std::chrono::milliseconds(1709294400000)));
    EXPECT_EQ(items.Friends()[1].AccountId(), "");
    EXPECT_EQ(items.Friends()[2].AccountId(), "c");
    EXPECT_TRUE(items.Incoming().empty());
    ASSERT_EQ(items.Outgoing().size(), 1u);
    EXPECT_EQ(items.Outgoing()[0].AccountId(), "b");
    EXPECT_EQ(page.Value().NextCursor(), std::optional<std::string>("n2"));

    for (const std::string body : {R"({"friends":null})", "", "not json"}) {
        SCOPED_TRACE(body);
        auto empty = api.ListAllRelationships("");
        AnswerLast(200, body);
        const auto result = empty.Get();
        ASSERT_TRUE(result.IsSuccessful());
        EXPECT_TRUE(result.Value().Items().Friends().empty());
        EXPECT_TRUE(result.Value().Items().Outgoing().empty());
        EXPECT_TRUE(result.Value().IsLastPage());
    }
}

TEST_F(FriendsAPITest, TokenIsTheAnswersToken) {
    Open();
    auto task = api.CreateToken();
    AnswerLast(200, R"({"token":"t-1"})");
    EXPECT_EQ(task.Get().Value(), "t-1");
}

}  // namespace
