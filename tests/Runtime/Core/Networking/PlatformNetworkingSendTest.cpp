/*
 * Sends requests through the networking client to an HTTP backend in the same process and compares
 * what each side saw: the reply given to the callback, the requests that arrived, the recorded
 * waits and the observed durations. A typical test scripts a route, calls the fixture's Send,
 * which pumps the main queue until the callback has stored a reply, and then reads the recorders.
 * The clock, the platform services and the Java VM are process-wide, so the fixture resets them
 * before and after each test. The retry rules are checked twice, as a table of whole exchanges and
 * as plain arithmetic on the wait.
 */
#include "Runtime/Core/Networking/PlatformNetworking.h"

#include <gtest/gtest.h>

#include <google/protobuf/struct.pb.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <ostream>
#include <thread>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/loop/Clock.h"
#include "engine/web/WebRequest.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Gzip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/ScriptedAccountManager.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Networking;
using namespace networking_test;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

struct Reply {
    std::string name;
};
// at() throws when the key is absent and get_to throws when the value is not a string, so a body
// without a string "name" is a parse failure and not an empty name.
void from_json(const nlohmann::ordered_json& j, Reply& r) { j.at("name").get_to(r.name); }

struct Greeting {
    std::string text;
    int count = 0;
};
// ordered_json keeps insertion order, so text is written before count. The exact body comparison
// in the first test relies on that; a sorted object would put count first.
void to_json(nlohmann::ordered_json& j, const Greeting& g) { j = {{"text", g.text}, {"count", g.count}}; }

// The client against a local backend that counts as the maker's cloud-save service.
class PlatformNetworkingSendTest : public EngineFixture {
protected:
    // The services are reset before Configure so that no host from an earlier test remains, and
    // the backend is started before its base URL is handed to TrustOrigin. A failed ASSERT here
    // makes the test framework skip the test body, so no test runs against a half-prepared client.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        // A pinned clock makes durations exact: an attempt during which nothing moves the clock
        // measures 0 ms.
        engine::Clock::SetNowForTests(1766700000000);
        ASSERT_NE(backend.Start(), 0);
        PlatformServices::ResetForTests();
        PlatformServiceHosts hosts;
        hosts.CloudSaveHost = "127.0.0.1";
        PlatformServices::Configure(hosts);
        ASSERT_TRUE(PlatformServices::TrustOrigin(backend.BaseUrl()));
        networking->SetLogger(logger);
        networking->SetRequestDurationHistogram(histogram);
    }
    // The backend stops before the state it was used with is reset, and the base fixture, set up
    // first, is torn down last.
    void TearDown() override {
        backend.Stop();
        PlatformServices::ResetForTests();
        engine::Clock::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Sends without body, query parameters or extra headers and blocks until the callback has run.
    // The callback's response is copied into a local, since the reference it gets belongs to the
    // client.
    template <class T = Reply>
    PlatformNetworkResponse<T> Send(HTTPMethod method, const std::string& path,
                                    std::optional<PlatformNetworkingOptions> options = std::nullopt) {
        std::optional<PlatformNetworkResponse<T>> got;
        networking->SendRequest<T>(method, backend.BaseUrl() + path, options, nullptr, std::nullopt, std::nullopt,
                                   [&](IPlatformNetworkResponse<T>& r) { got = r; });
        // An ASSERT cannot be used in a function that returns a value. If the wait runs out, the
        // failure is recorded and a default response is returned, so the caller's own checks still
        // run.
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }, Pump::MainQueue));
        return got.value_or(PlatformNetworkResponse<T>{});
    }

    LocalHttpBackend backend;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    RecordingTelemetry telemetry;
    // Cast down to the recording type so that tests can read the observations. Members are
    // initialised in declaration order, so telemetry has to stay above this line.
    std::shared_ptr<RecordingTelemetry::Histogram> histogram =
        std::static_pointer_cast<RecordingTelemetry::Histogram>(telemetry.CreateHistogram(
            "orvane.platform.sdk.networking.request_duration",
            "the duration of the networking requests in milliseconds", "ms", std::nullopt, std::nullopt));
    // Must be declared before networking, whose initialiser copies this pointer. The waits between
    // attempts are read back from here.
    std::shared_ptr<RecordingThreading> threading = std::make_shared<RecordingThreading>();
    // Held by a shared pointer because a client that none owns refuses the call, as the last test
    // shows.
    std::shared_ptr<PlatformNetworking> networking = std::make_shared<PlatformNetworking>(
        threading, std::make_shared<TestIdentification>(), std::make_shared<AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<RecordingBinding>());
};

