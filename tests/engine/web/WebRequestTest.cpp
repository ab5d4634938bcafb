/*
 * Runs WebRequest end to end against an HTTP server inside the test process, and checks both what
 * the server received and what the request reports. A test scripts a route, sends, then pumps the
 * main queue until the completion has run, since the worker only posts a result and the main
 * thread applies it. Two parameterized suites cover methods and statuses; the other tests cover
 * failures, disposal, redirects, forms, images, size limits and files. MainThread, the in-flight
 * count and the default size limit are process-wide, so the fixture resets MainThread before each
 * test and a changed default has to be put back.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/async/MainThread.h"
#include "platform/backend/LocalHttpBackend.h"
#include "tests/support/Gzip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_GT(server.Start(), 0);
    }

    // Sends and pumps the main queue until the completion ran.
    void SendAndWait(const std::shared_ptr<WebRequest>& request) {
        // The callback writes to this local, so the frame has to stay alive until the completion
        // has run; that is why sending and waiting sit in one function.
        bool completed = false;
        request->SendWebRequest([&](WebRequest&) { completed = true; });
        // A fatal assertion returns only from this helper, so after a failed wait the calling test
        // still goes on to its own checks.
        ASSERT_TRUE(PumpUntil([&] { return completed; }, Pump::MainQueue));
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    LocalHttpBackend server;
};

// An empty body means that no upload handler is set at all, not that an empty one is sent.
struct MethodCase {
    const char* method;
    std::string body;
};

class WebRequestMethods : public WebRequestTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(WebRequestMethods, ServerSeesMethodHeadersAndBodyOnlyWhenNonEmpty) {
    const MethodCase c = GetParam();
    // The route is registered by path alone; the query in the URL below still reaches it and is
    // captured separately, with its percent-encoding untouched.
    server.SetRoute(c.method, "/v1/items", RouteScript::Reply(200, "{\"ok\":true}"));
    auto request = WebRequest::Create(Url("/v1/items?page=2&q=a%20b"), c.method);
    request->downloadHandler = std::make_shared<engine::DownloadHandlerBuffer>();
    if (!c.body.empty()) request->uploadHandler = std::make_shared<engine::UploadHandlerRaw>(c.body, "application/json");
    request->SetRequestHeader("X-Game-Version", "1.2.3");
    request->SetRequestHeader("x-game-version", "1.2.4");  // same name: replaces
    SendAndWait(request);

    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "{\"ok\":true}");
    const auto captured = server.Requests();
    // Fatal because captured[0] is read next. It also shows that one send produces one request on
    // the wire.
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].method, c.method);
    EXPECT_EQ(captured[0].path, "/v1/items");
    EXPECT_EQ(captured[0].query, "page=2&q=a%20b");
    EXPECT_EQ(captured[0].Header("X-Game-Version"), "1.2.4");
    EXPECT_EQ(captured[0].body, c.body);
    if (c.body.empty()) {
        EXPECT_FALSE(captured[0].Header("Content-Type").has_value());
        // A missing Content-Length and an explicit 0 both pass, so GET and the empty POST, PUT and
        // PATCH rows can share this check.
        EXPECT_EQ(captured[0].Header("Content-Length").value_or("0"), "0");
    } else {
        EXPECT_EQ(captured[0].Header("Content-Type"), "application/json");
        EXPECT_EQ(captured[0].Header("Content-Length"), std::to_string(c.body.size()));
        // An Expect header would ask the server for an interim answer before the body is sent, so
        // a body must go out without one.
        EXPECT_FALSE(captured[0].Header("Expect").has_value());
    }
}

// gtest needs unique names within a suite, so the generator joins method and body: the two POST
// rows become POST_Body and POST_NoBody.
INSTANTIATE_TEST_SUITE_P(Table, WebRequestMethods, ::testing::Values(
    MethodCase{"GET", ""},
    MethodCase{"POST", "{\"name\":\"a\"}"},
    MethodCase{"POST", ""},
    MethodCase{"PUT", "{\"name\":\"b\"}"},
    MethodCase{"PUT", ""},
    MethodCase{"PATCH", "{\"name\":\"c\"}"},
    MethodCase{"PATCH", ""}),
    [](const auto& info) { return std::string(info.param.method) + (info.param.body.empty() ? "_NoBody" : "_Body"); });

struct StatusCase {
    int32_t status;
    WebRequestResult result;
    const char* error;
};

class WebRequestStatuses : public WebRequestTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebRequestStatuses, ErrorStatusIsAProtocolErrorWithItsCodeAndBody) {
    const StatusCase c = GetParam();
    server.SetRoute("GET", "/status", RouteScript::Reply(c.status, "answer"));
    // No download handler is set here, unlike with Create above, and text() still has to return
    // the body.
    auto request = WebRequest::Get(Url("/status"));
    SendAndWait(request);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.status);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->text(), "answer");  // an error answer's body is still delivered
}

// 399 and 400 sit on either side of the boundary: 399 still succeeds with an empty error, 400 is a
// protocol error. The expected error is the whole status line, not just the code.
INSTANTIATE_TEST_SUITE_P(Table, WebRequestStatuses, ::testing::Values(
    StatusCase{200, WebRequestResult::Success, ""},
    StatusCase{201, WebRequestResult::Success, ""},
    StatusCase{399, WebRequestResult::Success, ""},
    StatusCase{400, WebRequestResult::ProtocolError, "HTTP/1.1 400 Bad Request"},
    StatusCase{404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
    StatusCase{499, WebRequestResult::ProtocolError, "HTTP/1.1 499 Internal Server Error"},  // the server's own phrase,
    StatusCase{500, WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    StatusCase{503, WebRequestResult::ProtocolError, "HTTP/1.1 503 Service Unavailable"}),
    [](const auto& info) { return "Status" + std::to_string(info.param.status); });

// Covers two ways to get no status: a server that accepts the request and hangs up, and a port
// where nobody listens. Both must leave the code at 0, which tells them apart from a protocol
// error.
TEST_F(WebRequestTest, NoAnswerIsAConnectionErrorWithCodeZero) {
    RouteScript dropped;
    dropped.closeConnection = true;
    server.SetRoute("GET", "/drop", dropped);
    auto request = WebRequest::Get(Url("/drop"));
    SendAndWait(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());

    // Nothing listening at all.
    const std::string closed = server.BaseUrl();
    // The base URL was copied while the server was up. After the stop its port has no listener, so
    // the connection is refused instead of being accepted and dropped.
    server.Stop();
    auto refused = WebRequest::Get(closed + "/x");
    SendAndWait(refused);
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_EQ(refused->error(), "Cannot connect to destination host");
}

TEST_F(WebRequestTest, ElapsedTimeoutIsAConnectionErrorNamedRequestTimeout) {
    RouteScript slow = RouteScript::Reply(200, "late");
    // The answer is held back for four seconds, so a timeout of 1 runs out first and the late 200
    // must not show up in responseCode.
    slow.delay = std::chrono::seconds(4);
    server.SetRoute("GET", "/slow", slow);
    auto request = WebRequest::Get(Url("/slow"));
    request->timeout = 1;
    SendAndWait(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTest, CompletionRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    server.SetRoute("GET", "/a", [] { auto r = RouteScript::Reply(200, "a", "text/plain"); r.headers = {{"X-Reply", "yes"}}; return r; }());
    auto request = WebRequest::Get(Url("/a"));
    bool onMain = false;
    int calls = 0;
    request->SendWebRequest([&](WebRequest& done) {
        onMain = engine::MainThread::IsMainThread();
        ++calls;
        // The request must already count as done inside the callback, so that a callback can read
        // the final state.
        EXPECT_TRUE(done.isDone());
    });
    // Holds however fast the worker answers, because this thread has not drained the queue since
    // the send.
    EXPECT_FALSE(request->isDone());

    // The worker posts the completion; without a drain nothing is applied.
    ASSERT_TRUE(PumpUntil([] { return engine::MainThread::Pending() > 0; }, Pump::Nothing));
    // One queue entry carries both the result and the callback. Until it runs, isDone, result and
    // calls must all still describe a request in progress, even though the worker has finished.
    ASSERT_EQ(engine::MainThread::Pending(), 1u);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);
    EXPECT_EQ(calls, 0);

    engine::MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    // The server sent X-Reply; the lookup by x-reply shows that response header names are matched
    // without regard to case.
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(WebRequest::InFlight(), 0u);
}

TEST_F(WebRequestTest, SendReturnsAtOnceAndDisposeDropsTheCompletion) {
    RouteScript slow = RouteScript::Reply(200, "late");
    // Far longer than the test should take, so the request is certain to be unanswered when it is
    // disposed.
    slow.delay = std::chrono::seconds(30);
    server.SetRoute("GET", "/slow", slow);
    auto request = WebRequest::Get(Url("/slow"));
    bool completed = false;
    request->SendWebRequest([&](WebRequest&) { completed = true; });
    ASSERT_TRUE(server.WaitForRequests(1));  // the server holds it; the caller already went on
    EXPECT_FALSE(request->isDone());

    request->Dispose();
    // A second Dispose has to be harmless.
    request->Dispose();
    EXPECT_TRUE(request->isDisposed());
    // Checked without a drain in between: Dispose itself takes the request out of the in-flight
    // count.
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // A later request on the same worker still completes, and the disposed one never does.
    server.SetRoute("GET", "/fast", RouteScript::Reply(200, "fast"));
    auto next = WebRequest::Get(Url("/fast"));
    SendAndWait(next);
    // One more drain gives a completion wrongly left in the queue its chance to run before the
    // flag is checked.
    engine::MainThread::Drain();
    EXPECT_FALSE(completed);
    // Disposed and done are separate states: a request dropped before its answer never becomes
    // done.
    EXPECT_FALSE(request->isDone());
}

TEST_F(WebRequestTest, TheBodySoFarCanBeReadWhileTheWorkerStillAppends) {
    RouteScript stalled = RouteScript::Reply(200, "first part|the rest", "text/plain");
    // "first part|" is 11 bytes long, so the server pauses right after the bar and "the rest"
    // stays unsent while the test reads.
    stalled.stallAfter = 11;
    stalled.stallFor = std::chrono::seconds(30);
    server.SetRoute("GET", "/stalled", stalled);
    auto request = WebRequest::Get(Url("/stalled"));
    request->SendWebRequest();
    // Read on this thread while the worker feeds the handler.
    EXPECT_TRUE(PumpUntil([&] { return request->text() == "first part|"; }, Pump::MainQueue));
    EXPECT_FALSE(request->isDone());
    // Ends the request here, so the test does not wait out the 30-second stall.
    request->Dispose();
}

TEST_F(WebRequestTest, RedirectIsFollowedAndOnlyTheLastAnswerCounts) {
    auto moved = RouteScript::Reply(302, "");
    moved.headers = {{"Location", "/new"}, {"X-Hop", "first"}};
    server.SetRoute("GET", "/old", moved);
    server.SetRoute("GET", "/new", RouteScript::Reply(200, "here", "text/plain"));
    auto request = WebRequest::Get(Url("/old"));
    SendAndWait(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "here");
    // X-Hop came with the 302 only, so headers of an answer that was followed must not remain
    // among those of the last one.
    EXPECT_FALSE(request->GetResponseHeader("X-Hop").has_value());

    auto unfollowed = WebRequest::Get(Url("/old"));
    // With a limit of 0 the 302 is itself the final answer, and the caller can still read its
    // Location.
    unfollowed->redirectLimit = 0;
    SendAndWait(unfollowed);
    EXPECT_EQ(unfollowed->responseCode(), 302);
    EXPECT_EQ(unfollowed->GetResponseHeader("location"), "/new");
}

TEST_F(WebRequestTest, DroppedHandleStillCompletesTheRequest) {
    server.SetRoute("POST", "/log", RouteScript::Reply(200, ""));
    engine::WebForm form;
    form.AddField("Message", "boom");
    // The only handle is a temporary that dies at the end of this statement, so the request has to
    // be kept alive elsewhere until it finishes. With no callback to wait for, the in-flight count
    // shows the end.
    WebRequest::Post(Url("/log"), form)->SendWebRequest();
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_TRUE(PumpUntil([] { return WebRequest::InFlight() == 0; }, Pump::MainQueue));
}

TEST_F(WebRequestTest, FormPostIsUrlEncodedInInsertionOrder) {
    server.SetRoute("POST", "/inputs/token/tag/http/", RouteScript::Reply(200, ""));
    engine::WebForm form;
    form.AddField("Version", "1.0");
    form.AddField("Message", "a b&c=d");
    form.AddField("Stack_Trace", "at X.Y()\n");
    form.AddField("Name", "\xC3\xA9t\xC3\xA9");
    // A repeated name adds a second field at the end, unlike SetRequestHeader, where the later
    // value replaces the earlier one.
    form.AddField("Version", "again");
    SendAndWait(WebRequest::Post(Url("/inputs/token/tag/http/"), form));
    const auto captured = server.Requests();
    ASSERT_EQ(captured.size(), 1u);
    // A space becomes +, so "a b&c=d" turns into a+b%26c%3Dd. Other reserved characters and the
    // newline are percent-encoded, and non-ASCII text is encoded byte by byte, giving %C3%A9 for
    // each accented letter.
    EXPECT_EQ(captured[0].body, "Version=1.0&Message=a+b%26c%3Dd&Stack_Trace=at+X.Y%28%29%0A&Name=%C3%A9t%C3%A9&Version=again");
    EXPECT_EQ(captured[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

// A line break would end the header early and let the rest be read as another one, so both name
// and value are checked, and an empty name is refused too. A refused call must leave no entry
// behind.
TEST_F(WebRequestTest, HeaderWithALineBreakIsRefused) {
    auto request = WebRequest::Get(Url("/"));
    EXPECT_THROW(request->SetRequestHeader("X-A", "1\r\nX-Injected: 2"), std::invalid_argument);
    EXPECT_THROW(request->SetRequestHeader("X-A\n", "1"), std::invalid_argument);
    EXPECT_THROW(request->SetRequestHeader("", "1"), std::invalid_argument);
    EXPECT_TRUE(request->RequestHeaders().empty());
}

TEST_F(WebRequestTest, TextureDownloadGivesBytesAndDimensions) {
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end at the first of them.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8\x08\x06\0\0\0", 29);
    // These filler bytes follow the 29 above, and data() has to return all 69 unchanged.
    png += std::string(40, '\x11');
    server.SetRoute("GET", "/offer.png", RouteScript::Reply(200, png, "image/png"));
    server.SetRoute("GET", "/notpng", RouteScript::Reply(200, "<html>", "text/html"));

    auto texture = WebRequest::GetTexture(Url("/offer.png"));
    SendAndWait(texture);
    const auto* handler = dynamic_cast<engine::DownloadHandlerTexture*>(texture->downloadHandler.get());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(texture->result(), WebRequestResult::Success);
    EXPECT_EQ(handler->width(), 300);
    EXPECT_EQ(handler->height(), 200);
    EXPECT_EQ(handler->data(), png);

    auto broken = WebRequest::GetTexture(Url("/notpng"));
    SendAndWait(broken);
    // The transfer itself worked, so the code stays 200 and only the result reports that the bytes
    // are no image.
    EXPECT_EQ(broken->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(broken->responseCode(), 200);
    EXPECT_EQ(broken->error(), "Unable to decode image");
}

// Keeps the body and counts every byte handed to it, from the worker thread.
class CountingBuffer : public engine::DownloadHandlerBuffer {
public:
    bool Receive(const char* data, size_t count) override {
        // Counted before the base class decides, so bytes it turns down are included as well.
        seen += static_cast<int64_t>(count);
        return DownloadHandlerBuffer::Receive(data, count);
    }
    std::atomic<int64_t> seen{0};
};

struct LimitCase {
    const char* name;
    RouteScript reply;
    int64_t limit;
    // The loop tells accepted from refused cases by this field alone, so an accepted case needs a
    // non-empty body.
    size_t keptBytes;  // the decoded body when accepted; 0 when refused
};

RouteScript Binary(std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
    RouteScript script = RouteScript::Reply(200, std::move(body), "application/octet-stream");
    script.headers = std::move(headers);
    return script;
}

std::vector<std::pair<std::string, std::string>> ManyHeaders() {
    std::vector<std::pair<std::string, std::string>> headers;
    // The values alone come to 100,000 bytes, past the 65,536 allowed in the case that uses them.
    // Its body is a single byte, so headers must count towards the limit too.
    for (int i = 0; i < 100; ++i) headers.emplace_back("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
    return headers;
}

TEST_F(WebRequestTest, ReplyPastTheSizeLimitFailsAsItArrivesAndKeepsNothing) {
    constexpr int64_t kMiB = 1 << 20;
    // With a limit of 64 KiB (65,536 bytes), a body of 61,440 passes and one of 66,560 does not.
    // For gzip the inflated size counts: 1 MiB fits under 2 MiB, and keptBytes is that decoded
    // size.
    const LimitCase cases[] = {
        {"body within", Binary(std::string(60 << 10, 'b')), 64 << 10, 60 << 10},
        {"body past", Binary(std::string(65 << 10, 'b')), 64 << 10, 0},
        {"gzip within", Binary(GzipOfZeros(1), {{"Content-Encoding", "gzip"}}), 2 * kMiB, size_t{1} << 20},
        // 300 KB that inflate to 300 MiB: refused while inflating, not after
        {"gzip bomb", Binary(GzipOfZeros(300), {{"Content-Encoding", "gzip"}}), kMiB, 0},
        {"headers past", Binary("b", ManyHeaders()), 64 << 10, 0},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a message logged for an earlier one cannot satisfy the check
        // below.
        LogCapture log;
        server.SetRoute("GET", "/big", c.reply);
        auto request = WebRequest::Get(Url("/big"));
        auto handler = std::make_shared<CountingBuffer>();
        request->downloadHandler = handler;
        request->maxResponseBytes = c.limit;
        SendAndWait(request);
        // Holds for refused replies as well: the limit is applied before bytes reach the handler,
        // so of the 300 MiB at most 1 MiB gets there.
        EXPECT_LE(handler->seen.load(), c.limit) << c.name;
        EXPECT_EQ(request->text().size(), c.keptBytes) << c.name;
        if (c.keptBytes > 0) {
            EXPECT_EQ(request->result(), WebRequestResult::Success) << c.name;
            continue;
        }
        EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError) << c.name;
        EXPECT_EQ(request->error(), engine::ResponseTooLargeError) << c.name;
        EXPECT_TRUE(request->ResponseHeaders().empty()) << c.name;
        EXPECT_TRUE(log.Contains("The reply from 127.0.0.1:" + std::to_string(server.Port()) +
                                 " passed the size limit of " + std::to_string(c.limit) + " bytes and was dropped"))
            << c.name;
    }
}

TEST_F(WebRequestTest, NewRequestsTakeTheDefaultSizeLimit) {
    EXPECT_EQ(WebRequest::DefaultMaxResponseBytes, 16 << 20);
    const int64_t kept = WebRequest::DefaultMaxResponseBytes;
    WebRequest::DefaultMaxResponseBytes = 100;
    auto request = WebRequest::Get(Url("/big"));
    // The default is lowered only while the request is created and is back before the send. The
    // 200-byte body still fails against 100, so a request takes its limit at creation.
    WebRequest::DefaultMaxResponseBytes = kept;
    server.SetRoute("GET", "/big", Binary(std::string(200, 'b')));
    SendAndWait(request);
    EXPECT_EQ(request->error(), engine::ResponseTooLargeError);
}

class WebRequestFileTest : public WebRequestTest {
protected:
    void SetUp() override {
        // This override hides the base version, which starts the server, so it has to be called
        // explicitly.
        WebRequestTest::SetUp();
        // Process id and test name keep test processes running side by side out of each other's
        // folders; the removal below clears what an earlier run may have left under the same name.
        dir = std::filesystem::temp_directory_path() /
              ("web_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file that cannot be opened reads as an empty string, so a match with non-empty text also
    // proves that the file exists.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a request reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
};

TEST_F(WebRequestFileTest, DownloadToFileReplacesTheFileOnlyOnSuccess) {
    // Only dir exists at this point, so the download handler has to create the RemoteLocalization
    // folder itself.
    const auto target = dir / "RemoteLocalization" / "fr.json";
    server.SetRoute("GET", "/fr.json", RouteScript::Reply(200, "{\"k\":\"v\"}"));
    server.SetRoute("GET", "/gone.json", RouteScript::Reply(404, "missing"));

    auto ok = WebRequest::Get(Url("/fr.json"));
    ok->downloadHandler = std::make_shared<engine::DownloadHandlerFile>(target.string());
    SendAndWait(ok);
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    EXPECT_EQ(Read(target), "{\"k\":\"v\"}");

    auto failed = WebRequest::Get(Url("/gone.json"));
    failed->downloadHandler = std::make_shared<engine::DownloadHandlerFile>(target.string());
    SendAndWait(failed);
    EXPECT_EQ(failed->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(Read(target), "{\"k\":\"v\"}");  // an error page does not replace the stored file
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(WebRequestFileTest, AbortedFileDownloadLeavesNoPartialFile) {
    const auto target = dir / "big.bin";
    RouteScript stalled = RouteScript::Reply(200, std::string(64 * 1024, 'x'), "application/octet-stream");
    stalled.stallAfter = 1000;
    stalled.stallFor = std::chrono::seconds(30);
    server.SetRoute("GET", "/big.bin", stalled);

    auto request = WebRequest::Get(Url("/big.bin"));
    auto handler = std::make_shared<engine::DownloadHandlerFile>(target.string());
    request->downloadHandler = handler;
    bool completed = false;
    request->SendWebRequest([&](WebRequest&) { completed = true; });
    const std::string part = target.string() + ".part";
    // The server stops after 1000 of 65,536 bytes, so this count is reached and then holds still,
    // leaving the download reliably half done.
    ASSERT_TRUE(PumpUntil([&] { return handler->BytesWritten() == 1000; }, Pump::MainQueue));
    ASSERT_TRUE(std::filesystem::exists(part));

    request->Dispose();
    // Polled because the partial file may disappear only some time after Dispose has returned.
    EXPECT_TRUE(PumpUntil([&] { return !std::filesystem::exists(part); }, Pump::MainQueue));
    EXPECT_FALSE(std::filesystem::exists(target));
    engine::MainThread::Drain();
    EXPECT_FALSE(completed);
}

TEST_F(WebRequestFileTest, FileUrlReadsAndMissingFileIs404) {
    Write(dir / "meta data.json", "{\"v\":1}");
    // The file name has a real space and the URL has %20, so the path must be decoded before the
    // file is opened.
    auto found = WebRequest::Get("file://" + (dir / "meta%20data.json").string());
    SendAndWait(found);
    EXPECT_EQ(found->result(), WebRequestResult::Success);
    EXPECT_EQ(found->responseCode(), 200);
    EXPECT_EQ(found->text(), "{\"v\":1}");

    auto missing = WebRequest::Get("file://" + (dir / "none.json").string());
    SendAndWait(missing);
    // A missing file is reported like an HTTP 404, so callers can handle both kinds of URL the
    // same way.
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(missing->text(), "");
}

}  // namespace
