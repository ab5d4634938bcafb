#include "Runtime/Core/Logging/Remote/LoggingServiceClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Logging;
using namespace Orvane::Platform::Logging::Remote;

LoggingServiceRequestBody Batch() {
    LogMessage first;
    first.ClientTimestamp = std::chrono::system_clock::time_point(std::chrono::seconds(1709296205));
    first.Level = PlatformLogLevel::Info;
    first.Message = "hello";
    first.Metadata["PlayerLevel"] = 7;
    LogMessage second;
    second.ClientTimestamp = std::chrono::system_clock::time_point(std::chrono::milliseconds(1709296205123));
    second.Level = PlatformLogLevel::Error;
    second.Message = "boom";
    second.ErrorMessage = "bad state";
    second.FunctionName = "Run";
    second.Filename = "Game.cpp";
    second.LineNumber = 12;
    LoggingServiceRequestBody body;
    body.ProjectId = "token-1";
    body.ProjectName = "com.orvaneworks.game";
    body.ProjectVersion = "3.0";
    body.SessionId = "session-1";
    body.Messages = {first, second};
    return body;
}

class LoggingServiceClientTest : public EngineFixture {
protected:
    void TearDown() override {
        Networking::PlatformServices::ResetForTests();
        EngineFixture::TearDown();
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<Threading::PlatformThreading> threading = std::make_shared<Threading::PlatformThreading>();
    LoggingServiceClient client{networking, threading, std::string("https://logs.test")};
};

TEST_F(LoggingServiceClientTest, PostsTheBatchOnceAsSnakeCaseJsonWithNullDeviceMembers) {
    auto task = client.SendFlushDispatcher(Batch());
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    const auto requests = networking->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, Networking::HTTPMethod::Post);
    EXPECT_EQ(requests[0].url, "https://logs.test/v1/flush");
    EXPECT_FALSE(requests[0].hasOptions);
    EXPECT_FALSE(requests[0].hasQuery);
    EXPECT_FALSE(requests[0].hasHeaders);
    EXPECT_EQ(requests[0].body,
              R"({"device_id":null,"device_model":null,"os_version":null,"locale":null,"timezone":null,)"
              R"("is_smart":false,"sdk_version":null,"project_id":"token-1","project_name":"com.orvaneworks.game",)"
              R"("project_version":"3.0","session_id":"session-1","messages":[)"
              R"({"client_timestamp":"2024-03-01T12:30:05Z","error_message":null,"stack_trace":null,"level":3,)"
              R"("message":"hello","function_name":null,"filename":null,"line_number":0,"metadata":{"PlayerLevel":7}},)"
              R"({"client_timestamp":"2024-03-01T12:30:05.123Z","error_message":"bad state","stack_trace":null,)"
              R"("level":1,"message":"boom","function_name":"Run","filename":"Game.cpp","line_number":12,)"
              R"("metadata":{}}]})");
}

TEST_F(LoggingServiceClientTest, TheSendWaitsForTheMainThreadWhenDispatchedFromAnother) {
    std::thread([&] { auto task = client.SendFlushDispatcher(Batch()); }).join();
    EXPECT_TRUE(networking->Requests().empty());
    engine::MainThread::Drain();
    EXPECT_EQ(networking->Requests().size(), 1u);
}

TEST_F(LoggingServiceClientTest, OutcomesReachTheMatchingCallback) {
    std::vector<ErrorResponse> failures;
    int successes = 0;
    auto onFail = [&](const ErrorResponse& e) { failures.push_back(e); };
    auto onSuccess = [&] { ++successes; };

    auto a = client.SendFlushDispatcher(Batch(), onFail, onSuccess);
    auto b = client.SendFlushDispatcher(Batch(), onFail, onSuccess);
    networking->Answer(0, 200, std::nullopt, "{}");
    networking->Answer(1, 503, "ProtocolError");
    networking->failSerialization = "The body could not be written";
    auto c = client.SendFlushDispatcher(Batch(), onFail, onSuccess);

    EXPECT_EQ(successes, 1);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].Code, 503);
    EXPECT_EQ(failures[0].Message, "ProtocolError");
    EXPECT_EQ(failures[1].Code, 0);  // the request never started
    EXPECT_EQ(failures[1].Message, "The body could not be written");
}

TEST_F(LoggingServiceClientTest, WithoutABaseAddressTheConfiguredHostIsUsed) {
    Networking::PlatformServiceHosts hosts;
    hosts.RemoteLoggingHost = "remote-logging.test";
    Networking::PlatformServices::Configure(hosts);
    LoggingServiceClient configured(networking, threading);
    EXPECT_EQ(configured.FlushUrl(), "https://remote-logging.test/v1/flush");
}

TEST(LoggingServiceRequestBodyNames, SnakeCaseLowersAndSeparatesEachCapital) {
    EXPECT_EQ(SnakeCase("ClientTimestamp"), "client_timestamp");
    EXPECT_EQ(SnakeCase("Filename"), "filename");
    EXPECT_EQ(SnakeCase("ID"), "i_d");
    EXPECT_EQ(SnakeCase("message"), "message");
}

}  // namespace