TEST_F(PlatformNetworkingSendTest, SuccessParsesTheBodyAndCarriesHeadersAndBody) {
    backend.SetRoute("POST", "/v1/documents", RouteScript::Reply(200, R"({"name":"saved"})"));
    std::optional<PlatformNetworkResponse<Reply>> got;
    networking->SendRequest<Reply>(HTTPMethod::Post, backend.BaseUrl() + "/v1/documents?dropped=1", std::nullopt,
                                   Greeting{"hi", 2}, NameValueCollection{{"id", "a b"}}, std::nullopt,
                                   [&](IPlatformNetworkResponse<Reply>& r) { got = r; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }, Pump::MainQueue));
    EXPECT_EQ(got->StatusCode, 200);
    EXPECT_FALSE(got->Error.has_value());
    EXPECT_EQ(got->Data.name, "saved");
    EXPECT_EQ(got->RawData, R"({"name":"saved"})");
    EXPECT_EQ(got->DeserializationException, nullptr);

    ASSERT_EQ(backend.RequestCount(), 1u);
    const auto sent = backend.Requests()[0];
    // The given parameters replace the query already in the URL: dropped=1 is gone, and the space
    // in "a b" is sent as %20, not as a plus sign.
    EXPECT_EQ(sent.query, "id=a%20b");
    EXPECT_EQ(sent.body, R"({"text":"hi","count":2})");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(sent.Header("Orvane-Platform-Tenant-Id"), "P:production");
    EXPECT_EQ(sent.Header("Orvane-Platform-Runtime-Platform"), "Android");
}

TEST_F(PlatformNetworkingSendTest, OwnQueryWithoutParametersAndBodylessPost) {
    backend.SetRoute("POST", "/v1/empty", RouteScript::Reply(200, R"({"name":"x"})"));
    // Without a parameter collection the URL's own query is removed too, so old=1&b=2 never
    // reaches the backend.
    const auto reply = Send(HTTPMethod::Post, "/v1/empty?old=1&b=2");
    EXPECT_EQ(reply.StatusCode, 200);
    const auto sent = backend.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.query, "");
    EXPECT_EQ(sent.body, "");
    // The content type is sent even though the body is empty.
    EXPECT_EQ(sent.Header("Content-Type"), "application/json; charset=UTF-8");
}

// One scripted exchange and its expected outcome. A list with a single answer serves every
// attempt, as in the first row, where one 503 answers five sends.
struct RetryCase {
    std::vector<RouteScript> answers;
    // No value means that no options object is passed at all, which leaves the client on its
    // default of five attempts.
    std::optional<std::int32_t> maxAttempts;
    size_t sends;
    // Waits fall between attempts, so there is one fewer than there are sends: five sends give
    // four waits.
    std::vector<std::int32_t> waits;
    std::int32_t status;
    // Empty means that the reply must carry no error.
    std::string error;
};

// The test framework finds this function by its name and uses it to describe a failing case, for
// example "503 x5 -> 503". It takes the first answer, so the list must not be empty.
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.answers.front().status << " x" << c.sends << " -> " << c.status;
}

