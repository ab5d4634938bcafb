#include <gtest/gtest.h>

#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "tests/support/PlatformSdkState.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;

// The SDK as the game builds it, left built when the test returns: the process then ends with
// its holders still alive, as a test binary or a crash handler may end it. The check is the
// process's own exit, clean under the sanitizers, so this binary holds this one test only.
TEST(ExitWithTheSdkBuilt, EndsWithoutAShutdown) {
    static TempFolder folder;  // the persistent data folder, kept past the test for the SDK's files
    static platform::quelmo::LoopbackGameServer server;
    InstallTestDeploymentConfig();
    ResetPlatformSdkState();
    // a sink that stays, as an application's own log file would: the teardown's lines reach it
    static int lines = 0;
    engine::Log::AddSink([](const engine::LogEntry&) { ++lines; });

    OrvanePlatformBuilder builder(std::make_shared<OrvanePlatformOptions>("survivor", PlatformEnvironment::Production));
    builder.WithAnalytics("android-survivor")
        .WithAdjust("adjust-token")
        .WithNotificationCenter(Notifications::NotificationCenterOptions(
            {Notifications::NotificationChannel("general", "General", "General game notifications")}))
        .WithPurchases(Purchases::PurchasesOptions({}, nullptr, 8))
        .WithLoggerOptions(PlatformLoggerOptions(PlatformLogLevel::Error))
        .WithSingular()
        .WithMetagameConnection(server.Host(), server.Port(), "exit");
    const auto sdk = builder.Build();
    ASSERT_NE(sdk, nullptr);
    sdk->MetagameConnection()->Connect().Forget();
    engine::Engine::PumpFrames(10);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), sdk);
    EXPECT_GT(lines, 0);
}

}  // namespace
