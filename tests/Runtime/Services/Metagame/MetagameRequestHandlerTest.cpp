/*
 * Drives a request handler through a scripted client: each test makes requests, answers them by
 * their index in client->sent, and checks what goes out next and how the callers' awaitables end.
 * Queued requests wait behind one another, off-queue ones go out on their own, and both draw their
 * ids from one sequence. Each call returns the id paired with an awaitable, whose result is in
 * turn a reply paired with an error. The last two tests need no handler and cover the
 * critical-error rule and the comparison of error values.
 */
#include "Runtime/Services/Metagame/MetagameRequestHandler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/async/MainThread.h"
#include "tests/Runtime/Services/Metagame/MetagameQueueFakes.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform;
using Metagame::MetagameError;
using Metagame::MetagameRequestHandler;
using Reply = std::map<std::string, int>;

std::shared_ptr<Metagame::IMetagameError> Error(std::string code, std::string message) {
    return std::make_shared<MetagameError>(std::move(code), std::move(message));
}

// googletest builds a new fixture for each test, so ids start at 1 every time and the tests can
// assert on literal numbers such as #1.
class MetagameRequestHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Any binding left by an earlier test is cleared before this thread is claimed.
        engine::MainThread::ResetForTests();
        engine::MainThread::BindToCurrentThread();
        client->connected = true;
    }
    void TearDown() override { engine::MainThread::ResetForTests(); }

    // Compares whole lines, so the expected text must carry prefix, route and id exactly; the log
    // level is not looked at.
    bool Logged(const std::string& text) const {
        for (const auto& line : logger->Lines())
            if (line.text == text) return true;
        return false;
    }
    // With shouldHandleError true a failure goes through the handler's own error path, which may
    // keep or empty the queue; with false it only finishes that request.
    auto Queue(const std::string& route, bool shouldHandleError = true) {
        return handler->Request<Reply>(route, Metagame::QueuedRequestOptions{shouldHandleError},
                                       [] { return Quelmo::QuelmoMessage(nlohmann::json{{"x", 1}}); });
    }

    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // Declared after the client and logger because members are initialised in declaration order
    // and this one uses both. The false leaves immediate removal of cancelled requests off; one
    // test builds its own handler with true.
    std::unique_ptr<MetagameRequestHandler> handler = std::make_unique<MetagameRequestHandler>(client, logger, false);
};

TEST_F(MetagameRequestHandlerTest, SerialQueueKeepsOneRequestInFlightAndNumbersAllFormsInOneSequence) {
    auto first = Queue("a.first");
    // Takes number 2 between two queued requests, yet is sent at once although a.first is still
    // unanswered.
    auto independent = handler->RequestOffQueue<Reply>("b.independent", [] { return Quelmo::QuelmoMessage(); });
    auto second = Queue("a.second");
    auto third = Queue("a.third");
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(independent.first, 2);
    EXPECT_EQ(second.first, 3);
    EXPECT_EQ(third.first, 4);
    ASSERT_EQ(client->sent.size(), 2u);  // the head and the independent request
    EXPECT_EQ(client->sent[0].route, "a.first");
    EXPECT_EQ(client->sent[1].route, "b.independent");

    // The argument is a position in client->sent, not a request id. Answering index 0 releases
    // a.second, which has id 3 but lands at index 2.
    client->Reply(0, R"({"v":7})");
    ASSERT_EQ(client->sent.size(), 3u);
    EXPECT_EQ(client->sent[2].route, "a.second");
    ASSERT_TRUE(first.second.IsCompleted());
    EXPECT_EQ(first.second.Get().first.at("v"), 7);
    EXPECT_EQ(first.second.Get().second, nullptr);
    EXPECT_FALSE(second.second.IsCompleted());

    client->Reply(2, R"({})");
    ASSERT_EQ(client->sent.size(), 4u);
    EXPECT_EQ(client->sent[3].route, "a.third");
    EXPECT_TRUE(Logged("<MetagameRequestHandler> Requesting a.third (#4)"));
    // The independent request is answered last, after the queue has moved on twice, so an open one
    // does not hold the queue back.
    client->Reply(1, R"({})");
    EXPECT_EQ(handler->IndependentCount(), 0u);
}