class RetryCases : public PlatformNetworkingSendTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryCases, FailuresOtherThan4xxAreRetriedWithExponentialWaits) {
    const RetryCase& c = GetParam();
    backend.SetRouteSequence("GET", "/v1/r", c.answers);
    std::optional<PlatformNetworkingOptions> options;
    if (c.maxAttempts) options = PlatformNetworkingOptions().SetExponentialBackoffMaxAttempts(*c.maxAttempts);
    const auto reply = Send(HTTPMethod::Get, "/v1/r", options);
    EXPECT_EQ(backend.RequestCount(), c.sends);
    // Comparing the whole list checks the number, the length and the order of the waits together.
    EXPECT_EQ(threading->Waits(), c.waits);
    EXPECT_EQ(reply.StatusCode, c.status);
    // Fatal on purpose: past this line an error is present exactly when a message is expected.
    ASSERT_EQ(reply.Error.has_value(), !c.error.empty());
    if (reply.Error) {
        EXPECT_EQ(reply.Error->Message, c.error);
    }
}

// An answer that closes the connection instead of replying. The client reports it as status 0 with
// "ConnectionError" and, unlike a 4xx answer, tries again.
RouteScript Drop() {
    RouteScript script;
    script.closeConnection = true;
    return script;
}

// The default waits double from 2000 to 16000 ms. A limit of 0 still sends once, just like a limit
// of 1. 404 and 499 end the exchange at the first answer, while 500 and a dropped connection are
// retried; the mixed row waits 2000 and 4000 ms and then ends without an error.
INSTANTIATE_TEST_SUITE_P(Table, RetryCases, ::testing::Values(
    RetryCase{{RouteScript::Reply(503, "")}, std::nullopt, 5, {2000, 4000, 8000, 16000}, 503, "ProtocolError"},
    RetryCase{{RouteScript::Reply(503, "")}, 2, 2, {2000}, 503, "ProtocolError"},
    RetryCase{{RouteScript::Reply(503, "")}, 1, 1, {}, 503, "ProtocolError"},
    RetryCase{{RouteScript::Reply(503, "")}, 0, 1, {}, 503, "ProtocolError"},
    RetryCase{{RouteScript::Reply(404, "")}, std::nullopt, 1, {}, 404, "ProtocolError"},
    RetryCase{{RouteScript::Reply(499, "")}, std::nullopt, 1, {}, 499, "ProtocolError"},
    RetryCase{{RouteScript::Reply(500, ""), Drop(), RouteScript::Reply(200, R"({"name":"late"})")}, std::nullopt, 3,
              {2000, 4000}, 200, ""},
    RetryCase{{Drop()}, 2, 2, {2000}, 0, "ConnectionError"}));

// The wait is interval × 2^attempt × 1000 ms, and a missing interval counts as one second. So
// attempt 4 gives 1 × 16 × 1000 = 16000, and three seconds at attempt 2 give 3 × 4 × 1000 = 12000.
TEST(RetryWait, IntervalTimesPowerOfTwoInWholeMilliseconds) {
    const auto wait = [](std::optional<std::int32_t> interval, std::int32_t attempt) {
        PlatformNetworkingOptions options;
        options.ExponentialBackoffRetryIntervalInSeconds = interval;
        return PlatformNetworking::RetryWaitMilliseconds(options, attempt);
    };
    EXPECT_EQ(wait(std::nullopt, 1), 2000);
    EXPECT_EQ(wait(std::nullopt, 4), 16000);
    EXPECT_EQ(wait(3, 2), 12000);
    EXPECT_EQ(wait(0, 3), 0);
    // A negative interval gives no wait rather than -2000.
    EXPECT_EQ(wait(-1, 1), 0);
    // 1000 × 2^30 × 1000 is about 10^15, far beyond 32 bits, so the result is held at the largest
    // value instead of wrapping.
    EXPECT_EQ(wait(1000, 30), std::numeric_limits<std::int32_t>::max());
}

// The answer is held back for 3000 ms against a limit of one second. The error text is the same as
// for a dropped connection; the status, -2 instead of 0, tells the two apart, and only the dropped
// connection is tried again.
TEST_F(PlatformNetworkingSendTest, TimeOutIsNotRetriedAndArrivesAsMinusTwo) {
    RouteScript slow = RouteScript::Reply(200, R"({"name":"late"})");
    slow.delay = std::chrono::milliseconds(3000);
    backend.SetRoute("GET", "/v1/slow", slow);
    const auto reply = Send(HTTPMethod::Get, "/v1/slow", PlatformNetworkingOptions().SetRequestTimeoutInSeconds(1));
    EXPECT_EQ(reply.StatusCode, -2);
    ASSERT_TRUE(reply.Error.has_value());
    EXPECT_EQ(reply.Error->Message, "ConnectionError");
    EXPECT_EQ(backend.RequestCount(), 1u);
    EXPECT_TRUE(threading->Waits().empty());
}

