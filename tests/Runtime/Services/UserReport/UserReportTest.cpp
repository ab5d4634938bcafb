#include "Runtime/Services/UserReport/UserReport.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Services/UserReport/UserReportException.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::UserReport;
using namespace networking_test;
using platform::backend::RouteScript;
using ReportTask = engine::Task<Result<UserReportResult>>;
using ReportService = Orvane::Platform::UserReport::UserReport;

class PortugueseDevice : public AndroidDeviceInfo {
public:
    RegionInfo Region() const override { return {"PT", "pt", "+0000"}; }
};

Result<UserReportResult> Finish(const ReportTask& task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    return task.Get();
}

std::string FailureMessage(const Result<UserReportResult>& result) {
    return result.Exception() ? result.Exception()->Message() : "<none>";
}

// The service over the real HTTP client against a local backend that counts as the
// trust-and-safety service; the reporter is "player-1" of tenant "P:production" in Portugal.
class UserReportTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::UserReportHost));
        service = std::make_unique<ReportService>(logger, std::make_shared<UserReportApi>(networking, backend.BaseUrl()),
                                                  identification, std::make_shared<PortugueseDevice>());
    }
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    ReportTask PlayerReport() {
        return service->SendPlayerReport({ReportReason::Spam}, "spam", "bad-1", "Bad", std::nullopt);
    }

    PlatformServiceBackend backend;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<TestIdentification> identification = std::make_shared<TestIdentification>();
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), identification, std::make_shared<PortugueseDevice>(), std::nullopt,
        std::make_shared<RecordingBinding>());
    std::unique_ptr<ReportService> service;
};

struct KindCase {
    const char* name;
    std::function<ReportTask(IUserReport&)> send;
    std::string path;
    std::string body;
    std::string started;
    std::string succeeded;
};