TEST_F(MetagameRequestHandlerTest, RequestsMadeWhileDisconnectedWaitUntilResumed) {
    client->connected = false;
    auto queued = Queue("q.one");
    Queue("q.two");
    auto independent = handler->RequestOffQueue<Reply>("i.one", [] { return Quelmo::QuelmoMessage(); });
    EXPECT_TRUE(client->sent.empty());
    // Only the off-queue request counts here; the two queued ones are held separately.
    EXPECT_EQ(handler->IndependentCount(), 1u);

    client->connected = true;
    handler->ResumeRequests();
    // Three requests wait but two go out: the head of the queue and the independent one. q.two
    // stays behind q.one.
    ASSERT_EQ(client->sent.size(), 2u);
    EXPECT_EQ(client->sent[0].route, "q.one");
    EXPECT_EQ(client->sent[1].route, "i.one");

    // A second resume leaves what is already in flight alone.
    handler->ResumeRequests();
    EXPECT_EQ(client->sent.size(), 2u);
    client->Reply(0, "{}");
    client->Reply(1, "{}");
    EXPECT_TRUE(queued.second.IsCompleted());
    EXPECT_TRUE(independent.second.IsCompleted());
    // The third send is q.two, released by the reply to q.one.
    EXPECT_EQ(client->sent.size(), 3u);
}

TEST_F(MetagameRequestHandlerTest, CriticalFailureEmptiesQueueDropsTheRestAndForcesDisconnect) {
    auto head = Queue("q.head");
    auto behind = Queue("q.behind");
    // E404 is critical, so the head ends with this very error, those behind it end with the
    // library's own "Request dropped" error, and the connection is forced down.
    client->Fail(0, Error("E404", "not found"));

    EXPECT_TRUE(Logged("<MetagameRequestHandler> Invalid queued request q.head (#1) in context. Invoking abort callback."));
    EXPECT_EQ(handler->QueueSize(), 0u);
    EXPECT_EQ(client->forcedDisconnects, 1);
    ASSERT_TRUE(head.second.IsCompleted());
    EXPECT_EQ(head.second.Get().second->Code(), "E404");
    ASSERT_TRUE(behind.second.IsCompleted());
    EXPECT_EQ(behind.second.Get().second->Code(), "QLM-LIB-INT");
    EXPECT_EQ(behind.second.Get().second->Message(), "Request dropped");
    EXPECT_EQ(client->sent.size(), 1u);
}

TEST_F(MetagameRequestHandlerTest, NonCriticalFailureKeepsHeadButStillForcesDisconnect) {
    auto head = Queue("q.head");
    Queue("q.behind");
    // X200 with an empty message is not critical, as the rule table below shows; the same code
    // with a message would be.
    client->Fail(0, Error("X200", ""));

    EXPECT_FALSE(Logged("<MetagameRequestHandler> Invalid queued request q.head (#1) in context. Invoking abort callback."));
    EXPECT_EQ(handler->QueueSize(), 2u);
    EXPECT_EQ(client->forcedDisconnects, 1);
    // The caller gets the error straight away, even though the request itself stays queued to be
    // sent again.
    EXPECT_EQ(head.second.Get().second->Code(), "X200");

    // Resuming sends the kept head again; its reply then moves the queue on.
    client->connected = true;
    handler->ResumeRequests();
    ASSERT_EQ(client->sent.size(), 2u);
    EXPECT_EQ(client->sent[1].route, "q.head");
    // Index 1 is the second sending of q.head; its success lets q.behind go out.
    client->Reply(1, "{}");
    EXPECT_EQ(client->sent.back().route, "q.behind");
}

TEST_F(MetagameRequestHandlerTest, FailureOfRequestNotHandlingErrorsFinishesIt) {
    auto head = Queue("q.head", false);
    Queue("q.next");
    // E500 counts as critical, but this request opted out of error handling, so there is no
    // disconnect and the queue simply moves on to q.next.
    client->Fail(0, Error("E500", ""));
    EXPECT_EQ(client->forcedDisconnects, 0);
    ASSERT_EQ(client->sent.size(), 2u);
    EXPECT_EQ(client->sent[1].route, "q.next");
    EXPECT_EQ(head.second.Get().second->Code(), "E500");
}