// A 200 whose body cannot be parsed has no Error, so a caller that needs the data must also look
// at DeserializationException. Data stays default-constructed and RawData keeps the text. The
// success tag follows the HTTP outcome and remains "True".
TEST_F(PlatformNetworkingSendTest, UnreadableSuccessKeepsTheParseFailureButNoError) {
    backend.SetRoute("GET", "/v1/bad", RouteScript::Reply(200, "not json"));
    const auto reply = Send(HTTPMethod::Get, "/v1/bad");
    EXPECT_EQ(reply.StatusCode, 200);
    EXPECT_FALSE(reply.Error.has_value());
    EXPECT_EQ(reply.Data.name, "");
    EXPECT_EQ(reply.RawData, "not json");
    EXPECT_NE(reply.DeserializationException, nullptr);
    ASSERT_EQ(histogram->Observations().size(), 1u);
    EXPECT_EQ(histogram->Observations()[0].tags->at("success"), "True");
}

TEST_F(PlatformNetworkingSendTest, ServerErrorBodyIsStillParsed) {
    backend.SetRoute("GET", "/v1/err", RouteScript::Reply(500, R"({"name":"boom"})"));
    // A single attempt keeps the 500 from being retried. The body still goes through the parser,
    // so callers can read a server's error details from Data.
    const auto reply = Send(HTTPMethod::Get, "/v1/err", PlatformNetworkingOptions().SetExponentialBackoffMaxAttempts(1));
    EXPECT_EQ(reply.StatusCode, 500);
    EXPECT_EQ(reply.Error->Message, "ProtocolError");
    EXPECT_EQ(reply.Data.name, "boom");
    EXPECT_EQ(reply.DeserializationException, nullptr);
}

TEST_F(PlatformNetworkingSendTest, ProtobufAnswersUseTheProtobufJsonParser) {
#if defined(__SANITIZE_THREAD__)
    // protobuf's Map, inlined here under ThreadSanitizer, faults reading a map the uninstrumented
    // library filled (a five-line program does the same); the other trees run this test.
    GTEST_SKIP() << "protobuf maps cannot be read under ThreadSanitizer";
#endif
    backend.SetRoute("GET", "/v1/pb", RouteScript::Reply(200, R"({"a":1,"b":"x"})"));
    const auto reply = Send<google::protobuf::Struct>(HTTPMethod::Get, "/v1/pb");
    EXPECT_EQ(reply.DeserializationException, nullptr);
    EXPECT_EQ(reply.Data.fields().at("b").string_value(), "x");

    // Setting the route again replaces the earlier answer. The text is cut off after "[1", so
    // parsing fails and Data comes back without fields.
    backend.SetRoute("GET", "/v1/pb", RouteScript::Reply(200, "[1"));
    const auto bad = Send<google::protobuf::Struct>(HTTPMethod::Get, "/v1/pb");
    EXPECT_NE(bad.DeserializationException, nullptr);
    EXPECT_TRUE(bad.Data.fields().empty());
}