TEST_F(UserReportTest, EachKindPostsItsRecordAndReturnsTheReportId) {
    const KindCase cases[] = {
        {"player",
         [](IUserReport& r) {
             return r.SendPlayerReport({ReportReason::InappropriateName, ReportReason::HateSpeech}, "rude name",
                                       "bad-1", "Bad Name", std::nullopt);
         },
         "/user-report/player",
         R"({"account_id":"player-1","reason":["InappropriateName","HateSpeech"],"tenant_id":"P:production",)"
         R"("message":"rude name","email":null,"reported_account_id":"bad-1","reported_account_name":"Bad Name",)"
         R"("country":"PT"})",
         "[User Report] Sending player report...", "[User Report] Player report sent successfully."},
        {"clan",
         [](IUserReport& r) {
             return r.SendClanReport({}, "", "clan-9", "Clan", "About", "TAG", std::string("me@example.com"));
         },
         "/user-report/clan",
         R"({"account_id":"player-1","reason":[],"tenant_id":"P:production","message":"",)"
         R"("email":"me@example.com","reported_clan_id":"clan-9","clan_name":"Clan","clan_description":"About",)"
         R"("clan_tag":"TAG","country":"PT"})",
         "[User Report] Sending clan report...", "[User Report] Clan report sent successfully."},
        {"chat message",
         [](IUserReport& r) {
             return r.SendChatMessageReport({ReportReason::ChildSafety}, "see chat", "bad-2", "m-5", "hi there",
                                            1766700000123, std::nullopt);
         },
         "/user-report/chat-message",
         R"({"account_id":"player-1","reason":["ChildSafety"],"tenant_id":"P:production","message":"see chat",)"
         R"("email":null,"reported_account_id":"bad-2","message_id":"m-5","chat_message":"hi there",)"
         R"("message_timestamp":"1766700000123","country":"PT"})",
         "[User Report] Sending chat message report...", "[User Report] Chat message report sent successfully."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearRequests();
        backend.SetRoute("POST", c.path, RouteScript::Reply(200, R"({"report_id":"r-1","status":"open"})"));
        const size_t logged = logger->Lines().size();

        const auto result = Finish(c.send(*service));

        ASSERT_TRUE(result.IsSuccessful()) << FailureMessage(result);
        EXPECT_EQ(result.Value().ReportId, "r-1");
        ASSERT_EQ(backend.RequestCount(), 1u);
        const auto sent = backend.Requests()[0];
        EXPECT_EQ(sent.body, c.body);
        EXPECT_EQ(sent.Header("Orvane-Platform-Tenant-Id"), "P:production");
        const auto lines = logger->Lines();
        ASSERT_EQ(lines.size(), logged + 2);
        EXPECT_EQ(lines[logged].text, c.started);
        EXPECT_EQ(lines[logged + 1].text, c.succeeded);
    }
}

TEST_F(UserReportTest, OnlyA200IsASuccessAndEachFailureIsLoggedWithItsError) {
    const struct {
        std::int32_t status;
        std::string message;
    } cases[] = {
        {201, "unexpected error: 201"},  {400, "bad request"},           {401, "unauthorized"},
        {404, "not found"},              {500, "internal server error"}, {503, "unexpected error: 503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        backend.SetRoute("POST", "/user-report/player", RouteScript::Reply(c.status, R"({"report_id":"r-1"})"));
        const size_t logged = logger->At(PlatformLogLevel::Error).size();

        const auto result = Finish(PlayerReport());

        ASSERT_FALSE(result.IsSuccessful());
        EXPECT_EQ(FailureMessage(result), c.message);
        const auto errors = logger->At(PlatformLogLevel::Error);
        ASSERT_EQ(errors.size(), logged + 1);
        EXPECT_EQ(errors.back().text, "[User Report] Failed to send player report.");
        ASSERT_TRUE(errors.back().fields.contains("exception"));
        EXPECT_TRUE(errors.back().fields.at("exception").ends_with(c.message)) << errors.back().fields.at("exception");
    }
}

TEST_F(UserReportTest, ASuccessWithoutAReportIdHasNone) {
    backend.SetRoute("POST", "/user-report/player", RouteScript::Reply(200, R"({"status":"open"})"));
    const auto result = Finish(PlayerReport());
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value().ReportId, std::nullopt);
}

// The HTTP client's own codes, and a 200 that still carries a network error, are unexpected.
TEST(UserReportApiResponses, ClientCodesAndFailed200sAreUnexpectedErrors) {
    const struct {
        std::int32_t status;
        std::string error;
        std::string message;
    } cases[] = {
        {-2, "ConnectionError", "unexpected error: -2"},
        {-1, "Invalid request URL", "unexpected error: -1"},
        {200, "DataProcessingError", "unexpected error: 200"},
    };
    auto networking = std::make_shared<RecordingNetworking>();
    UserReportApi api(networking, "https://reports.test");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].message);
        auto task = api.CreatePlayerReport({});
        EXPECT_EQ(networking->Requests().at(i).url, "https://reports.test/user-report/player");
        networking->Answer(i, cases[i].status, cases[i].error, R"({"report_id":"r-1"})");
        ASSERT_TRUE(task.IsCompleted());
        const auto result = task.Get();
        ASSERT_FALSE(result.IsSuccessful());
        EXPECT_EQ(result.Exception()->Message(), cases[i].message);
        const auto failure = std::dynamic_pointer_cast<const UserReportException>(result.Exception());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->StatusCode(), cases[i].status);
    }
}

TEST(UserReportConstruction, TheFirstMissingServiceIsNamed) {
    auto logger = std::make_shared<RecordingLogger>();
    auto api = std::make_shared<UserReportApi>(std::make_shared<RecordingNetworking>());
    auto identification = std::make_shared<TestIdentification>();
    auto device = std::make_shared<PortugueseDevice>();
    const auto nameOfMissing = [](auto make) {
        try {
            const ReportService made = make();
            (void)made;
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("<nothing thrown>");
    };
    EXPECT_EQ(nameOfMissing([&] { return ReportService(nullptr, nullptr, identification, device); }),
              "Value cannot be null. (Parameter 'logger')");
    EXPECT_EQ(nameOfMissing([&] { return ReportService(logger, nullptr, nullptr, device); }),
              "Value cannot be null. (Parameter 'userReportApi')");
    EXPECT_EQ(nameOfMissing([&] { return ReportService(logger, api, nullptr, device); }),
              "Value cannot be null. (Parameter 'identification')");
    EXPECT_EQ(nameOfMissing([&] { return ReportService(logger, api, identification, nullptr); }),
              "Value cannot be null. (Parameter 'device')");
}

}  // namespace
