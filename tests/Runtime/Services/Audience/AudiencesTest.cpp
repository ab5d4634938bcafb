/*
 * Checks how the audience service turns a set of player attributes into an evaluate request and
 * turns the reply into a list of segments or an error. One fixture puts a recording fake under the
 * client, so a test calls Fetch, inspects the stored request and then answers it by index to
 * finish the task. The other fixture runs the same path over the SDK's HTTP client and a local
 * backend, where the task finishes later and has to be pumped. An HTTP failure arrives as an
 * unsuccessful result, while a failure during sending faults the task itself.
 */
#include "Runtime/Services/Audience/Audiences.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "engine/async/MainThread.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Audience;

class AudiencesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThread::ResetForTests(); }

    // Declaration order matters: the client's initializer reads networking, and audiences is built
    // from client, so each must follow the one it uses.
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<AudiencesClient> client =
        std::make_shared<AudiencesClient>(42, "p-1", "https://liveops.test", "tok", networking);
    Audiences audiences{client};
};

TEST_F(AudiencesTest, EvaluatePostsTheGameThePlayerAndTheAttributesWithTheKeypair) {
    // ordered_json keeps keys in insertion order, which is what lets the body be compared as exact
    // text below.
    auto task = audiences.Fetch(nlohmann::ordered_json{{"level", 3}, {"vip", true}});
    auto empty = audiences.Fetch(nlohmann::ordered_json::object());
    const auto requests = networking->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, Networking::HTTPMethod::Post);
    EXPECT_EQ(requests[0].url, "https://liveops.test/api/v1/segments/evaluate");
    EXPECT_FALSE(requests[0].hasOptions);
    EXPECT_FALSE(requests[0].hasQuery);
    EXPECT_EQ(requests[0].body, R"({"game_id":42,"player_id":"p-1","attributes":{"level":3,"vip":true}})");
    EXPECT_EQ(requests[1].body, R"({"game_id":42,"player_id":"p-1","attributes":{}})");
    ASSERT_TRUE(requests[0].headerValues.has_value());
    EXPECT_EQ(requests[0].headerValues->GetValues("Authorization"), std::vector<std::string>{"keypair tok"});
    EXPECT_EQ(requests[0].headerValues->Count(), 1u);

    // The second segment has no is_default key and must decode as false, hence Audience(9, false)
    // next to Audience(5, true).
    networking->Answer(0, 200, std::nullopt, R"({"segments":[{"id":5,"is_default":true},{"id":9}]})");
    ASSERT_TRUE(task.IsCompleted());
    const auto result = task.Get();
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value(), (std::vector<Orvane::Platform::Audience::Audience>{Orvane::Platform::Audience::Audience(5, true), Orvane::Platform::Audience::Audience(9, false)}));

    networking->Answer(1, 200, std::nullopt, R"({"other":1})");
    ASSERT_TRUE(empty.Get().IsSuccessful());
    EXPECT_FALSE(empty.Get().Value().has_value());  // no segments member: no list
}

// One reply fed to the client and the exception text expected from it; an error of nullopt means
// the transport reported none.
struct StatusCase {
    std::int32_t status;
    std::optional<std::string> error;
    std::string body;
    std::string message;
};

TEST_F(AudiencesTest, OnlyExactly200Succeeds) {
    // Four statuses have a fixed text. Any other status in the table falls to the "unknown error"
    // form, which quotes the raw body and the transport error and writes a missing error as empty
    // text. The 201 row shows that a well-formed segment list is still a failure without status
    // 200, and the -2 row that a negative status passes through unchanged.
    const std::vector<StatusCase> cases = {
        {400, std::nullopt, "", "bad request"},
        {401, std::nullopt, "", "unauthorized access"},
        {404, std::nullopt, "", "success on communication, but no entity was found"},
        {500, std::nullopt, "", "internal server error"},
        {201, std::nullopt, R"({"segments":[]})", R"(unknown error: raw data: {"segments":[]}; error message: )"},
        {503, "ProtocolError", "busy", "unknown error: raw data: busy; error message: ProtocolError"},
        {-2, "Request timeout", "", "unknown error: raw data: ; error message: Request timeout"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const StatusCase& c = cases[i];
        auto task = audiences.Fetch(nlohmann::ordered_json::object());
        // The recorder is not cleared between passes and each pass sends one request, so request i
        // belongs to case i; at i = 3 the fourth request gets the 500.
        networking->Answer(i, c.status, c.error, c.body);
        const auto result = task.Get();
        ASSERT_FALSE(result.IsSuccessful()) << c.status;
        auto error = std::dynamic_pointer_cast<const AudienceException>(result.Exception());
        ASSERT_NE(error, nullptr) << c.status;
        EXPECT_EQ(error->StatusCode(), c.status);
        EXPECT_EQ(error->Message(), c.message);
    }
}

TEST_F(AudiencesTest, AnUnreadableBodyTravelsAsTheInnerException) {
    auto task = audiences.Fetch(nlohmann::ordered_json::object());
    networking->Answer(0, 400, std::nullopt, "<html>");
    const auto error = task.Get().Exception();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->InnerException(), nullptr);
}

TEST_F(AudiencesTest, AFailureWhileSendingFaultsTheTask) {
    // The fake fails while the request is being built, so the task is complete with no Answer
    // call, and the error leaves through Get() instead of through Fetch.
    networking->failSerialization = "refused";
    auto task = audiences.Fetch(nlohmann::ordered_json::object());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Get(), std::runtime_error);
}

// Over the SDK's own HTTP client against a local backend standing for the live-ops service.
class AudiencesOverHttpTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        // A fatal assertion returns from SetUp at once and the test body is skipped, but TearDown
        // still runs, so Stop() is reached even after a failed start.
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::AudienceHost));
        networking->SetLogger(logger);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    PlatformServiceBackend backend;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<networking_test::RecordingThreading>(), std::make_shared<networking_test::TestIdentification>(),
        std::make_shared<networking_test::AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<networking_test::RecordingBinding>());
};

TEST_F(AudiencesOverHttpTest, TheKeypairReachesTheBackendAndNoLog) {
    // The key here is "Segments" with a capital, while the recorded test above uses "segments";
    // both must decode.
    backend.SetRoute("POST", "/api/v1/segments/evaluate",
                     platform::backend::RouteScript::Reply(200, R"({"Segments":[{"id":12,"is_default":false}]})"));
    // Created before the service so that engine log entries from construction through to the reply
    // are captured.
    LogCapture engineLog;
    Audiences service(std::make_shared<AudiencesClient>(7, "p-1", backend.BaseUrl(), "s3cret-token", networking));
    auto task = service.Fetch(nlohmann::ordered_json{{"country", "DE"}});
    // The reply comes over a real connection, so the task can still be open when Fetch returns and
    // Get() must wait for this loop.
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    ASSERT_TRUE(task.Get().IsSuccessful());
    EXPECT_EQ(task.Get().Value(), std::vector<Orvane::Platform::Audience::Audience>{Orvane::Platform::Audience::Audience(12, false)});

    const auto request = backend.Requests().at(0);
    EXPECT_EQ(request.Header("Authorization"), "keypair s3cret-token");
    EXPECT_EQ(request.body, R"({"game_id":7,"player_id":"p-1","attributes":{"country":"DE"}})");
    // Searching for the leading part of the token also catches a line that logs it shortened. The
    // SDK logger and the engine log are separate sinks, so both are searched.
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
    for (const auto& entry : engineLog.Entries()) EXPECT_EQ(entry.text.find("s3cret"), std::string::npos) << entry.text;
}

}  // namespace