// The 502 is retried and the 404 ends the exchange, yet only one duration is observed. Had the
// wait been included, the value would be 2000 instead of 0.
TEST_F(PlatformNetworkingSendTest, DurationOfTheFinalAttemptIsObservedWithItsTags) {
    backend.SetRouteSequence("PUT", "/v1/d",
                             {RouteScript::Reply(502, ""), RouteScript::Reply(404, R"({"name":"gone"})")});
    const auto reply = Send(HTTPMethod::Put, "/v1/d");
    EXPECT_EQ(reply.StatusCode, 404);
    const auto seen = histogram->Observations();
    ASSERT_EQ(seen.size(), 1u);
    // The test clock moved 2000 ms during the wait, and stands still during each attempt.
    EXPECT_EQ(seen[0].value, 0.0);
    // Tag values are all text, the status code included, and they describe the last answer, 404,
    // not the 502 before it.
    const Telemetry::TelemetryTags expected{
        {"method", "PUT"}, {"service_host", "127.0.0.1"}, {"status_code", "404"}, {"success", "False"}};
    EXPECT_EQ(seen[0].tags, expected);
    EXPECT_EQ(histogram->unit, "ms");
}

TEST_F(PlatformNetworkingSendTest, TelemetryCollectorIsNeverMeasured) {
    // Starting from the current hosts keeps the cloud-save entry. Giving the telemetry host the
    // backend's address makes this request count as one to the collector.
    PlatformServiceHosts hosts = PlatformServices::CurrentHosts();
    hosts.TelemetryHost = "127.0.0.1";
    PlatformServices::Configure(hosts);
    backend.SetRoute("POST", "/v1/metrics", RouteScript::Reply(200, R"({"name":"t"})"));
    EXPECT_EQ(Send(HTTPMethod::Post, "/v1/metrics").StatusCode, 200);
    EXPECT_TRUE(histogram->Observations().empty());
}

TEST_F(PlatformNetworkingSendTest, RetryIsRebuiltWithTheCurrentPlatformHeaders) {
    ScriptedAccountManager accounts;
    networking->HookToAccountManager(accounts);
    accounts.Receive("acc-1", "tok-old");
    // Runs between the two attempts, so the account changes after the 503 has arrived and before
    // the retry is sent. Headers built only once would repeat tok-old.
    threading->duringWait = [&] { accounts.Receive("acc-2", "tok-new"); };
    backend.SetRouteSequence("PATCH", "/v1/p", {RouteScript::Reply(503, ""), RouteScript::Reply(200, R"({"name":"ok"})")});
    EXPECT_EQ(Send(HTTPMethod::Patch, "/v1/p").StatusCode, 200);
    const auto sent = backend.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Header("Orvane-Platform-Player-Token"), "tok-old");
    EXPECT_EQ(sent[1].Header("Orvane-Platform-Player-Token"), "tok-new");
    EXPECT_EQ(sent[1].Header("Orvane-Platform-Player-Id"), "acc-2");
}

TEST_F(PlatformNetworkingSendTest, RequestsFromAnotherThreadAreSentAndAnsweredOnMain) {
    backend.SetRoute("GET", "/v1/any", RouteScript::Reply(200, R"({"name":"m"})"));
    // Empty until the callback has run, so "not answered yet" differs from "answered on the wrong
    // thread".
    std::optional<bool> answeredOnMain;
    std::thread caller([&] {
        networking->SendRequest<Reply>(HTTPMethod::Get, backend.BaseUrl() + "/v1/any", std::nullopt, nullptr,
                                       std::nullopt, std::nullopt,
                                       [&](IPlatformNetworkResponse<Reply>&) { answeredOnMain = engine::MainThread::IsMainThread(); });
    });
    // The sending thread has ended before the main queue is pumped, so the answer cannot depend on
    // it still running.
    caller.join();
    ASSERT_TRUE(PumpUntil([&] { return answeredOnMain.has_value(); }, Pump::MainQueue));
    EXPECT_TRUE(*answeredOnMain);
}

TEST_F(PlatformNetworkingSendTest, ThrowingCallbackIsLoggedAndTheRequestStillDisposed) {
    auto fake = std::make_shared<FakeWebRequest>();
    fake->response.statusCode = 200;
    fake->response.data = R"({"name":"ok"})";
    // The fake takes the place of the transport, which lets the test count how often the request
    // is disposed of.
    networking->UseSharedIWebRequest(fake);
    bool called = false;
    networking->SendRequest<Reply>(HTTPMethod::Get, backend.BaseUrl() + "/v1/x?token=secret", std::nullopt, nullptr,
                                   std::nullopt, std::nullopt, [&](IPlatformNetworkResponse<Reply>&) {
                                       // Set before the throw; otherwise the wait below would
                                       // never see that the callback ran.
                                       called = true;
                                       throw std::runtime_error("caller bug");
                                   });
    ASSERT_TRUE(PumpUntil([&] { return called; }, Pump::MainQueue));
    EXPECT_EQ(fake->disposals, 1);
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error),
              std::vector<std::string>{"[Networking] A response callback failed."});
    // The query of the URL must not show up in any log line, the failure message included.
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