TEST_F(MetagameRequestHandlerTest, CancellingCompletesAwaitableAsCancelledAndIgnoresLateReply) {
    auto head = Queue("q.head");
    handler->CancelRequest(head.first);
    EXPECT_TRUE(head.second.IsCanceled());
    // The awaitable has already ended as cancelled, so this reply has no caller to complete; once
    // it is in, the queue is empty.
    client->Reply(0, "{}");
    EXPECT_EQ(handler->QueueSize(), 0u);

    // No request was ever given number 99. An unknown id is logged and otherwise has no effect.
    handler->CancelRequest(99);
    EXPECT_TRUE(Logged("MetagameRequestHandler attempted to cancel request with identifier '99' but it wasn't found."));
}

TEST_F(MetagameRequestHandlerTest, RemoveCancelledFlagSendsNextAtOnce) {
    // Replaces the fixture's handler, and numbering starts again at 1, which is why the log line
    // below names #1.
    handler = std::make_unique<MetagameRequestHandler>(client, logger, true);
    auto head = Queue("q.head");
    Queue("q.next");
    handler->CancelRequest(head.first);
    ASSERT_EQ(client->sent.size(), 2u);
    EXPECT_EQ(client->sent[1].route, "q.next");
    client->Reply(0, "{}");  // the cancelled one's late reply
    EXPECT_TRUE(Logged("<MetagameRequestHandler> FinishQueuedRequest called for a non-existent request q.head (#1)."));
    // The late reply belongs to an entry already removed. It must not finish q.next in its place,
    // so one request is still queued.
    EXPECT_EQ(handler->QueueSize(), 1u);
}

TEST_F(MetagameRequestHandlerTest, ClearAllRequestsCompletesEveryWaitingCallerWithDropped) {
    // Being disconnected keeps both requests unsent, so the clear meets one waiting in the queue
    // and one off it.
    client->connected = false;
    auto queued = Queue("q.one");
    auto independent = handler->RequestOffQueue<Reply>("i.one", [] { return Quelmo::QuelmoMessage(); });
    handler->ClearAllRequests();
    for (auto* task : {&queued.second, &independent.second}) {
        ASSERT_TRUE(task->IsCompleted());
        EXPECT_EQ(task->Get().second->Code(), "QLM-LIB-INT");
        EXPECT_EQ(task->Get().second->Message(), "Request dropped");
    }
    // Resuming after the clear shows that the requests are really gone and not just completed,
    // since nothing is sent.
    handler->ResumeRequests();
    EXPECT_TRUE(client->sent.empty());
}

TEST(IsCriticalErrorTest, FollowsTheCodeAndMessageRule) {
    struct Case {
        const char* code;
        const char* message;
        bool critical;
    };
    // The two X200 rows differ only in the message, which alone makes the error critical. 1399 is
    // not critical while 404 is, so a numeric code does not settle it, and an empty code counts as
    // critical.
    for (const Case& c : {Case{"QLM-LIB-INT", "", true}, Case{"E500", "", true}, Case{"X200", "", false},
                          Case{"X200", "m", true}, Case{"1399", "", false}, Case{"404", "", true}, Case{"", "", true}}) {
        EXPECT_EQ(Metagame::IsCriticalError(MetagameError(c.code, c.message)), c.critical) << c.code << "/" << c.message;
    }
}

TEST(MetagameErrorTest, EqualityHashAndTextForm) {
    const MetagameError a("E1", "m", {{"a", 1}, {"b", "x"}});
    const MetagameError sameOtherOrder("E1", "m", {{"b", "x"}, {"a", 1}});
    EXPECT_TRUE(a == sameOtherOrder);
    // Equal errors must hash alike, or the set lookup below would miss an entry whose attributes
    // were given in another order.
    EXPECT_EQ(a.Hash(), sameOtherOrder.Hash());
    EXPECT_FALSE(a == MetagameError("E1", "m", {{"a", 2}, {"b", "x"}}));
    EXPECT_FALSE(a == MetagameError("E2", "m", {{"a", 1}, {"b", "x"}}));
    EXPECT_FALSE(a == MetagameError("E1", "n", {{"a", 1}, {"b", "x"}}));
    EXPECT_FALSE(MetagameError("E1", "m") == MetagameError("E1", "m", {{"a", 1}}));
    std::unordered_set<MetagameError> set{a};
    EXPECT_EQ(set.count(sameOtherOrder), 1u);
    EXPECT_EQ(a.ToString(), "E1: m");
}

}  // namespace