// A reply over the 16 MiB limit is final: fetched once with the default five attempts, and the
// caller hears at once.
TEST_F(PlatformNetworkingSendTest, ReplyPastTheSizeLimitFailsUnparsedAndIsNotFetchedAgain) {
    // 300 KB that inflate to 300 MiB, and a plain body one byte past the limit.
    RouteScript bomb = RouteScript::Reply(200, GzipOfZeros(300), "application/octet-stream");
    // The limit applies to the inflated size: the compressed body is far below it on the wire and
    // is still dropped.
    bomb.headers = {{"Content-Encoding", "gzip"}};
    const RouteScript plain = RouteScript::Reply(200, std::string((16 << 20) + 1, 'x'), "application/octet-stream");
    for (const RouteScript& script : {bomb, plain}) {
        SCOPED_TRACE(script.headers.empty() ? "plain" : "compressed");
        backend.ClearRequests();
        // The recorder is shared by both rounds, so the count is compared with its value before
        // the call and not with zero.
        const std::size_t waitsBefore = threading->Waits().size();
        backend.SetRoute("GET", "/v1/big", script);
        // A new capture for each round, so the line logged in the first cannot satisfy the second.
        LogCapture log;
        const auto reply = Send(HTTPMethod::Get, "/v1/big");
        EXPECT_EQ(backend.RequestCount(), 1u);
        EXPECT_EQ(threading->Waits().size(), waitsBefore);
        ASSERT_TRUE(reply.Error.has_value());
        EXPECT_EQ(reply.Error->Message, "DataProcessingError");
        // The status stays 200 although Error is set, so the status alone does not tell a caller
        // that data arrived.
        EXPECT_EQ(reply.StatusCode, 200);
        EXPECT_EQ(reply.RawData, "");
        EXPECT_EQ(reply.DeserializationException, nullptr);
        EXPECT_TRUE(log.Contains("passed the size limit of 16777216 bytes and was dropped"));
    }
}

// The line break in the header value makes the transport refuse the request. Nothing reaches the
// backend, but the callback still gets a reply, with status -1.
TEST_F(PlatformNetworkingSendTest, HeaderTheTransportRefusesIsAnsweredNotLost) {
    std::optional<PlatformNetworkResponse<Reply>> got;
    networking->SendRequest<Reply>(HTTPMethod::Get, backend.BaseUrl() + "/v1/x", std::nullopt, nullptr, std::nullopt,
                                   NameValueCollection{{"X-Bad", "a\r\nInjected: 1"}},
                                   [&](IPlatformNetworkResponse<Reply>& r) { got = r; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }, Pump::MainQueue));
    EXPECT_EQ(got->StatusCode, -1);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// This client lives on the stack. Its callback runs inside SendRequest itself, which is why the
// reply is checked without pumping the queue.
TEST_F(PlatformNetworkingSendTest, AClientNoSharedPointerOwnsRefusesTheCallAtOnce) {
    PlatformNetworking unowned(threading, nullptr, nullptr, std::nullopt, std::make_shared<RecordingBinding>());
    std::optional<PlatformNetworkResponse<Reply>> got;
    unowned.SendRequest<Reply>(HTTPMethod::Get, backend.BaseUrl() + "/v1/x", std::nullopt, nullptr, std::nullopt,
                               std::nullopt, [&](IPlatformNetworkResponse<Reply>& r) { got = r; });
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->StatusCode, -1);
    EXPECT_EQ(got->Error->Message, "The networking client is not available");
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
